#include <gtest/gtest.h>

#include <string>

#include "language/language_codes.h"

TEST(LanguageCodes, UserLanguageFromLangId) {
  struct {
    uint16_t langId;
    LanguageCode expected;
  } cases[] = {
      {0x0409, kEnglish}, {0x0809, kEnglish}, {0x040C, kFrench},  {0x080C, kFrench},  {0x0407, kGerman},
      {0x0807, kGerman},  {0x0413, kDutch},   {0x0813, kDutch},   {0x0419, kRussian}, {0x0804, kChinese},
      {0x0404, kChinese}, {0x041A, kSerbian}, {0x241A, kSerbian}, {0x141A, kSerbian}, {0x0C0A, kEnglish},
      {0x0422, kEnglish}, {0x0000, kEnglish}, {0xFFFF, kEnglish},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageForLangId(c.langId), c.expected) << std::hex << c.langId;
}

TEST(LanguageCodes, StringIds) {
  struct {
    LanguageCode language;
    uint32_t id513;
  } cases[] = {
      {kEnglish, 513}, {kFrench, 613},  {kGerman, 813}, {kDutch, 713}, {kRussian, 1113},
      {kChinese, 913}, {kSerbian, 1013}, {27, 513},      {15, 513},
  };
  for (const auto& c : cases) EXPECT_EQ(StringIdForLanguage(513, c.language), c.id513) << c.language;
}

TEST(LanguageCodes, DirectiveWords) {
  EXPECT_EQ(LanguageForWord("french"), kFrench);
  EXPECT_EQ(LanguageForWord("RUSSIAN"), kRussian);
  EXPECT_EQ(LanguageForWord("ukrenian"), 26);
  EXPECT_EQ(LanguageForWord("ukrainian"), 0);
  EXPECT_EQ(LanguageForWord(""), 0);
  EXPECT_EQ(LanguageWord(15), nullptr);
  EXPECT_EQ(LanguageWord(27), nullptr);
  for (LanguageCode code : {kEnglish, kFrench, kGerman, kDutch, kRussian, kChinese, kSerbian})
    EXPECT_TRUE(HasUserInterface(code)) << code;
  for (LanguageCode code : {0, 15, 27}) EXPECT_FALSE(HasUserInterface(code)) << code;
}
