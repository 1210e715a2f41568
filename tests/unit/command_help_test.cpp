#include "cli/command_help.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "language/languages.h"

// The help lists the language table, so a language added there is named where an author looks:
// every directive word under info's --language, and beside its code page under pack's
// --codepage (the others, 1252, are summed up).
TEST(CommandHelp, NamesEveryLanguageOfTheTable) {
  std::string info = CommandHelp("info");
  std::string pack = CommandHelp("pack");
  for (const Language& language : kLanguages) {
    std::string word = language.word;
    size_t inInfo = info.find(" " + word);
    if (inInfo == std::string::npos) inInfo = info.find("(" + word);
    EXPECT_NE(inInfo, std::string::npos) << word << " missing from quiver help info";
    if (language.codePage == 1252) continue;
    size_t at = pack.find(word + " ");
    if (at == std::string::npos) at = pack.find(word + ",");
    ASSERT_NE(at, std::string::npos) << word << " missing from quiver help pack";
    size_t digits = pack.find_first_of("0123456789", at);
    ASSERT_NE(digits, std::string::npos);
    EXPECT_EQ(std::stoi(pack.substr(digits)), language.codePage) << word;
  }
  EXPECT_NE(pack.find("the others 1252"), std::string::npos);
}

// Every line fits the 92 columns the texts are written to, the filled-in lists too.
TEST(CommandHelp, LinesKeepTheWidthAndUnknownCommandsHaveNone) {
  for (const char* command : {"pack", "info", "verify", "install", "preview", "ico"}) {
    std::string help = CommandHelp(command);
    EXPECT_EQ(help.find('@'), std::string::npos) << command << ": a list left unfilled";
    size_t start = 0;
    while (start < help.size()) {
      size_t end = help.find('\n', start);
      if (end == std::string::npos) end = help.size();
      EXPECT_LE(end - start, 92u) << help.substr(start, end - start);
      start = end + 1;
    }
  }
  EXPECT_TRUE(CommandHelp("no-such-command").empty());
}
