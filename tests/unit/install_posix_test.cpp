/*
 * Runs the POSIX file system interface, built by MakeSystemFileSystem over a
 * SystemFileSystemState, against a real temporary folder and the /dev/full device, then drives
 * CopyLibraryFiles through it. Every call passes the interface's context first, and paths go in
 * with backslashes, so Ours rewrites the temporary folder's slashes. After a failing call,
 * lastError is read back and compared with errno values. The install tests check how repeated
 * installs are numbered and that a failure part-way keeps the files written before it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "install/copy_library_files.h"
#include "install/file_system.h"
#include "test_library_entries.h"
#include "unit/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The same place as our paths spell it: backslashes only.
std::string Ours(const TempFolder& temp, const std::string& relative = "") {
  // An empty relative part gives the folder itself, without the trailing separator that joining an
  // empty path adds.
  std::string native = relative.empty() ? temp.path.string() : (temp.path / relative).string();
  std::replace(native.begin(), native.end(), '/', '\\');
  return native;
}

TEST(PosixFileSystem, OperationsOnARealFolder) {
  TempFolder temp;
  ASSERT_FALSE(temp.path.empty());
  fs::create_directory(temp.path / "folder");
  std::ofstream(temp.path / "file.ico") << "x";
  SystemFileSystemState state;
  FileSystem files = MakeSystemFileSystem(&state);

  // Each row gives the expected lookup, the create outcome and the errno that lastError then
  // reports. 'missing\new.ico' fails with ENOENT because its folder does not exist, while an
  // existing file or folder refuses creation with EEXIST.
  struct {
    const char* relative;
    LookupResult lookup;
    CreateResult create;
    int32_t error;
  } cases[] = {
      {"file.ico", LookupResult::File, CreateResult::Exists, EEXIST},
      {"folder", LookupResult::Folder, CreateResult::Exists, EEXIST},
      {"missing\\new.ico", LookupResult::NotFound, CreateResult::Failed, ENOENT},
      {"new.ico", LookupResult::NotFound, CreateResult::Created, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    std::string path = Ours(temp, c.relative);
    EXPECT_EQ(files.lookUp(files.context, path.c_str()), c.lookup);
    FileHandle handle = -1;
    // Cleared before every create, so the Created row, which expects 0, is not judged on the errno
    // the previous row left behind.
    state.lastError = 0;
    EXPECT_EQ(files.createFile(files.context, path.c_str(), &handle), c.create);
    EXPECT_EQ(files.lastError(files.context), c.error);
    // Only a created file is written, closed and read back from disk, then deleted so the later
    // checks find it gone.
    if (c.create == CreateResult::Created) {
      const uint8_t bytes[] = {1, 2, 3};
      EXPECT_EQ(files.write(files.context, handle, bytes, 3), 3u);
      files.close(files.context, handle);
      EXPECT_EQ(ReadTestFile(temp.path / "new.ico"), (Bytes{1, 2, 3}));
      EXPECT_TRUE(files.deleteFile(files.context, path.c_str()));
      EXPECT_FALSE(fs::exists(temp.path / "new.ico"));
    }
  }
  // new.ico was removed inside the loop, so a second delete must fail and report ENOENT.
  EXPECT_FALSE(files.deleteFile(files.context, Ours(temp, "new.ico").c_str()));
  EXPECT_EQ(files.lastError(files.context), ENOENT);
  EXPECT_TRUE(files.createFolder(files.context, Ours(temp, "made").c_str()));
  EXPECT_TRUE(fs::is_directory(temp.path / "made"));
  // A folder that already exists is refused rather than treated as done.
  EXPECT_FALSE(files.createFolder(files.context, Ours(temp, "made").c_str()));
  EXPECT_EQ(files.lastError(files.context), EEXIST);
}

// A full medium reports how much was written and why it stopped.
TEST(PosixFileSystem, WriteToAFullDeviceFallsShort) {
  // The device opens but rejects every write with ENOSPC; where it is missing the test is skipped.
  int full = open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  SystemFileSystemState state;
  FileSystem files = MakeSystemFileSystem(&state);
  Bytes bytes(5000, 7);
  // The raw descriptor from open is passed as the handle to write and close, and the count written
  // must fall below the 5000 bytes asked for.
  EXPECT_LT(files.write(files.context, full, bytes.data(), uint32_t(bytes.size())), bytes.size());
  EXPECT_EQ(files.lastError(files.context), ENOSPC);
  files.close(files.context, full);
}

TEST(PosixFileSystem, ThreeInstallsIntoOneFolder) {
  TempFolder temp;
  ASSERT_FALSE(temp.path.empty());
  const Bytes preview = TestBytes(1200, 1), apple = TestBytes(3792, 2), ico = TestBytes(900, 3);
  TestLibrary library;
  library.Add("Star", ico);
  library.Add("Star", TestIcnsWrapper(preview, apple, 1200), 1);
  SystemFileSystemState state;
  FileSystem files = MakeSystemFileSystem(&state);
  // The destination ends in a backslash and neither New nor Icons exists yet, so the copy has to
  // create both levels.
  std::string destination = Ours(temp, "New\\Icons\\");
  // Each of the three runs writes the same two files; the second and third runs find the names
  // taken and get ' (2)' and ' (3)'.
  for (int run = 0; run < 3; ++run)
    ASSERT_EQ(CopyLibraryFiles(files, destination.c_str(), library.Head(), library.Count(), CopyCallbacks{}, nullptr), 1);

  // The ICO entry lands byte for byte, and the wrapped entry installs only its apple bytes, not
  // its preview.
  for (const char* name : {"Star.ico", "Star (2).ico", "Star (3).ico"}) EXPECT_EQ(ReadTestFile(temp.path / "New/Icons" / name), ico) << name;
  for (const char* name : {"Star.icns", "Star (2).icns", "Star (3).icns"})
    EXPECT_EQ(ReadTestFile(temp.path / "New/Icons" / name), apple) << name;
  // Exactly six entries, so no extra file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path / "New/Icons"), fs::directory_iterator()), 6);
}

TEST(PosixFileSystem, FailuresLeaveEarlierFiles) {
  TempFolder temp;
  ASSERT_FALSE(temp.path.empty());
  fs::create_directories(temp.path / "Icons" / "B.ico");  // a folder with the second file's name
  TestLibrary library;
  library.Add("A", TestBytes(4));
  library.Add("B", TestBytes(4));
  library.Add("C", TestBytes(4));
  SystemFileSystemState state;
  FileSystem files = MakeSystemFileSystem(&state);
  InstallFailure failure{};
  std::string destination = Ours(temp, "Icons");
  // The copy returns 0 and fills failure with the reason and the name of the entry that stopped
  // it.
  EXPECT_EQ(CopyLibraryFiles(files, destination.c_str(), library.Head(), library.Count(), CopyCallbacks{}, &failure), 0);
  EXPECT_EQ(failure.reason, InstallFailureReason::FolderInTheWay);
  EXPECT_STREQ(failure.entryName, "B");
  // A, copied first, stays on disk and C is never reached: a failure stops the run without undoing
  // earlier files.
  EXPECT_TRUE(fs::is_regular_file(temp.path / "Icons/A.ico"));
  EXPECT_FALSE(fs::exists(temp.path / "Icons/C.ico"));
}
}  // namespace
