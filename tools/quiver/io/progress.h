#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// How long work shows itself: a status line rewritten in place on a terminal, plain lines for
// each finished step when the output is a file or a pipe, nothing at all when asked to be quiet.
enum class ProgressMode { Quiet, Lines, Terminal };

struct Progress {
  ProgressMode mode;
  FILE* out;
  bool statusShown;          // a status line stands on the terminal and will be overwritten
  uint64_t lastStatusMicros;  // when it was last drawn
};

// Terminal when `out` is a terminal, Lines otherwise; Quiet when `quiet`.
Progress MakeProgress(FILE* out, bool quiet);

// The state of unfinished work. Drawn on a terminal only, and at most ten times a second
// unless `force`.
void ShowStatus(Progress* progress, const std::string& text, bool force = false);

// A finished step: on a terminal it replaces the status line; as a plain line otherwise.
void ShowStep(Progress* progress, const std::string& text);

// Ends any status line, so that other output starts on a line of its own.
void EndStatus(Progress* progress);

// "812 bytes", "14.2 KB", "3.4 MB" (units of 1024).
std::string FormatBytes(uint64_t bytes);
