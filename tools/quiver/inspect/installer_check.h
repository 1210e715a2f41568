#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A thorough check of an installer file: what the installer does when it loads (program headers,
// package block, inflate with checksum, texts, library list, ICO directories) and what it takes on
// trust (every bound, every image, every icns wrapper and the icns file in it, entry names), and
// the Authenticode certificate table of a signed file.
struct InstallerCheck {
  std::string problem;                // the first thing that is wrong; empty when the file is sound
  std::vector<std::string> warnings;  // what works but is probably not meant
  uint32_t entries;
  uint32_t icnsEntries;
  uint64_t packageSize;
  uint64_t payloadSize;  // the zlib stream
  uint32_t certificateSize;  // 0 when not signed
  int codePage;                 // what names were read in, for messages
  const char* codePageOrigin;   // "--codepage", "recorded" or "default"
};

// Fills *check; true when no problem was found. Names are read in `codePageOverride` when it is
// not 0, else in the code page the package records.
bool CheckInstaller(const std::vector<uint8_t>& file, InstallerCheck* check, int codePageOverride = 0);
