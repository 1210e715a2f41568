// The language table and the language files (resources/languages/<word>.txt) agree: every
// language the installer can select has its file, with its string table at the row's offset, and
// every file belongs to such a language. (scripts/page-tables.py checks each file's texts against
// the page layouts when it builds.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "language/language_codes.h"
#include "language/localized_strings.h"

namespace {
const std::string kLanguageFolder = std::string(QUIVER_SOURCE_DIR) + "/resources/languages/";

// The ids of a language file's [strings] section.
std::set<unsigned> StringIds(const std::string& word) {
  std::set<unsigned> ids;
  std::ifstream file(kLanguageFolder + word + ".txt");
  std::string line, section;
  std::regex header(R"(^\[(\w+)\]\s*$)"), entry(R"(^(\d+)\s+")");
  std::smatch match;
  while (std::getline(file, line)) {
    if (std::regex_match(line, match, header))
      section = match[1];
    else if (section == "strings" && std::regex_search(line, match, entry))
      ids.insert(std::stoul(match[1]));
  }
  return ids;
}
}  // namespace

TEST(LanguageResources, EveryInterfaceLanguageHasItsFileAndStrings) {
  std::set<std::string> words;
  std::set<unsigned> offsets;
  for (const Language& language : kLanguages) {
    if (!HasUserInterface(language)) continue;
    words.insert(language.word);
    EXPECT_TRUE(offsets.insert(language.stringIdOffset).second) << language.word << ": a second language at its offset";
    EXPECT_EQ(language.stringIdOffset % 100, 0) << language.word;
    std::set<unsigned> expected;
    for (uint32_t id : kEnglishStringIds) expected.insert(StringIdForLanguage(id, language.code));
    EXPECT_EQ(StringIds(language.word), expected) << language.word << ".txt: its [strings]";
  }
  for (const auto& entry : std::filesystem::directory_iterator(kLanguageFolder)) {
    if (entry.path().extension() != ".txt") continue;
    EXPECT_TRUE(words.count(entry.path().stem().string())) << entry.path() << " belongs to no interface language";
  }
}
