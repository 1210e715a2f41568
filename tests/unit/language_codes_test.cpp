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

TEST(LanguageCodes, StringIdsAndTemplateNames) {
  struct {
    LanguageCode language;
    uint32_t id513;
    const char* mainDialog;
  } cases[] = {
      {kEnglish, 513, "MAINDLG"},     {kFrench, 613, "MAINDLG_FR"},  {kGerman, 813, "MAINDLG_GE"},
      {kDutch, 713, "MAINDLG_DU"},    {kRussian, 1113, "MAINDLG_RU"}, {kChinese, 913, "MAINDLG_CN"},
      {kSerbian, 1013, "MAINDLG_SR"}, {27, 513, "MAINDLG"},           {15, 513, "MAINDLG"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringIdForLanguage(513, c.language), c.id513) << c.language;
    char buffer[80];
    ASSERT_TRUE(FormatTemplateName("MAINDLG", c.language, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, c.mainDialog);
  }
  // A name that does not fit is refused, never cut or overrun.
  char small[11];
  EXPECT_TRUE(FormatTemplateName("MAINDLG", kFrench, small, sizeof small));
  EXPECT_FALSE(FormatTemplateName("CHOOSEFOLDER", kFrench, small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_FALSE(FormatTemplateName("ABCDEFGH", kFrench, small, sizeof small));  // 11 characters and NUL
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
