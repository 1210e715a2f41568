/*
 * Tests CopyLibraryFiles against an in-memory file system. A TestLibrary is copied into a folder
 * through MemoryFileSystemInterface, while RecordingCallbacks writes each callback into a
 * Progress. Every test then checks the result (1 on success, 0 on failure), the InstallFailure
 * record, the items in the memory file system and its log of operations. Entries in memory.faults
 * make a named path fail to be created, fall short on write, or gain a file or folder just before
 * creation. The cases cover progress percentages, counter names, icns unwrapping, refused names,
 * path-length limits and names as the file system spells them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "install/copy_library_files.h"
#include "install/memory_file_system.h"
#include "path_units.h"
#include "test_library_entries.h"

namespace {
using Paths = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// What the callbacks saw, as one line per call.
struct Progress {
  // percents and targets are filled only by the written callback, so they have one element per
  // finished file, while events also holds the start and each announcement.
  std::vector<std::string> events;
  std::vector<uint32_t> percents;
  Paths targets;
};

CopyCallbacks RecordingCallbacks(Progress* progress) {
  // The Progress pointer travels as the context argument, and each lambda casts it back; the last
  // callback is left null here.
  return CopyCallbacks{
      progress,
      [](void* context) { static_cast<Progress*>(context)->events.push_back("started"); },
      [](void* context, const char* displayName) {
        static_cast<Progress*>(context)->events.push_back(std::string("file ") + displayName);
      },
      [](void* context, uint32_t percent, const char* targetPath) {
        Progress* progress = static_cast<Progress*>(context);
        progress->events.push_back("written " + std::to_string(percent));
        progress->percents.push_back(percent);
        progress->targets.push_back(targetPath);
      },
      nullptr,
  };
}

struct CopyRun {
  int result;
  Progress progress;
  InstallFailure failure;
};

// Names as a file system that spells every stored byte in three (as UTF-8 spells the characters
// of a Japanese name) would take them.
bool TripledName(void*, const char* storedName, char* out, size_t outSize) {
  // Each stored byte is repeated three times, so "ab" becomes "aaabbb" and needs an outSize of at
  // least 7 to hold the NUL; a buffer that is too small returns false, as a failing conversion
  // would.
  size_t length = std::strlen(storedName);
  if (3 * length >= outSize) return false;
  // Output position i takes stored byte i / 3, so positions 0 to 2 copy byte 0, positions 3 to 5
  // copy byte 1, and so on.
  for (size_t i = 0; i < 3 * length; ++i) out[i] = storedName[i / 3];
  out[3 * length] = 0;
  return true;
}

CopyRun Copy(MemoryFileSystem* memory, const char* folder, const TestLibrary& library,
             bool (*fileSystemName)(void*, const char*, char*, size_t) = nullptr) {
  // Value-initialising the run zeroes the failure record, so tests can read its fields even when
  // nothing was reported.
  CopyRun run{};
  CopyCallbacks callbacks = RecordingCallbacks(&run.progress);
  callbacks.fileSystemName = fileSystemName;
  // The library is passed as its first entry and its count; the failure record is filled only when
  // the run returns 0.
  run.result = CopyLibraryFiles(MemoryFileSystemInterface(memory), folder, library.Head(), library.Count(), callbacks,
                                &run.failure);
  return run;
}

// D:\Icons already exists here, so tests using this system start with the target folder in place
// and without any folder creation in the log.
MemoryFileSystem WindowsLike() {
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  AddMemoryFolder(&memory, "D:\\Icons");
  return memory;
}

Bytes ContentsOf(const MemoryFileSystem& memory, const std::string& path) {
  const MemoryItem* item = FindMemoryItem(memory, path);
  // A missing path or a folder yields the sentinel 0xEE 0xEE, which no expected contents here
  // equal; PathLimits compares against it as "absent".
  return item && !item->isFolder ? item->contents : Bytes{0xEE, 0xEE};
}

// The percent after file i (counting from 1) of n is 100 * i / n rounded down: for 7 entries, 100
// / 7 gives 14 and 200 / 7 gives 28. For 200 entries the first is 0, file 100 gives 50 and file
// 199 gives 99.
TEST(CopyLibraryFiles, ProgressPositions) {
  struct {
    uint32_t entries;
    std::vector<uint32_t> expectedStart;
  } cases[] = {
      {1, {100}},
      {3, {33, 66, 100}},
      {7, {14, 28, 42, 57, 71, 85, 100}},
      {200, {0, 1, 1, 2, 2, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    TestLibrary library;
    for (uint32_t i = 0; i < c.entries; ++i) library.Add("Icon " + std::to_string(i), TestBytes(3, uint8_t(i)));
    MemoryFileSystem memory = WindowsLike();
    CopyRun run = Copy(&memory, "D:\\Icons", library);
    ASSERT_EQ(run.result, 1);
    ASSERT_EQ(run.progress.percents.size(), c.entries);
    EXPECT_EQ(std::vector<uint32_t>(run.progress.percents.begin(), run.progress.percents.begin() + c.expectedStart.size()),
              c.expectedStart);
    EXPECT_EQ(run.progress.percents.back(), 100u);
    if (c.entries == 200) {
      EXPECT_EQ(run.progress.percents[99], 50u);
      EXPECT_EQ(run.progress.percents[198], 99u);
    }
  }
}

// The announcement carries the plain name before a free name is chosen, so both .ico entries
// announce "Star.ico" while their targets differ; the third argument to Add marks the entry as
// icns.
TEST(CopyLibraryFiles, CallbacksComeInOrderAndNameTheEntrysOwnFile) {
  TestLibrary library;
  library.Add("Star", TestBytes(10));
  library.Add("Star", TestBytes(20, 7));
  library.Add("Star", TestIcnsWrapper(TestBytes(5), TestBytes(6, 9), 5), 1);
  MemoryFileSystem memory = WindowsLike();
  CopyRun run = Copy(&memory, "D:\\Icons", library);
  ASSERT_EQ(run.result, 1);
  EXPECT_EQ(run.progress.events, (std::vector<std::string>{"started", "file Star.ico", "written 33", "file Star.ico",
                                                           "written 66", "file Star.icns", "written 100"}));
  // The second Star.ico moves to a counter name; the icns file does not collide with either.
  EXPECT_EQ(run.progress.targets, (Paths{"D:\\Icons\\Star.ico", "D:\\Icons\\Star (2).ico", "D:\\Icons\\Star.icns"}));
  EXPECT_EQ(ContentsOf(memory, "D:\\Icons\\Star.ico"), TestBytes(10));
  EXPECT_EQ(ContentsOf(memory, "D:\\Icons\\Star (2).ico"), TestBytes(20, 7));
  EXPECT_EQ(ContentsOf(memory, "D:\\Icons\\Star.icns"), TestBytes(6, 9));
  // Each file is written in one call, not in pieces.
  EXPECT_EQ(LoggedPaths(memory, "write").size(), 3u);  // one write per file
}

// For an icns entry only the bytes after the 8-byte head and the stated preview length are
// written: 5000 - 8 - 1200 = 3792. Only a flag of exactly 1 selects this; any other value writes
// the data as an ICO file unchanged.
TEST(CopyLibraryFiles, BytesWritten) {
  const Bytes preview = TestBytes(1200, 3), apple = TestBytes(3792, 5);
  struct {
    const char* what;
    Bytes data;
    int32_t isIcns;
    const char* target;
    Bytes expected;
  } cases[] = {
      {"plain ICO, byte for byte", TestBytes(777), 0, "D:\\Icons\\E.ico", TestBytes(777)},
      {"empty data gives an empty file", {}, 0, "D:\\Icons\\E.ico", {}},
      {"icns D=5000 P=1200: the last 3792 bytes", TestIcnsWrapper(preview, apple, 1200), 1, "D:\\Icons\\E.icns", apple},
      {"icns of head and preview only", TestIcnsWrapper(preview, {}, 1200), 1, "D:\\Icons\\E.icns", {}},
      {"flag values other than 1 are plain ICO", TestBytes(9), 2, "D:\\Icons\\E.ico", TestBytes(9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestLibrary library;
    library.Add("E", c.data, c.isIcns);
    MemoryFileSystem memory = WindowsLike();
    ASSERT_EQ(Copy(&memory, "D:\\Icons", library).result, 1);
    EXPECT_EQ(ContentsOf(memory, c.target), c.expected);
  }
  EXPECT_EQ(TestIcnsWrapper(preview, apple, 1200).size(), 5000u);
}

// A trailing backslash on the folder is not doubled, missing folders in the path are created, and
// an empty name still gets ".ico". A name with a backslash needs its sub-folder to exist already,
// or the file creation fails.
TEST(CopyLibraryFiles, TargetPathShapes) {
  struct {
    const char* folder;
    const char* name;
    Paths folders;
    const char* expectedTarget;  // null: the run fails
  } cases[] = {
      {"D:\\", "Star", {}, "D:\\Star.ico"},
      {"D:\\Icons\\", "Star", {"D:\\Icons"}, "D:\\Icons\\Star.ico"},
      {"D:\\New\\Deeper", "Star", {}, "D:\\New\\Deeper\\Star.ico"},
      {"D:\\Icons", "", {"D:\\Icons"}, "D:\\Icons\\.ico"},
      // A backslash in a name names a file in a sub-folder, which is not created.
      {"D:\\Icons", "Sub\\Star", {"D:\\Icons", "D:\\Icons\\Sub"}, "D:\\Icons\\Sub\\Star.ico"},
      {"D:\\Icons", "Sub\\Star", {"D:\\Icons"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    for (const std::string& folder : c.folders) AddMemoryFolder(&memory, folder);
    TestLibrary library;
    library.Add(c.name, TestBytes(4));
    CopyRun run = Copy(&memory, c.folder, library);
    EXPECT_EQ(run.result, c.expectedTarget ? 1 : 0);
    if (c.expectedTarget) EXPECT_EQ(run.progress.targets, Paths{c.expectedTarget});
    else EXPECT_EQ(run.failure.reason, InstallFailureReason::FileNotCreated);
  }
}

// With no entries the folder is still made and only the start callback fires, with success as the
// result.
TEST(CopyLibraryFiles, EmptyLibraryStillCreatesTheFolder) {
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  TestLibrary library;
  CopyRun run = Copy(&memory, "D:\\Icons\\New", library);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.progress.events, std::vector<std::string>{"started"});
  ASSERT_NE(FindMemoryItem(memory, "D:\\Icons\\New"), nullptr);
  EXPECT_TRUE(FindMemoryItem(memory, "D:\\Icons\\New")->isFolder);
}

// The fault on D:\Locked fails that folder's creation with system error 13. The run returns before
// the start callback, so folder creation comes first, and no entry name is recorded.
TEST(CopyLibraryFiles, FolderThatCannotBeCreatedTouchesNothing) {
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  memory.faults.push_back({"D:\\Locked", MemoryFaultKind::FolderNotCreated, 0, 13});
  TestLibrary library;
  library.Add("Star", TestBytes(4));
  CopyRun run = Copy(&memory, "D:\\Locked\\Icons", library);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.progress.events.empty());
  EXPECT_TRUE(LoggedPaths(memory, "create").empty());
  EXPECT_EQ(run.failure.reason, InstallFailureReason::FolderNotCreated);
  EXPECT_EQ(run.failure.systemError, 13);
  EXPECT_STREQ(run.failure.entryName, "");
}

// Failure at the third of five: two files stay, the short one goes, nothing after it is tried.
TEST(CopyLibraryFiles, FirstFailureStopsTheRun) {
  struct {
    const char* what;
    MemoryFaultKind kind;
    InstallFailureReason reason;
    bool deleted;
  } cases[] = {
      {"write falls short", MemoryFaultKind::WriteFallsShort, InstallFailureReason::WriteFellShort, true},
      {"file cannot be created", MemoryFaultKind::FileNotCreated, InstallFailureReason::FileNotCreated, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem memory = MakeMemoryFileSystem(true);
    memory.faults.push_back({"D:\\New\\Icons\\C.ico", c.kind, 3, 28});
    TestLibrary library;
    for (const char* name : {"A", "B", "C", "D", "E"}) library.Add(name, TestBytes(10));
    CopyRun run = Copy(&memory, "D:\\New\\Icons", library);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.progress.percents, (std::vector<uint32_t>{20, 40}));
    EXPECT_EQ(run.progress.events.back(), "file C.ico");
    EXPECT_EQ(ContentsOf(memory, "D:\\New\\Icons\\A.ico"), TestBytes(10));
    EXPECT_EQ(ContentsOf(memory, "D:\\New\\Icons\\B.ico"), TestBytes(10));
    for (const char* gone : {"D:\\New\\Icons\\C.ico", "D:\\New\\Icons\\D.ico", "D:\\New\\Icons\\E.ico"})
      EXPECT_EQ(FindMemoryItem(memory, gone), nullptr) << gone;
    EXPECT_EQ(LoggedPaths(memory, "delete"), c.deleted ? Paths{"D:\\New\\Icons\\C.ico"} : Paths{});
    // Created folders are not rolled back.
    EXPECT_NE(FindMemoryItem(memory, "D:\\New\\Icons"), nullptr);
    EXPECT_EQ(run.failure.reason, c.reason);
    EXPECT_EQ(run.failure.systemError, 28);
    EXPECT_STREQ(run.failure.entryName, "C");
    EXPECT_STREQ(run.failure.path, "D:\\New\\Icons\\C.ico");
    EXPECT_TRUE(memory.openFiles.empty());
  }
}

// A file that appears between the name test and the creation is never opened: the next free
// name is used. A folder of the target's name is no taken name, and ends the run.
TEST(CopyLibraryFiles, ItemsAppearingBeforeTheCreation) {
  struct {
    const char* what;
    Paths existingFolders;
    std::vector<std::pair<const char*, MemoryFaultKind>> appearing;
    const char* expectedTarget;  // null: the run fails with FolderInTheWay
  } cases[] = {
      {"file appears", {}, {{"D:\\Icons\\Star.ico", MemoryFaultKind::FileAppears}}, "D:\\Icons\\Star (2).ico"},
      {"files appear twice",
       {},
       {{"D:\\Icons\\Star.ico", MemoryFaultKind::FileAppears}, {"D:\\Icons\\Star (2).ico", MemoryFaultKind::FileAppears}},
       "D:\\Icons\\Star (3).ico"},
      {"folder appears", {}, {{"D:\\Icons\\Star.ico", MemoryFaultKind::FolderAppears}}, nullptr},
      {"folder was there", {"D:\\Icons\\Star.ico"}, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem memory = WindowsLike();
    for (const std::string& folder : c.existingFolders) AddMemoryFolder(&memory, folder);
    // Appearing items carry no system error, since they are not failures of the run.
    for (const auto& [path, kind] : c.appearing) memory.faults.push_back({path, kind, 0, 0});
    TestLibrary library;
    library.Add("Star", TestBytes(8));
    CopyRun run = Copy(&memory, "D:\\Icons", library);
    EXPECT_EQ(run.result, c.expectedTarget ? 1 : 0);
    if (c.expectedTarget) {
      EXPECT_EQ(run.progress.targets, Paths{c.expectedTarget});
      EXPECT_EQ(ContentsOf(memory, "D:\\Icons\\Star.ico"), Bytes{'x'});  // the other program's file
      EXPECT_EQ(ContentsOf(memory, c.expectedTarget), TestBytes(8));
    } else {
      EXPECT_EQ(run.failure.reason, InstallFailureReason::FolderInTheWay);
      EXPECT_EQ(run.progress.events, (std::vector<std::string>{"started", "file Star.ico"}));
      EXPECT_TRUE(FindMemoryItem(memory, "D:\\Icons\\Star.ico")->isFolder);
    }
  }
}

// The refused names cover parent and current-folder steps, drive and stream colons, rooted and UNC
// forms, empty components, reserved characters, a tab, components ending in a dot or space, and
// device names in any case or with a suffix. Sub and a exist, so only the name rule can refuse.
// The refused entry is announced, after First was written, and is then never created.
TEST(CopyLibraryFiles, RefusesNamesThatLeaveTheFolderOrWindowsForbids) {
  const char* refused[] = {
      "..\\Evil", "a\\..\\..\\Evil", "..", ".", "a\\.\\b", "C:Evil", "C:\\Evil", "Star:stream", "\\Evil", "\\\\srv\\s",
      "a\\\\b",   "Sub\\",        "a<b", "a>b", "a\"b",  "a/b",    "a|b",         "a?b",   "a*b",     "a\tb",
      "a.\\b",    "a \\b",        "CON", "nul", "Com1",  "LPT9 ",  "aux.x",       "Sub\\PRN",
  };
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    MemoryFileSystem memory = WindowsLike();
    AddMemoryFolder(&memory, "D:\\Icons\\Sub");
    AddMemoryFolder(&memory, "D:\\Icons\\a");
    TestLibrary library;
    library.Add("First", TestBytes(2));
    library.Add(name, TestBytes(2));
    CopyRun run = Copy(&memory, "D:\\Icons", library);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.failure.reason, InstallFailureReason::NameRefused);
    EXPECT_STREQ(run.failure.entryName, name);
    EXPECT_EQ(LoggedPaths(memory, "create"), Paths{"D:\\Icons\\First.ico"});
    EXPECT_EQ(run.progress.events.back(), std::string("file ") + name + ".ico");
  }
}

// These names pass: a dot or space inside the final name is fine because ".ico" follows, as are
// counter-like names, device-like names such as CONSOLE and COM10, and a raw byte C9, which is
// kept since no name hook is set.
TEST(CopyLibraryFiles, AcceptsOrdinaryNames) {
  struct {
    const char* name;
    const char* target;
  } cases[] = {
      {"Star", "D:\\Icons\\Star.ico"},
      {"Star.", "D:\\Icons\\Star..ico"},
      {".hidden", "D:\\Icons\\.hidden.ico"},
      {"...x", "D:\\Icons\\...x.ico"},
      {"Sub\\Star", "D:\\Icons\\Sub\\Star.ico"},
      {"Star (2)", "D:\\Icons\\Star (2).ico"},
      {"\xC9toile", "D:\\Icons\\\xC9toile.ico"},
      {"CONSOLE", "D:\\Icons\\CONSOLE.ico"},
      {"COM10", "D:\\Icons\\COM10.ico"},
      {"a b", "D:\\Icons\\a b.ico"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem memory = WindowsLike();
    AddMemoryFolder(&memory, "D:\\Icons\\Sub");
    TestLibrary library;
    library.Add(c.name, TestBytes(2));
    CopyRun run = Copy(&memory, "D:\\Icons", library);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.progress.targets, Paths{c.target});
  }
}

// The 8-byte head plus the stated preview must fit in the data. 8 + 93 = 101 exceeds 100;
// 0xFFFFFFF8 and 0xFFFFFFFF wrap in 32 bits to 0 and 7, which the check must not accept; 7 bytes
// cannot hold the head at all.
TEST(CopyLibraryFiles, IcnsPreviewLengthPastTheDataFails) {
  struct {
    uint32_t dataSize;
    uint32_t statedPreview;
  } cases[] = {{100, 93}, {100, 0xFFFFFFF8}, {100, 0xFFFFFFFF}, {7, 0}};  // 8 + P wraps to 0 and to 7
  for (const auto& c : cases) {
    MemoryFileSystem memory = WindowsLike();
    TestLibrary library;
    // The wrapper is cut or padded to exactly dataSize bytes, so the stated preview length is what
    // is out of range, and in the last case the head itself is cut short.
    Bytes wrapper = TestIcnsWrapper({}, TestBytes(c.dataSize > 8 ? c.dataSize - 8 : 0), c.statedPreview);
    wrapper.resize(c.dataSize);
    library.Add("Bad", wrapper, 1);
    CopyRun run = Copy(&memory, "D:\\Icons", library);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.failure.reason, InstallFailureReason::BadIcnsWrapper);
    EXPECT_TRUE(LoggedPaths(memory, "create").empty());
  }
}

// Windows opens a file path of at most 259 UTF-16 units. A library with one entry beyond that
// is refused as a whole before its folder is made, whatever the bytes UTF-8 takes; a display
// name that does not fit its buffer is refused before it is announced.
TEST(CopyLibraryFiles, PathLimits) {
  for (const UnitCharacter& character : kUnitCharacters) {
    for (size_t units : {kFilePathUnits - 1, kFilePathUnits, kFilePathUnits + 1}) {
      std::string name = TextOfUnits(character, 40);
      std::string folder = "D:\\" + TextOfUnits(character, units - 3 - 1 - 40 - 4);  // then "\\" name ".ico"
      SCOPED_TRACE(folder + "\\" + name);
      MemoryFileSystem memory = MakeMemoryFileSystem(true);
      TestLibrary library;
      library.Add("Short", TestBytes(2));
      library.Add(name, TestBytes(2));
      CopyRun run = Copy(&memory, folder.c_str(), library);
      int expected = units <= kFilePathUnits;
      EXPECT_EQ(run.result, expected);
      Bytes absent{0xEE, 0xEE};
      EXPECT_EQ(ContentsOf(memory, folder + "\\" + name + ".ico"), expected ? TestBytes(2) : absent);
      if (!expected) {
        EXPECT_EQ(run.failure.reason, InstallFailureReason::PathTooLong);
        EXPECT_STREQ(run.failure.entryName, name.c_str());
        EXPECT_TRUE(memory.log.empty());
        EXPECT_TRUE(run.progress.events.empty());
      }
    }
  }
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  TestLibrary library;
  // The tripled display name needs 3 * 255 + 4 = 769 bytes, and the run must fail with PathTooLong
  // before any announcement.
  library.Add(std::string(255, 'n'), TestBytes(2));  // the display name would take 3 * 255 + 4 bytes
  CopyRun run = Copy(&memory, "D:\\Icons", library, TripledName);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.failure.reason, InstallFailureReason::PathTooLong);
  EXPECT_TRUE(run.progress.events.empty());
}

// A taken name whose counter name would pass Windows' limit fails the run rather than giving the
// system a path it refuses.
TEST(CopyLibraryFiles, CounterNameThatDoesNotFitFails) {
  std::string name(200, 'n');
  // The folder text takes kFilePathUnits - 208 units, so Star's "name.ico" lands exactly on the
  // limit. The existing file forces a counter name, and " (2)" adds four units past it, so nothing
  // may be created.
  std::string folder = "D:\\" + std::string(kFilePathUnits - 3 - 1 - name.size() - 4, 'f');  // name.ico fits exactly
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  AddMemoryFolder(&memory, folder);
  AddMemoryFile(&memory, folder + "\\" + name + ".ico");
  TestLibrary library;
  library.Add(name, TestBytes(2));
  CopyRun run = Copy(&memory, folder.c_str(), library);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.failure.reason, InstallFailureReason::PathTooLong);
  EXPECT_TRUE(LoggedPaths(memory, "create").empty());
}

// A later run into the same folder writes everything again beside the first files.
TEST(CopyLibraryFiles, RepeatedRunsWriteBesideEarlierFiles) {
  MemoryFileSystem memory = WindowsLike();
  TestLibrary library;
  library.Add("Star", TestBytes(5));
  library.Add("Moon", TestIcnsWrapper(TestBytes(3), TestBytes(4, 1), 3), 1);
  Paths targets;
  for (int run = 0; run < 3; ++run) {
    // The counter continues from the files already present, and within each run targets follow
    // entry order.
    CopyRun result = Copy(&memory, "D:\\Icons", library);
    ASSERT_EQ(result.result, 1);
    targets.insert(targets.end(), result.progress.targets.begin(), result.progress.targets.end());
  }
  EXPECT_EQ(targets, (Paths{"D:\\Icons\\Star.ico", "D:\\Icons\\Moon.icns", "D:\\Icons\\Star (2).ico",
                            "D:\\Icons\\Moon (2).icns", "D:\\Icons\\Star (3).ico", "D:\\Icons\\Moon (3).icns"}));
  for (const std::string& target : targets) {
    // A target is treated as icns when it ends in ".icns"; each one must hold only the Apple
    // image, and each .ico the plain bytes.
    bool isIcns = target.compare(target.size() - 5, 5, ".icns") == 0;
    EXPECT_EQ(ContentsOf(memory, target), isIcns ? TestBytes(4, 1) : TestBytes(5)) << target;
  }
}
}  // namespace

namespace {
// A stored name in Shift-JIS, where the second byte of "ソ" (83 5C) is a backslash's byte,
// spelled in UTF-8 as the installer's file system takes it.
bool ShiftJisName(void*, const char* storedName, char* out, size_t outSize) {
  std::string name;
  for (const char* p = storedName; *p; ++p) {
    // Bytes 83 5C become the UTF-8 spelling of ソ, and p is advanced past the 5C byte so that it is
    // never copied as a separator.
    if (p[0] == '\x83' && p[1] == '\x5C') {
      name += u8"ソ";
      ++p;
    } else {
      name += *p;
    }
  }
  // Like TripledName, the hook refuses when the converted name and its NUL do not fit in outSize.
  if (name.size() >= outSize) return false;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return true;
}
}  // namespace

// Each entry is checked, announced and written under its name as the file system spells it, not
// as its bytes are stored: the byte 5C inside a Japanese character is no folder separator.
TEST(CopyLibraryFiles, NamesAsTheFileSystemSpellsThem) {
  TestLibrary library;
  library.Add("A\x83\x5C", TestBytes(4));
  MemoryFileSystem memory = WindowsLike();
  CopyRun run = Copy(&memory, "D:\\Icons", library, ShiftJisName);
  ASSERT_EQ(run.result, 1);
  // Element 0 is the start event, so element 1 is the announcement, which must already use the
  // converted name.
  EXPECT_EQ(run.progress.events[1], u8"file Aソ.ico");
  EXPECT_EQ(ContentsOf(memory, u8"D:\\Icons\\Aソ.ico"), TestBytes(4));
}
