/*
 * Reports progress in one of three modes, chosen once from the stream. On a terminal it shows a
 * throttled status line redrawn in place; otherwise it prints plain step lines; it prints nothing
 * when quiet. Progress records whether a status line is showing and when it was drawn, so ShowStep
 * and EndStatus can clear it first.
 */
#include "io/progress.h"

#include <unistd.h>

#include <chrono>

namespace {
constexpr uint64_t kStatusIntervalMicros = 100000;

uint64_t NowMicros() {
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}
}  // namespace

Progress MakeProgress(FILE* out, bool quiet) {
  // Quiet takes precedence over the terminal check.
  ProgressMode mode = quiet ? ProgressMode::Quiet : isatty(fileno(out)) ? ProgressMode::Terminal : ProgressMode::Lines;
  return Progress{mode, out, false, 0};
}

void ShowStatus(Progress* progress, const std::string& text, bool force) {
  if (progress->mode != ProgressMode::Terminal) return;
  uint64_t now = NowMicros();
  // The first status is always drawn; later ones wait at least 100 ms unless forced.
  if (!force && progress->statusShown && now - progress->lastStatusMicros < kStatusIntervalMicros) return;
  // The carriage return goes back to column 0, and ESC [K erases whatever a longer earlier status
  // left to the right.
  std::fprintf(progress->out, "\r%s\x1b[K", text.c_str());
  std::fflush(progress->out);
  progress->statusShown = true;
  progress->lastStatusMicros = now;
}

void EndStatus(Progress* progress) {
  if (!progress->statusShown) return;
  std::fprintf(progress->out, "\r\x1b[K");
  std::fflush(progress->out);
  progress->statusShown = false;
}

void ShowStep(Progress* progress, const std::string& text) {
  if (progress->mode == ProgressMode::Quiet) return;
  EndStatus(progress);
  std::fprintf(progress->out, "%s\n", text.c_str());
  std::fflush(progress->out);
}

std::string FormatBytes(uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  constexpr const char* kUnits[] = {"KB", "MB", "GB"};
  double value = double(bytes) / 1024;
  size_t unit = 0;
  // Division stops at GB: 1536 gives "1.5 KB", while 5 TiB prints as "5120.0 GB".
  while (value >= 1024 && unit + 1 < sizeof kUnits / sizeof kUnits[0]) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}
