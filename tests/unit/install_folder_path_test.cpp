#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/folder_path.h"
#include "install/memory_file_system.h"
#include "path_units.h"

namespace {
using Paths = std::vector<std::string>;

struct FolderPathCase {
  const char* path;
  Paths existingFolders;
  Paths existingFiles;
  const char* failingFolder;  // its creation fails, or null
  Paths expectedLookups;
  Paths expectedCreated;
  int expectedResult;
};

void RunCase(const FolderPathCase& c) {
  SCOPED_TRACE(c.path);
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  for (const std::string& folder : c.existingFolders) AddMemoryFolder(&memory, folder);
  for (const std::string& file : c.existingFiles) AddMemoryFile(&memory, file);
  if (c.failingFolder) memory.faults.push_back({c.failingFolder, MemoryFaultKind::FolderNotCreated, 0, 5});
  std::string before = c.path;
  const MemoryFileSystem initial = memory;

  EXPECT_EQ(CreateFolderPath(MemoryFileSystemInterface(&memory), c.path, nullptr), c.expectedResult);
  EXPECT_EQ(LoggedPaths(memory, "lookup"), c.expectedLookups);
  Paths created;
  for (const std::string& attempt : LoggedPaths(memory, "mkdir"))
    if (FindMemoryItem(memory, attempt) && !FindMemoryItem(initial, attempt)) created.push_back(attempt);
  EXPECT_EQ(created, c.expectedCreated);
  EXPECT_EQ(before, c.path);
}

TEST(CreateFolderPath, TestsEachPrefixFromTheFourthCharacterOn) {
  const FolderPathCase cases[] = {
      {"C:\\Users\\Me\\Icons\\Set", {}, {}, nullptr,
       {"C:\\Users", "C:\\Users\\Me", "C:\\Users\\Me\\Icons", "C:\\Users\\Me\\Icons\\Set"},
       {"C:\\Users", "C:\\Users\\Me", "C:\\Users\\Me\\Icons", "C:\\Users\\Me\\Icons\\Set"}, 1},
      {"C:\\Users\\Me\\Icons\\Set\\", {}, {}, nullptr,
       {"C:\\Users", "C:\\Users\\Me", "C:\\Users\\Me\\Icons", "C:\\Users\\Me\\Icons\\Set"},
       {"C:\\Users", "C:\\Users\\Me", "C:\\Users\\Me\\Icons", "C:\\Users\\Me\\Icons\\Set"}, 1},
      {"C:\\", {}, {}, nullptr, {}, {}, 1},
      {"C:", {}, {}, nullptr, {}, {}, 0},
      {"C:Icons", {}, {}, nullptr, {"C:Icons"}, {"C:Icons"}, 1},
      {"Icons\\Set", {}, {}, nullptr, {"Icons", "Icons\\Set"}, {"Icons", "Icons\\Set"}, 1},
      // A first component of one or two characters is never created: ab must already exist.
      {"ab\\cd", {}, {}, nullptr, {"ab\\cd"}, {}, 0},
      {"ab\\cd", {"ab"}, {}, nullptr, {"ab\\cd"}, {"ab\\cd"}, 1},
      {"\\Icons\\Set", {}, {}, nullptr, {"\\Icons", "\\Icons\\Set"}, {"\\Icons", "\\Icons\\Set"}, 1},
      // A server name alone can be neither found nor created.
      {"\\\\server\\share\\dir", {}, {}, "\\\\server", {"\\\\server"}, {}, 0},
      // The lookup of a prefix ending in a backslash finds nothing and its creation fails.
      {"C:\\Users\\\\Me", {"C:\\Users"}, {}, nullptr, {"C:\\Users", "C:\\Users\\"}, {}, 0},
      {"C:/Users/Me", {}, {}, nullptr, {"C:/Users/Me"}, {"C:/Users/Me"}, 1},
  };
  for (const FolderPathCase& c : cases) RunCase(c);
}

TEST(CreateFolderPath, EdgeShapes) {
  const FolderPathCase cases[] = {
      {"ab\\", {}, {}, nullptr, {}, {}, 1},
      {"abc", {}, {}, nullptr, {"abc"}, {"abc"}, 1},
      {"C:\\Icons\\Set", {"C:\\Icons", "C:\\Icons\\Set"}, {}, nullptr, {"C:\\Icons", "C:\\Icons\\Set"}, {}, 1},
      {"C:\\Icons\\\\", {"C:\\Icons"}, {}, nullptr, {"C:\\Icons", "C:\\Icons\\"}, {}, 0},
      // A file in the middle stops the walk; the folder made before it stays.
      {"C:\\Data\\notes.txt\\Icons", {}, {"C:\\Data\\notes.txt"}, nullptr, {"C:\\Data", "C:\\Data\\notes.txt"},
       {"C:\\Data"}, 0},
      {"C:\\Data\\notes.txt", {"C:\\Data"}, {"C:\\Data\\notes.txt"}, nullptr, {"C:\\Data", "C:\\Data\\notes.txt"}, {},
       0},
      // A failed creation half-way leaves the outer folders in place.
      {"C:\\A\\B\\C\\D", {}, {}, "C:\\A\\B\\C", {"C:\\A", "C:\\A\\B", "C:\\A\\B\\C"}, {"C:\\A", "C:\\A\\B"}, 0},
  };
  for (const FolderPathCase& c : cases) RunCase(c);
}

TEST(CreateFolderPath, ReportsWhereAndWhyItStopped) {
  struct {
    const char* path;
    Paths files;
    const char* failingFolder;
    InstallFailureReason reason;
    int32_t systemError;
    const char* where;
  } cases[] = {
      {"C:", {}, nullptr, InstallFailureReason::FolderPathTooShort, 0, "C:"},
      {"C:\\Data\\notes.txt\\Icons", {"C:\\Data\\notes.txt"}, nullptr, InstallFailureReason::NotAFolder, 0,
       "C:\\Data\\notes.txt"},
      {"C:\\Locked\\Icons", {}, "C:\\Locked", InstallFailureReason::FolderNotCreated, 13, "C:\\Locked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    for (const std::string& file : c.files) AddMemoryFile(&memory, file);
    if (c.failingFolder) memory.faults.push_back({c.failingFolder, MemoryFaultKind::FolderNotCreated, 0, 13});
    InstallFailure failure{};
    EXPECT_EQ(CreateFolderPath(MemoryFileSystemInterface(&memory), c.path, &failure), 0);
    EXPECT_EQ(failure.reason, c.reason);
    EXPECT_EQ(failure.systemError, c.systemError);
    EXPECT_STREQ(failure.path, c.where);
  }
}

// The working buffers hold kFolderPathBytes - 1 bytes and a NUL: the longest folder Windows takes,
// in three-byte characters, fits; a path beyond the buffer is refused untouched.
TEST(CreateFolderPath, RefusesPathsThatDoNotFitTheWorkingBuffer) {
  const UnitCharacter& threeBytes = kUnitCharacters[2];
  struct {
    std::string path;
    int expected;
  } cases[] = {
      {"C:\\" + TextOfUnits(threeBytes, kFolderPathUnits - 3) + "\\", 1},
      {"C:\\" + std::string(kFolderPathBytes - 3, 'a'), 0},
      {"C:\\" + std::string(kFolderPathBytes + 337, 'a'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.size());
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    InstallFailure failure{};
    EXPECT_EQ(CreateFolderPath(MemoryFileSystemInterface(&memory), c.path.c_str(), &failure), c.expected);
    if (!c.expected) {
      EXPECT_EQ(failure.reason, InstallFailureReason::PathTooLong);
      EXPECT_TRUE(memory.log.empty());
    }
  }
}

// Windows creates a folder of at most 247 UTF-16 units, however many bytes UTF-8 takes for them;
// a longer one is refused before any of its folders is made.
TEST(CreateFolderPath, RefusesFoldersWindowsCannotCreate) {
  for (const UnitCharacter& character : kUnitCharacters) {
    for (size_t units : {kFolderPathUnits - 1, kFolderPathUnits, kFolderPathUnits + 1}) {
      std::string path = "C:\\" + TextOfUnits(character, units - 3);
      SCOPED_TRACE(path);
      MemoryFileSystem memory = MakeMemoryFileSystem(true);
      InstallFailure failure{};
      int expected = units <= kFolderPathUnits;
      EXPECT_EQ(CreateFolderPath(MemoryFileSystemInterface(&memory), path.c_str(), &failure), expected);
      EXPECT_EQ(CreateFolderPath(MemoryFileSystemInterface(&memory), (path + "\\").c_str(), &failure), expected);
      if (!expected) {
        EXPECT_EQ(failure.reason, InstallFailureReason::PathTooLong);
        EXPECT_TRUE(memory.log.empty());
      }
    }
  }
}
}  // namespace
