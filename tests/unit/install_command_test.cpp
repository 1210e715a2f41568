/*
 * Tests the install command end to end. Each test builds an installer from package entries through
 * package_fixtures, writes it into a TempFolder, and runs RunInstall on it with stdout and stderr
 * captured. It then checks the exit code, the printed text and the files left on disk. The cases
 * cover repeated runs that move onto counter names, a dry run, a stop at the first failing entry,
 * names that grow in UTF-8, and the mapping between engine and native paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "io/install_paths.h"
#include "package/byte_order.h"
#include "package/package_writer.h"
#include "unit/long_entry_names.h"
#include "unit/package_fixtures.h"
#include "unit/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// An ICO file with one directory record and `size` bytes in all: enough for the reader to
// keep the entry.
Bytes TestIco(uint32_t size, uint8_t seed) {
  // Byte i holds seed + i, wrapping at 256, so entries with different seeds have different
  // contents; the first six bytes are then replaced by the ICO header: reserved zero, type 1 and a
  // count of 1, each a little-endian 16-bit word.
  Bytes ico(size);
  for (uint32_t i = 0; i < size; ++i) ico[i] = uint8_t(seed + i);
  const uint8_t head[6] = {0, 0, 1, 0, 1, 0};
  std::copy(head, head + 6, ico.begin());
  return ico;
}

std::string WriteInstaller(const fs::path& folder, const std::vector<PackageEntrySource>& entries,
                           uint32_t codePage = 0) {
  PackageSource source{};
  source.texts.title = "Test";
  source.codePage = codePage;
  source.entries = entries;
  // The package is built, compressed and wrapped into an installer image; a codePage of 0 is
  // passed through unchanged when the caller gives none.
  Bytes installer = package_fixtures::Installer(package_fixtures::Compress(BuildPackage(source)), 0x400);
  fs::path path = folder / "installer.exe";
  WriteTestFile(path, installer);
  return path.string();
}

TEST(InstallCommand, WritesTheLibraryAndRenamesOnRepeat) {
  TempFolder temp;
  ASSERT_FALSE(temp.path.empty());
  // The icns wrapper holds the preview and the Apple image after its head: 1200 + 3792 = 4992, so
  // the 5000 asserted below means an 8-byte head.
  const Bytes star = TestIco(700, 1), preview = TestIco(1200, 2), apple = TestIco(3792, 3);
  Bytes wrapped = WrapIcns(preview, apple);
  ASSERT_EQ(wrapped.size(), 5000u);
  std::string installer = WriteInstaller(temp.path, {{"Star", 1, star}, {"Moon", 1, wrapped}, {"\xC9toile", 1, star}});
  std::string destination = (temp.path / "out" / "icons").string();

  // Each run writes all three files again into the same folder, so run two lands on " (2)" names
  // and run three on " (3)" names; only the last run's rename line is checked.
  for (int run = 0; run < 3; ++run) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunInstall({installer, destination}), 0);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("3 files written to " + destination), std::string::npos) << output;
    if (run == 2) {
      EXPECT_NE(output.find("renamed: Star.ico -> Star (3).ico"), std::string::npos) << output;
    }
  }
  for (const char* suffix : {"", " (2)", " (3)"}) {
    EXPECT_EQ(ReadTestFile(temp.path / "out/icons" / (std::string("Star") + suffix + ".ico")), star) << suffix;
    // The Moon entry lands as .icns and holds only the Apple image, not the whole 5000-byte
    // wrapper.
    EXPECT_EQ(ReadTestFile(temp.path / "out/icons" / (std::string("Moon") + suffix + ".icns")), apple) << suffix;
    // Names are written in UTF-8 for the native file system.
    EXPECT_EQ(ReadTestFile(temp.path / "out/icons" / (std::string("\xC3\x89toile") + suffix + ".ico")), star) << suffix;
  }
}

TEST(InstallCommand, DryRunWritesNothing) {
  TempFolder temp;
  ASSERT_FALSE(temp.path.empty());
  // Two entries share the name Star, so the dry run reports the second one under its counter name
  // and the folder it would create, yet leaves the destination absent.
  std::string installer = WriteInstaller(temp.path, {{"Star", 1, TestIco(50, 1)}, {"Star", 1, TestIco(60, 2)}});
  std::string destination = (temp.path / "new").string();
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunInstall({installer, destination, "--dry-run"}), 0);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("Star.ico -> " + destination + "/Star (2).ico"), std::string::npos) << output;
  EXPECT_NE(output.find("would create folder " + destination), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(temp.path / "new"));
}

TEST(InstallCommand, FailureNamesTheEntryAndKeepsEarlierFiles) {
  TempFolder temp;
  ASSERT_FALSE(temp.path.empty());
  // A folder already named B.ico blocks entry B, so the run exits with 1 after writing A and
  // before trying C.
  fs::create_directories(temp.path / "out" / "B.ico");
  std::string installer =
      WriteInstaller(temp.path, {{"A", 1, TestIco(50, 1)}, {"B", 1, TestIco(50, 2)}, {"C", 1, TestIco(50, 3)}});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunInstall({installer, (temp.path / "out").string()}), 1);
  // The stdout capture is ended here even though its text is not checked.
  testing::internal::GetCapturedStdout();
  std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, "quiver install: entry 'B': " + (temp.path / "out" / "B.ico").string() +
                       ": a folder has the file's name\n");
  EXPECT_TRUE(fs::is_regular_file(temp.path / "out/A.ico"));
  EXPECT_FALSE(fs::exists(temp.path / "out/C.ico"));
}

// A name longer in UTF-8 than a stored name may be is converted entry by entry, as the installer
// converts it, and written.
TEST(InstallCommand, WritesNamesLongerInUtf8ThanStored) {
  // LongEntryNames gives, for each code page, a stored name and the UTF-8 folder and file it
  // becomes. The folder part is made beforehand because a separator in a name does not create its
  // sub-folder.
  for (const LongEntryName& name : LongEntryNames()) {
    SCOPED_TRACE(name.codePage);
    TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    const Bytes ico = TestIco(50, 1);
    std::string installer = WriteInstaller(temp.path, {{"A", 1, ico}, {name.stored, 1, ico}}, name.codePage);
    fs::create_directories(temp.path / "out" / name.utf8Folder);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunInstall({installer, (temp.path / "out").string()}), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadTestFile(temp.path / "out" / name.utf8Folder / (name.utf8File + ".ico")), ico);
  }
}

TEST(InstallCommand, EnginePaths) {
  struct {
    const char* folder;
    const char* expected;  // null: refused
  } cases[] = {
      {"/tmp/icons", "\\tmp\\icons"},
      {"icons/set/", "\\work\\icons\\set\\"},
      {"/a\\b", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    std::string path, error;
    // ToEnginePath returns a backslash path: an absolute folder keeps its shape, a relative one is
    // joined onto the working folder "/work", and a trailing separator is kept. A folder holding a
    // backslash, or an empty one, is refused.
    EXPECT_EQ(ToEnginePath(c.folder, "/work", &path, &error), c.expected != nullptr);
    if (c.expected) {
      EXPECT_EQ(path, c.expected);
    }
  }
  EXPECT_EQ(ToNativePath("\\tmp\\icons\\Star.ico"), "/tmp/icons/Star.ico");
}
}  // namespace
