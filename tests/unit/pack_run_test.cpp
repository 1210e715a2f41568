#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "authoring/pack_run.h"
#include "imaging/ico_writer.h"
#include "unit/authoring_images.h"
#include "unit/pe_image_builder.h"
#include "unit/test_executable.h"
#include "unit/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes GoodIcon() {
  Bytes ico;
  std::string error;
  EXPECT_TRUE(WriteIconFile({Solid(48, {200, 30, 30, 255}), Solid(32, {200, 30, 30, 255}), Solid(16, {200, 30, 30, 255})},
                            &ico, &error))
      << error;
  return ico;
}

// A cursor named .ico: an ICO directory of type 2, which pack refuses.
Bytes Cursor() {
  Bytes ico = GoodIcon();
  ico[2] = 2;
  return ico;
}

// While it lives no file can be opened: the process's limit is its lowest free descriptor.
struct NoFreeDescriptors {
  rlimit saved{};
  NoFreeDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved);
    int lowest = dup(0);
    close(lowest);
    rlimit none = saved;
    none.rlim_cur = rlim_t(lowest);
    setrlimit(RLIMIT_NOFILE, &none);
  }
  ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &saved); }
};

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// One run finds every refusal it can, whatever step found the others, a stub it cannot rewrite
// among them: what quiver pack prints (text or JSON) and what the page shows are this result.
TEST(PackRun, ReportsEveryRefusalAndWarningOfOneRun) {
  TempFolder temp;
  fs::path good = temp.path / "good", mixed = temp.path / "mixed", stub = temp.path / "stand-in.exe",
           refused = temp.path / "refused.exe";
  fs::create_directories(good);
  fs::create_directories(mixed);
  WriteTestFile(good / "Disc.ico", GoodIcon());
  WriteTestFile(mixed / "Disc.ico", GoodIcon());
  WriteTestFile(mixed / "Pointer.ico", Cursor());
  WriteTestFile(stub, MakeImage({{".text", 0x1000, 0xC3}}));
  WriteTestFile(refused, MakeTestExecutable(0x400));  // no optional header: it takes no resources
  const std::string kVersion = "--product-version 'one' is not X.Y";
  const std::string kCursor = "Pointer.ico: a cursor";
  const std::string kTitle = "--title: the text holds a NUL character";
  const std::string kUnopened = ": cannot open folder";
  const GivenText badVersion{"one", "--product-version", false}, badTitle{std::string("A\0B", 3), "--title", false};
  struct {
    const char* name;
    fs::path library;
    std::vector<std::pair<std::string, GivenText>> given;
    bool noDescriptors;
    std::vector<std::string> errors;  // a part of each refusal, in order; none: built
    std::string warning;               // a part of one warning
    bool refusedStub;                  // built on a stub the reader refuses
  } cases[] = {
      {"details refused beside a refused entry", mixed, {{"product-version", badVersion}}, false, {kVersion, kCursor}, "", false},
      {"details refused, the entries good", good, {{"product-version", badVersion}}, false, {kVersion}, "", false},
      {"a text, the details and an entry refused", mixed,
       {{"title", badTitle}, {"product-version", badVersion}}, false, {kTitle, kVersion, kCursor}, "", false},
      {"a text refused, then the folder unreadable", good, {{"title", badTitle}}, true, {kTitle, kUnopened}, "", false},
      {"a good library on a program image: built", good, {}, false, {}, "", false},
      {"a stub the reader refuses: an error", good, {}, false, {"no PE32 or PE32+ optional header"}, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PackRequest request{};
    request.library = c.library.string();
    for (const auto& text : c.given) request.given[text.first] = text.second;
    request.stubPath = (c.refusedStub ? refused : stub).string();
    request.jobs = 1;
    PackResult result;
    if (c.noDescriptors) {
      NoFreeDescriptors limit;
      result = RunPackRequest(request);
    } else {
      result = RunPackRequest(request);
    }
    EXPECT_EQ(result.errors.size(), c.errors.size()) << ::testing::PrintToString(result.errors);
    for (size_t i = 0; i < c.errors.size() && i < result.errors.size(); ++i)
      EXPECT_NE(result.errors[i].find(c.errors[i]), std::string::npos) << result.errors[i];
    EXPECT_FALSE(result.drawingsWanted);
    EXPECT_EQ(result.installer.empty(), !c.errors.empty());
    if (!c.warning.empty()) {
      EXPECT_TRUE(Contains(result.warnings, c.warning)) << ::testing::PrintToString(result.warnings);
    }
  }
}

}  // namespace

// The page and quiver pack name the installer after its title by the same rule.
TEST(PackRun, InstallerFileNameLeavesOutWhatWindowsForbids) {
  struct {
    const char* title;
    const char* expected;
  } cases[] = {
      {"Desk Icons", "Desk Icons Setup.exe"},
      {"a<b>c:d\"e/f\\g|h?i*j", "abcdefghij Setup.exe"},
      {"Tab\tand\x01" "control", "Tabandcontrol Setup.exe"},
      {"  Spaced   out. . ", "Spaced out Setup.exe"},
      {"Caf\xC3\xA9 100% & more", "Caf\xC3\xA9 100% & more Setup.exe"},
      {"<>|", "Setup.exe"},
      {"", "Setup.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(InstallerFileNameForTitle(c.title), c.expected) << c.title;
}
