#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "language/language_codes.h"
#include "language/localized_strings.h"

// The primary language picks the interface, except where a whole LANGID picks a variant of its
// own: Croatian and Bosnian beside Serbian, Traditional beside Simplified Chinese, Portugal's
// Portuguese beside Brazil's. Languages without an interface get English.
TEST(LanguageCodes, UserLanguageFromLangId) {
  struct {
    uint16_t langId;
    LanguageCode expected;
  } cases[] = {
      {0x0409, kEnglish}, {0x0809, kEnglish}, {0x040C, kFrench},  {0x080C, kFrench},  {0x0407, kGerman},
      {0x0807, kGerman},  {0x0413, kDutch},   {0x0813, kDutch},   {0x0419, kRussian}, {0x0410, 3},
      {0x0810, 3},        {0x0C0A, 4},        {0x040A, 4},        {0x080A, 4},        {0x0405, 6},
      {0x0414, 8},        {0x0814, 8},        {0x040B, 9},        {0x0406, 10},       {0x041D, 13},
      {0x081D, 13},       {0x0402, 16},       {0x0408, 17},       {0x040D, 18},       {0x040E, 19},
      {0x0411, 20},       {0x0412, 21},       {0x0415, 22},       {0x041B, 24},       {0x0424, 25},
      {0x0422, 26},       {0x0403, kEnglish}, {0x041C, kEnglish}, {0x0000, kEnglish}, {0xFFFF, kEnglish},
      // Chinese: Simplified for China, Singapore and no region; Traditional for Taiwan, Hong
      // Kong, Macao and zh-Hant.
      {0x0804, kChinese}, {0x1004, kChinese}, {0x0004, kChinese}, {0x0404, kTraditionalChinese},
      {0x0C04, kTraditionalChinese}, {0x1404, kTraditionalChinese}, {0x7C04, kTraditionalChinese},
      // Primary language 0x1A: Serbian in both scripts and every country, Croatian and Bosnian.
      {0x081A, kSerbian}, {0x0C1A, kSerbian}, {0x241A, kSerbian}, {0x281A, kSerbian}, {0x2C1A, kSerbian},
      {0x7C1A, kSerbian}, {0x041A, kCroatian}, {0x101A, kCroatian}, {0x141A, kCroatian},
      {0x201A, kCroatian}, {0x001A, kCroatian}, {0x781A, kCroatian},
      // Portuguese: Brazil's and no region, and Portugal's.
      {0x0416, kPortuguese}, {0x0016, kPortuguese}, {0x0816, kEuropeanPortuguese},
      {0x0401, kArabic},  {0x0C01, kArabic},  {0x0425, kEstonian}, {0x0426, kLatvian}, {0x0427, kLithuanian},
      {0x0418, kRomanian}, {0x0818, kRomanian}, {0x041E, kThai},   {0x041F, kTurkish},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageForLangId(c.langId), c.expected) << std::hex << c.langId;
}

// The string table's ids stay where installers have them: each language's offset, in the order
// the interfaces were added, on every English id.
TEST(LanguageCodes, StringIds) {
  struct {
    LanguageCode language;
    uint32_t offset;
  } cases[] = {
      {kEnglish, 0},      {kFrench, 100},     {kDutch, 200},      {kGerman, 300},     {kChinese, 400},
      {kSerbian, 500},    {kRussian, 600},    {kItalian, 700},    {kSpanish, 800},    {kCzech, 900},
      {kNorwegian, 1000}, {kFinnish, 1100},   {kDanish, 1200},    {kPortuguese, 1300}, {kSwedish, 1400},
      {kBulgarian, 1500}, {kGreek, 1600},     {kHebrew, 1700},    {kHungarian, 1800}, {kJapanese, 1900},
      {kKorean, 2000},    {kPolish, 2100},    {kSlovak, 2200},    {kSlovenian, 2300}, {kUkrainian, 2400},
      {kArabic, 2500},    {kTraditionalChinese, 2600}, {kCroatian, 2700}, {kEstonian, 2800},
      {kLatvian, 2900},   {kLithuanian, 3000}, {kEuropeanPortuguese, 3100}, {kRomanian, 3200},
      {kThai, 3300},      {kTurkish, 3400},
      {kLastLanguageCode + 1, 0}, {15, 0}, {0, 0},
  };
  constexpr uint32_t kEnglishIds[] = {501, 504, 505, 506, 507, 508, 513, 514};
  ASSERT_EQ(std::size(kEnglishStringIds), std::size(kEnglishIds));
  for (size_t i = 0; i < std::size(kEnglishIds); ++i) EXPECT_EQ(kEnglishStringIds[i], kEnglishIds[i]) << i;
  for (const auto& c : cases)
    for (uint32_t id : kEnglishIds) EXPECT_EQ(StringIdForLanguage(id, c.language), id + c.offset) << c.language;
}

TEST(LanguageCodes, DirectiveWords) {
  EXPECT_EQ(LanguageForWord("french"), kFrench);
  EXPECT_EQ(LanguageForWord("RUSSIAN"), kRussian);
  EXPECT_EQ(LanguageForWord("ukrenian"), 26);
  EXPECT_EQ(LanguageForWord("ukrainian"), 0);
  EXPECT_EQ(LanguageForWord("TurKish"), kTurkish);
  EXPECT_EQ(LanguageForWord("traditionalchinese"), kTraditionalChinese);
  EXPECT_EQ(LanguageForWord("europeanportuguese"), kEuropeanPortuguese);
  EXPECT_EQ(LanguageForWord(""), 0);
  EXPECT_EQ(LanguageWord(15), nullptr);
  EXPECT_EQ(LanguageWord(kLastLanguageCode + 1), nullptr);
  for (const Language& language : kLanguages) EXPECT_TRUE(HasUserInterface(language.code)) << language.word;
  for (LanguageCode code : {0, 15, kLastLanguageCode + 1}) EXPECT_FALSE(HasUserInterface(code)) << code;
}
