#include <gtest/gtest.h>

#include "text/codepage.h"
#include "language/language_codes.h"
#include "package/text_filter.h"
#include "text/section_text.h"

TEST(LanguageCodePages, EachLanguageReadsInItsSystemsCodePage) {
  struct {
    const char* word;
    int codePage;
  } cases[] = {
      {"english", 1252}, {"french", 1252},    {"german", 1252},  {"dutch", 1252},    {"russian", 1251},
      {"chinese", 936},  {"serbian", 1250},   {"czech", 1250},   {"polish", 1250},   {"hungarian", 1250},
      {"slovak", 1250},  {"slovenian", 1250}, {"greek", 1253},   {"hebrew", 1255},   {"japanese", 932},
      {"korean", 949},   {"bulgarian", 1251}, {"ukrenian", 1251}, {"swedish", 1252}, {"portuguese", 1252},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageCodePage(LanguageForWord(c.word)), c.codePage) << c.word;
  EXPECT_EQ(LanguageCodePage(15), 0);
  for (LanguageCode code = 1; code <= kLastLanguageCode; ++code) {
    if (!LanguageWord(code)) continue;
    EXPECT_TRUE(IsKnownCodePage(LanguageCodePage(code))) << code;
  }
}

TEST(SectionText, EverySectionIsStoredInItsOwnCodePage) {
  struct {
    const char* utf8;
    int codePage;
    const char* stored;
  } cases[] = {
      // Outside sections: the given code page; LF becomes CR LF.
      {"Caf\xC3\xA9\n", 1252, "Caf\xE9\r\n"},
      {"\xD0\x96\n", 1251, "\xC6\r\n"},
      // A Russian section in 1251 and a Chinese one in 936, whatever the outside code page.
      {"#ifrussian\n\xD0\x96\n#endif\n", 1252, "#ifrussian\r\n\xC6\r\n#endif\r\n"},
      {"#ifchinese\n\xE4\xB8\xAD\n#endif\n", 1252, "#ifchinese\r\n\xD6\xD0\r\n#endif\r\n"},
      {"#ifdef French\n\xC3\xA9\n#endif", 1251, "#ifdef French\r\n\xE9\r\n#endif"},
      // The directive line belongs to the section it opens, words after the keyword included.
      {"#ifrussian \xD0\x96\n", 1252, "#ifrussian \xC6\r\n"},
      // Text before a directive on the same line stays with the section before it.
      {"#ifrussian\n\xD0\x96 #endif\n\xC3\xA9", 1252, "#ifrussian\r\n\xC6 #endif\r\n\xE9"},
      // An unknown "#" is ordinary text of its section.
      {"#ifrussian\n#5 \xD0\x96\n", 1252, "#ifrussian\r\n#5 \xC6\r\n"},
      // CR LF stays as it is.
      {"a\r\nb\n", 1252, "a\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    std::string stored, error;
    ASSERT_TRUE(EncodeSectionedText(c.utf8, c.codePage, &stored, &error)) << c.utf8 << ": " << error;
    EXPECT_EQ(stored, c.stored) << c.utf8;
    std::string crlf = ToCrLf(c.utf8);
    EXPECT_EQ(DecodeSectionedText(stored, c.codePage), crlf) << c.utf8;
  }
}

TEST(SectionText, ACharacterItsCodePageCannotHoldIsNamedWithItsLine) {
  struct {
    const char* utf8;
    const char* error;
  } cases[] = {
      {"Hello\n\xD0\x96", "line 2, column 1: '\xD0\x96' (U+0416) is not in code page 1252 (outside language sections)"},
      {"#iffrench\nok\n\xD0\x96\n#endif", "line 3, column 1: '\xD0\x96' (U+0416) is not in code page 1252 (the french section)"},
      {"#ifrussian\nab\xE4\xB8\xAD\n", "line 2, column 3: '\xE4\xB8\xAD' (U+4E2D) is not in code page 1251 (the russian section)"},
      {"#ifchinese\r\n\xF0\x9F\x98\x80", "line 2, column 1: '\xF0\x9F\x98\x80' (U+1F600) is not in code page 936 (the chinese section)"},
      {"ok\n\xFF", "invalid UTF-8 at line 2, column 1: byte 0xFF"},
  };
  for (const auto& c : cases) {
    std::string stored, error;
    EXPECT_FALSE(EncodeSectionedText(c.utf8, 1252, &stored, &error)) << c.utf8;
    EXPECT_EQ(error, c.error);
  }
}

// What the installer shows each reader: the text outside sections in the package's code page,
// the reader's own section in its language's, whatever the two are.
TEST(SectionText, AFilteredTextReadsEachStretchInItsOwnCodePage) {
  const std::string utf8 = u8"Café pour tous\n#ifrussian\nДобро пожаловать\n#endif\n#ifjapanese\nようこそ\n#endif\n";
  std::string stored, error;
  ASSERT_TRUE(EncodeSectionedText(utf8, 1252, &stored, &error)) << error;
  EXPECT_EQ(FilteredSectionedText(stored, 1252, kRussian), u8"Café pour tous\r\nДобро пожаловать\r\n");
  EXPECT_EQ(FilteredSectionedText(stored, 1252, 20), u8"Café pour tous\r\nようこそ\r\n");
  EXPECT_EQ(FilteredSectionedText(stored, 1252, kFrench), u8"Café pour tous\r\n");
}

// What each reader's installer shows: filtered for the language, read in its code page.
TEST(SectionText, EachLanguageSeesItsOwnSectionAfterTheInstallersFilter) {
  const std::string utf8 =
      "#iffrench\nLicence : ic\xC3\xB4nes libres.\n#endif\n"
      "#ifrussian\n\xD0\x9B\xD0\xB8\xD1\x86\xD0\xB5\xD0\xBD\xD0\xB7\xD0\xB8\xD1\x8F\n#endif\n"
      "#ifchinese\n\xE8\xAE\xB8\xE5\x8F\xAF\xE8\xAF\x81\n#endif\n";
  std::string stored, error;
  ASSERT_TRUE(EncodeSectionedText(utf8, 1252, &stored, &error)) << error;
  struct {
    LanguageCode language;
    const char* shown;
  } cases[] = {
      {kFrench, "Licence : ic\xC3\xB4nes libres.\r\n"},
      {kRussian, "\xD0\x9B\xD0\xB8\xD1\x86\xD0\xB5\xD0\xBD\xD0\xB7\xD0\xB8\xD1\x8F\r\n"},
      {kChinese, "\xE8\xAE\xB8\xE5\x8F\xAF\xE8\xAF\x81\r\n"},
      {kGerman, ""},
  };
  for (const auto& c : cases) {
    std::string filtered = stored;
    FilterLanguageText(&filtered[0], c.language);
    filtered.resize(std::char_traits<char>::length(filtered.c_str()));
    EXPECT_EQ(CodePageToUtf8(filtered, LanguageCodePage(c.language)), c.shown) << c.language;
  }
}
