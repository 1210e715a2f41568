// Every user-interface language of the language table has its strings and its eight page
// templates in the resources: a language added to the table without them fails here, before
// any Windows build runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "language/language_codes.h"
#include "wizard/page_templates.h"

namespace {
std::string ReadResource(const std::string& name) {
  std::ifstream file(std::string(QUIVER_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The ids of the string table: the lines that start with a number.
std::set<unsigned> StringIds(const std::string& rc) {
  std::set<unsigned> ids;
  std::regex line(R"(^\s*(\d+)\s+")", std::regex::multiline);
  for (std::sregex_iterator it(rc.begin(), rc.end(), line), end; it != end; ++it) ids.insert(std::stoul((*it)[1]));
  return ids;
}

// The names of every DIALOGEX template in the dialog files (resources/dialogs_*.rc).
std::set<std::string> TemplateNames() {
  std::set<std::string> names;
  std::regex head(R"(^(\w+)\s+DIALOGEX\b)", std::regex::multiline);
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QUIVER_SOURCE_DIR) + "/resources")) {
    std::string file = entry.path().filename().string();
    if (file.rfind("dialogs_", 0) != 0 || entry.path().extension() != ".rc") continue;
    std::string rc = ReadResource(file);
    for (std::sregex_iterator it(rc.begin(), rc.end(), head), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}
}  // namespace

TEST(LanguageResources, EveryInterfaceLanguageHasItsStringsAndTemplates) {
  std::set<unsigned> ids = StringIds(ReadResource("strings.rc"));
  std::set<std::string> templates = TemplateNames();
  std::set<unsigned> english;  // 501 to 513; every other language's block lies 100 or more above
  for (unsigned id : ids)
    if (id < 600) english.insert(id);
  ASSERT_EQ(english.size(), 7u) << "the English block";
  size_t interfaces = 0;
  for (const Language& language : kLanguages) {
    if (!HasUserInterface(language)) continue;
    ++interfaces;
    for (unsigned id : english)
      EXPECT_TRUE(ids.count(StringIdForLanguage(id, language.code))) << language.word << ": no string " << id;
    for (const PageTemplateName& page : kPageTemplates) {
      char name[80];
      ASSERT_TRUE(FormatTemplateName(page.name, language.code, name, sizeof name));
      EXPECT_TRUE(templates.count(name)) << language.word << ": no template " << name;
    }
  }
  EXPECT_EQ(ids.size(), interfaces * english.size()) << "a string outside every language's block";
  EXPECT_EQ(templates.size(), interfaces * (sizeof kPageTemplates / sizeof kPageTemplates[0]))
      << "a template of no language";
}
