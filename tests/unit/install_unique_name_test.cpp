/*
 * Checks MakeUniqueFileName and FindFreeFileName against an in-memory file system whose lookups
 * are logged and whose letter-case rule is chosen when it is made. Each case builds a fresh
 * MemoryFileSystem and adds the taken files and folders. It then rewrites a path in a caller's
 * buffer and compares the text. Beyond the naming itself, the tests fix the order of lookups and
 * the result codes for an exhausted counter and for a candidate too long for the buffer. They also
 * require that both failures leave the buffer empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "install/install_failure.h"
#include "install/memory_file_system.h"
#include "install/unique_file_name.h"

namespace {
using Paths = std::vector<std::string>;

// One naming case: the path to rewrite, the names already present as files and as folders, and the
// exact text expected back.
struct NamingCase {
  const char* path;
  Paths files;    // names taken in the path's folder
  Paths folders;  // folders there, which take no name
  const char* expected;
};

// Copies path into a buffer of the installer's size, which path must fit, and expects
// MakeUniqueFileName to report Found before the rewritten text is returned.
std::string RunMakeUnique(MemoryFileSystem* memory, const std::string& path) {
  char buffer[kTargetPathBytes];
  std::strcpy(buffer, path.c_str());
  EXPECT_EQ(MakeUniqueFileName(MemoryFileSystemInterface(memory), buffer, sizeof buffer), FreeName::Found);
  return buffer;
}

TEST(MakeUniqueFileName, WorkedExamples) {
  // A trailing counter or parenthesized group is cut from the base before numbering, so 'Star
  // (2).ico' with only itself taken goes back to 'Star.ico'. The bare base is tried first and
  // counters start at 2. A name whose only dot is its first character, or that has no dot, takes
  // the counter at its end. A folder with a candidate's name does not block that candidate.
  const NamingCase cases[] = {
      {"C:\\Icons\\Star.ico", {"Star.ico"}, {}, "C:\\Icons\\Star (2).ico"},
      {"C:\\Icons\\Star.ico", {"Star.ico", "Star (2).ico", "Star (3).ico"}, {}, "C:\\Icons\\Star (4).ico"},
      {"C:\\Icons\\Star (2).ico", {"Star (2).ico"}, {}, "C:\\Icons\\Star.ico"},
      {"C:\\Icons\\Star (2).ico", {"Star (2).ico", "Star.ico"}, {}, "C:\\Icons\\Star (3).ico"},
      {"C:\\Icons\\Star(2).ico", {"Star(2).ico"}, {}, "C:\\Icons\\Sta.ico"},
      {"C:\\Icons\\Set (Blue).icns", {"Set (Blue).icns"}, {}, "C:\\Icons\\Set.icns"},
      {"C:\\Icons\\a (b) (3).ico", {"a (b) (3).ico"}, {}, "C:\\Icons\\a (b).ico"},
      {"C:\\Icons\\x(1).ico", {"x(1).ico"}, {}, "C:\\Icons\\x(1) (2).ico"},
      {"C:\\Icons\\(1).ico", {"(1).ico"}, {}, "C:\\Icons\\(1) (2).ico"},
      {"C:\\Icons\\my.icon.set.ico", {"my.icon.set.ico"}, {}, "C:\\Icons\\my.icon.set (2).ico"},
      {"C:\\Icons\\.ico", {".ico"}, {}, "C:\\Icons\\.ico (2)"},
      {"C:\\Icons\\README", {"README"}, {}, "C:\\Icons\\README (2)"},
      {"C:\\Icons\\Star.ico", {"Star.ico"}, {"Star (2).ico"}, "C:\\Icons\\Star (2).ico"},
      // Counters grow past 9 without leading zeros.
      {"C:\\Icons\\Star.ico",
       {"Star.ico", "Star (2).ico", "Star (3).ico", "Star (4).ico", "Star (5).ico", "Star (6).ico", "Star (7).ico",
        "Star (8).ico", "Star (9).ico"},
       {},
       "C:\\Icons\\Star (10).ico"},
      // A doubled backslash before the name leaves the folder ending in one: no third is added.
      {"C:\\Icons\\\\Star.ico", {"Star.ico"}, {}, "C:\\Icons\\Star (2).ico"},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.path);
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    AddMemoryFolder(&memory, "C:\\Icons");
    for (const std::string& file : c.files) AddMemoryFile(&memory, "C:\\Icons\\" + file);
    for (const std::string& folder : c.folders) AddMemoryFolder(&memory, "C:\\Icons\\" + folder);
    EXPECT_EQ(RunMakeUnique(&memory, c.path), c.expected);
  }
}

TEST(MakeUniqueFileName, FolderShapes) {
  // Paths are given whole here, covering a dot in a folder name, a file directly under a drive,
  // and paths with no folder or only a leading backslash.
  const NamingCase cases[] = {
      {"C:\\Ico.ns\\Star", {"C:\\Ico.ns\\Star"}, {}, "C:\\Ico.ns\\Star (2)"},
      {"C:\\Star.ico", {"C:\\Star.ico"}, {}, "C:\\Star (2).ico"},
      // No folder at all: names stay relative, no backslash is invented.
      {"Star.ico", {"Star.ico"}, {}, "Star (2).ico"},
      {"\\Star.ico", {"\\Star.ico"}, {}, "\\Star (2).ico"},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.path);
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    for (const std::string& file : c.files) AddMemoryFile(&memory, file);
    EXPECT_EQ(RunMakeUnique(&memory, c.path), c.expected);
  }
}

// One lookup per candidate, in order, and none after the first free one.
TEST(MakeUniqueFileName, LooksUpEachCandidateOnce) {
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  for (const char* name : {"Star.ico", "Star (2).ico", "Star (3).ico"}) AddMemoryFile(&memory, std::string("C:\\I\\") + name);
  // Star (4).ico is the fourth and last lookup, because the first free candidate ends the search.
  RunMakeUnique(&memory, "C:\\I\\Star.ico");
  EXPECT_EQ(LoggedPaths(memory, "lookup"),
            (Paths{"C:\\I\\Star.ico", "C:\\I\\Star (2).ico", "C:\\I\\Star (3).ico", "C:\\I\\Star (4).ico"}));
}

TEST(MakeUniqueFileName, FollowsTheFileSystemOnLetterCase) {
  struct {
    bool ignoreCase;
    const char* expected;
  } cases[] = {{true, "C:\\I\\STAR (2).ICO"}, {false, "C:\\I\\STAR.ICO"}};
  for (const auto& c : cases) {
    // The flag passed at creation decides whether lookups ignore letter case; FileExists shows
    // STAR.ICO matching star.ico only when it is set.
    MemoryFileSystem memory = MakeMemoryFileSystem(c.ignoreCase);
    AddMemoryFile(&memory, "C:\\I\\star.ico");
    AddMemoryFile(&memory, "C:\\I\\STAR (1).ICO");
    EXPECT_EQ(FileExists(MemoryFileSystemInterface(&memory), "C:\\I\\STAR.ICO"), c.ignoreCase ? 1 : 0);
    // "STAR (1)" cuts to "STAR", whose name is free only where case counts.
    EXPECT_EQ(RunMakeUnique(&memory, "C:\\I\\STAR (1).ICO"), c.expected);
  }
}

TEST(MakeUniqueFileName, EveryCounterTakenGivesTheEmptyText) {
  MemoryFileSystem memory = MakeMemoryFileSystem(false);
  AddMemoryFile(&memory, "C:\\I\\Star.ico");
  // Every counter from kFirstCounter to kLastCounter is taken, so no candidate is free.
  for (int n = kFirstCounter; n <= kLastCounter; ++n)
    AddMemoryFile(&memory, "C:\\I\\Star (" + std::to_string(n) + ").ico");
  char path[kTargetPathBytes] = "C:\\I\\Star.ico";
  // Exhaustion returns AllTaken and clears the buffer instead of leaving the original path in it.
  EXPECT_EQ(MakeUniqueFileName(MemoryFileSystemInterface(&memory), path, sizeof path), FreeName::AllTaken);
  EXPECT_STREQ(path, "");
  // One lookup for the base name plus one per counter; the last candidate tried carries 99999.
  EXPECT_EQ(LoggedPaths(memory, "lookup").size(), 1u + kLastCounter - kFirstCounter + 1);
  EXPECT_EQ(LoggedPaths(memory, "lookup").back(), "C:\\I\\Star (99999).ico");
}

TEST(FindFreeFileName, EmptyBaseBecomesUntitled) {
  struct {
    Paths taken;
    const char* extension;
    const char* expected;
  } cases[] = {
      {{}, "ico", "C:\\Icons\\Untitled.ico"},
      {{"Untitled.ico"}, "ico", "C:\\Icons\\Untitled (2).ico"},
      {{"Untitled"}, "", "C:\\Icons\\Untitled (2)"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    for (const std::string& file : c.taken) AddMemoryFile(&memory, "C:\\Icons\\" + file);
    char result[kTargetPathBytes];
    // An empty base name in folder C:\Icons becomes 'Untitled', and an empty extension adds no
    // dot.
    EXPECT_EQ(FindFreeFileName(MemoryFileSystemInterface(&memory), result, sizeof result, "C:\\Icons", "", c.extension),
              FreeName::Found);
    EXPECT_STREQ(result, c.expected);
  }
}

// A candidate must fit in kTargetPathBytes - 1 bytes; the first that does not ends the search
// empty.
TEST(MakeUniqueFileName, RefusesCandidatesThatDoNotFit) {
  // The path is 'C:\' (3) plus kTargetPathBytes - 112 f's plus '\' (1) plus n name bytes plus
  // '.ico' (4), which makes kTargetPathBytes - 104 + n. ' (2)' adds 4, so n = 99 gives exactly
  // kTargetPathBytes - 1 and n = 100 is one byte too many.
  const std::string folder = "C:\\" + std::string(kTargetPathBytes - 112, 'f');
  struct {
    size_t nameLength;
    FreeName expected;
  } cases[] = {
      {99, FreeName::Found},     // "name (2).ico" takes kTargetPathBytes - 1 bytes
      {100, FreeName::TooLong},  // one more does not fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nameLength);
    std::string path = folder + "\\" + std::string(c.nameLength, 'n') + ".ico";
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    AddMemoryFile(&memory, path);
    char buffer[kTargetPathBytes];
    std::strcpy(buffer, path.c_str());
    EXPECT_EQ(MakeUniqueFileName(MemoryFileSystemInterface(&memory), buffer, sizeof buffer), c.expected);
    // A fitting candidate fills all but the last byte, which is left for the terminator; a refused
    // one leaves the empty text.
    if (c.expected == FreeName::Found) EXPECT_EQ(std::strlen(buffer), kTargetPathBytes - 1);
    else EXPECT_STREQ(buffer, "");
  }
  // A caller's smaller buffer is respected as well.
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  AddMemoryFile(&memory, "C:\\I\\Star.ico");
  // 'C:\I\Star.ico' is 13 characters and fits in 17 bytes, but 'C:\I\Star (2).ico' is 17 and would
  // need 18 with its terminator.
  char small[17] = "C:\\I\\Star.ico";
  EXPECT_EQ(MakeUniqueFileName(MemoryFileSystemInterface(&memory), small, sizeof small), FreeName::TooLong);
  EXPECT_STREQ(small, "");
}
}  // namespace
