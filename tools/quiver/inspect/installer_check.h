#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A thorough check of an installer file: what the installer does when it loads (program headers,
// package block, inflate with checksum, texts, library list, ICO directories) and what it takes on
// trust (every bound, every image, every icns wrapper and the icns file in it, entry names), and
// the Authenticode certificate table of a signed file.
enum class FindingSeverity { Error, Warning };  // a problem, or what works but is probably not meant

// One thing the check found.
struct CheckFinding {
  FindingSeverity severity;
  uint32_t entry;    // 1 for the library's first entry; 0 for the file or the package as a whole
  std::string name;  // the entry's name in UTF-8; empty when entry is 0
  std::string reason;
};

struct InstallerCheck {
  std::vector<CheckFinding> findings;  // every problem and warning, in the order found
  uint32_t entries;
  uint32_t icnsEntries;
  uint64_t packageSize;
  uint64_t payloadSize;  // the zlib stream
  uint32_t certificateSize;  // 0 when not signed
  int codePage;                 // what names were read in, for messages
  const char* codePageOrigin;   // "--codepage", "recorded" or "default"
};

// Fills *check; true when no problem was found. A problem with one entry does not end the check:
// the later entries are checked too, so that `findings` lists every entry that is wrong. Names are read in `codePageOverride` when it is
// not 0, else in the code page the package records.
bool CheckInstaller(const std::vector<uint8_t>& file, InstallerCheck* check, int codePageOverride = 0);

// "entry 3 'Trash': reason" ("entry 3: reason" before its name was read), or the reason alone for
// the file as a whole.
std::string DescribeFinding(const CheckFinding& finding);

// Every finding of one severity, described, in the order found.
std::vector<std::string> DescribeFindings(const InstallerCheck& check, FindingSeverity severity);

bool HasProblems(const InstallerCheck& check);

// The first problem, described; empty when the file is sound.
std::string FirstProblem(const InstallerCheck& check);
