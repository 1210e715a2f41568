// scripts/page-tables.py, which makes the language table, the string ids and the page tables from
// resources/, refuses resources that would give the installer a wrong table: each case changes one
// line of a copy of resources/ and expects the build to stop, naming the file (and line) and the
// fault; the unchanged copy and the forms it must read go through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_folder.h"

namespace {
namespace fs = std::filesystem;
const fs::path kSourceDir = QUIVER_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

struct ScriptRun {
  int status;
  std::string errors;  // what the script wrote to stderr
};

// Runs the script over `resources`, writing into `out`.
ScriptRun RunScript(const fs::path& resources, const fs::path& out) {
  fs::path errors = out.parent_path() / "errors.txt";
  std::string command = "python3 '" + (kSourceDir / "scripts/page-tables.py").string() + "' '" + resources.string() +
                        "' '" + out.string() + "' 2>'" + errors.string() + "'";
  int status = std::system(command.c_str());
  return {status, ReadAll(errors)};
}

// A copy of resources/ to change.
struct ResourceCopy {
  TempFolder folder;
  fs::path resources;
  fs::path out;
  ResourceCopy() {
    resources = folder.path / "resources";
    out = folder.path / "generated";
    fs::create_directories(resources / "languages");
    fs::copy_file(kSourceDir / "resources/control_ids.h", resources / "control_ids.h");
    fs::copy_file(kSourceDir / "resources/page_layouts.txt", resources / "page_layouts.txt");
    for (const auto& entry : fs::directory_iterator(kSourceDir / "resources/languages"))
      fs::copy_file(entry.path(), resources / "languages" / entry.path().filename());
  }
  // Replaces the first `from` in `file` with `to`; false when `from` is not there.
  bool Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(resources / file);
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    WriteAll(resources / file, text.replace(at, from.size(), to));
    return true;
  }
};
}  // namespace

TEST(LanguageResources, TheScriptRefusesWhatWouldMakeAWrongTable) {
  struct {
    const char* file;
    const char* from;
    const char* to;
    const char* expected;  // in the script's message
  } cases[] = {
      // Right-to-left marks: a line's last stop, a button's arrow at either end, its dots.
      {"languages/he.txt", "למטה.\\u200F\"", "למטה.\"", "he.txt:24: MAINDLG.intro: a line that ends with '.'"},
      {"languages/he.txt", "\"\\u200F< הקודם\"", "\"< הקודם\"", "he.txt:32: INFORMATION.back begins with"},
      {"languages/he.txt", "\"הבא >\\u200F\"", "\"הבא >\"", "he.txt:30: INFORMATION.next ends with"},
      {"languages/he.txt", "אודות...\\u200F", "אודות...", "he.txt:26: MAINDLG.about ends with"},
      {"languages/he.txt", "ספריית הסמלים.\\u200F\"", "ספריית הסמלים.\"", "he.txt:14: strings.startup_error"},
      // Strings by name, every one of them, and only those the table names.
      {"languages/fr.txt", "window_name \"", "501 \"", "fr.txt:4: no string named 501"},
      {"languages/fr.txt", "my_icons \"", "# my_icons \"", "fr.txt: no text for the string my_icons"},
      {"languages/languages.txt", "old_windows     514", "old_windows     614", "must span less than"},
      // The rows: one per file, unique codes and tags, codes of the package format.
      {"languages/languages.txt", "fi     9 ", "fi     8 ", "languages.txt:42: a second language with the code 8"},
      {"languages/languages.txt", "\nsv     13", "\nxx     13", "sv.txt: no row of languages.txt has the tag sv"},
      {"languages/languages.txt", "da     10 ", "da     0 ", "a language code counts from 1"},
      {"languages/languages.txt", "da     10 ", "da     15 ", "15 names no language"},
      {"languages/languages.txt", "bg     16 ", "bg     15 ", "and 15 names no language"},
      {"languages/languages.txt", "string_id_step 100", "", "no string_id_step"},
      // Directive words that a directive could not tell apart, and a Windows language twice.
      {"languages/languages.txt", "et     30    estonian", "et     30    englishes", "english and englishes begin alike"},
      {"languages/languages.txt", "lv     31    latvian", "lv     31    deflatvian", "may not begin with \"def\""},
      {"languages/languages.txt", "0x0816 1252", "0x0404 1252", "a second language with the Windows language 0x0404"},
      // Right-to-left lines that mix in a Latin word or a number are embedded; folder names hold no marks.
      {"languages/he.txt", "\"\\u202Bהגדרות Windows", "\"הגדרות Windows", "MAINDLG.intro_detail: a line with a left-to-right word"},
      {"languages/he.txt", "my_icons \"", "my_icons \"\\u200F", "strings.my_icons names a folder or a window"},
      // Control ids: every #define is read or refused.
      {"control_ids.h", "#define IDC_NEXT_BUTTON 1", "#define IDC_NEXT_BUTTON (1 << 2)",
       "control_ids.h:10: cannot read the value (1 << 2)"},
      {"control_ids.h", "#define IDC_BACK_BUTTON 3", "#define IDC_BACK_BUTTON (IDC_NO_SUCH + 1)",
       "control_ids.h:12: cannot read the value"},
      {"control_ids.h", "#define IDC_BACK_BUTTON 3", "#define IDC_BACK_BUTTON", "control_ids.h:12: cannot read the #define"},
      // The layouts.
      {"page_layouts.txt", "IDC_NEXT_BUTTON        Button            BS_DEFPUSHBUTTON|WS_TABSTOP",
       "IDC_NEXT_BUTTON        Button            BS_DEFPUSHBUTON|WS_TABSTOP", "unknown style BS_DEFPUSHBUTON"},
  };
  for (const auto& c : cases) {
    ResourceCopy copy;
    ASSERT_FALSE(copy.folder.path.empty());
    ASSERT_TRUE(copy.Replace(c.file, c.from, c.to)) << c.file << ": no " << c.from;
    ScriptRun run = RunScript(copy.resources, copy.out);
    EXPECT_NE(run.status, 0) << c.expected;
    EXPECT_NE(run.errors.find(c.expected), std::string::npos) << "expected: " << c.expected << "\nwrote: " << run.errors;
  }
}

// The unchanged resources go through; so do ids defined by an offset from a name defined above,
// which the tables then hold as numbers.
TEST(LanguageResources, TheScriptReadsIdsDefinedFromOthers) {
  ResourceCopy copy;
  ASSERT_FALSE(copy.folder.path.empty());
  ScriptRun plain = RunScript(copy.resources, copy.out);
  EXPECT_EQ(plain.status, 0) << plain.errors;
  std::string before = ReadAll(copy.out / "page_tables.inc");
  ASSERT_TRUE(copy.Replace("control_ids.h", "#define IDC_PREVIEW_LIST 10002",
                           "#define IDC_WELCOME_BASE 0x2710\n#define IDC_PREVIEW_LIST (IDC_WELCOME_BASE + (4 - 2))"));
  ScriptRun derived = RunScript(copy.resources, copy.out);
  EXPECT_EQ(derived.status, 0) << derived.errors;
  EXPECT_EQ(ReadAll(copy.out / "page_tables.inc"), before);
}
