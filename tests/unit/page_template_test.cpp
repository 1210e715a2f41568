// The pages as the installer builds them from their one layout and a language's texts.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "language/language_codes.h"
#include "wizard/page_template.h"
#include "wizard/page_templates.h"

namespace {
constexpr DialogFont kShellFont = {8, "MS Shell Dlg"};

std::vector<uint8_t> Build(const char* page, const PageTexts& texts, const DialogFont& font = kShellFont) {
  std::vector<uint8_t> bytes(kPageTemplateBytes);
  bytes.resize(BuildPageTemplate(FindPageLayout(page), texts, font, bytes.data(), bytes.size()));
  return bytes;
}

struct LoadedTexts {
  explicit LoadedTexts(LanguageCode code) { loaded = LoadPageTexts(code, &texts); }
  ~LoadedTexts() { ReleasePageTexts(&texts); }
  PageTexts texts{};
  bool loaded = false;
};
}  // namespace

// The seven languages the installer spoke before its pages were built in memory keep every byte
// of their templates: these are the CRC-32s of the templates that the resource compiler made of
// their dialog scripts; the welcome page's since its preview list holds no data (LBS_NODATA: its
// items are the entries' positions, set in one message however large the library).
TEST(PageTemplates, TheFirstSevenLanguagesKeepTheirTemplatesByteForByte) {
  struct {
    const char* page;
    LanguageCode language;
    uint32_t crc;
  } cases[] = {
    {"MAINDLG", 1, 0x6A3579BA},
    {"MAINDLG", 2, 0xA324DDC0},
    {"MAINDLG", 5, 0x7EDC9B86},
    {"MAINDLG", 7, 0x5FF3E447},
    {"MAINDLG", 12, 0x88D6D09C},
    {"MAINDLG", 14, 0x2801F899},
    {"MAINDLG", 23, 0x8B46525D},
    {"INFORMATION", 1, 0xEF722227},
    {"INFORMATION", 2, 0x291B815C},
    {"INFORMATION", 5, 0x51E1F034},
    {"INFORMATION", 7, 0x9646DF4B},
    {"INFORMATION", 12, 0x1378F500},
    {"INFORMATION", 14, 0xF4FBF8E8},
    {"INFORMATION", 23, 0x98D3F12B},
    {"AGREEMENT", 1, 0xC7339012},
    {"AGREEMENT", 2, 0xFFB48903},
    {"AGREEMENT", 5, 0x8A33E21E},
    {"AGREEMENT", 7, 0xC26C0266},
    {"AGREEMENT", 12, 0xF531F996},
    {"AGREEMENT", 14, 0x6601F288},
    {"AGREEMENT", 23, 0x0DE38494},
    {"CHOOSEFOLDER", 1, 0x7ECAB998},
    {"CHOOSEFOLDER", 2, 0x44F7E6D1},
    {"CHOOSEFOLDER", 5, 0x0F632D54},
    {"CHOOSEFOLDER", 7, 0x0DDEC49A},
    {"CHOOSEFOLDER", 12, 0x0A9640CE},
    {"CHOOSEFOLDER", 14, 0x8BB5B0C4},
    {"CHOOSEFOLDER", 23, 0x9917E413},
    {"COPYPROGRESS", 1, 0x103A6A0B},
    {"COPYPROGRESS", 2, 0x7B58B315},
    {"COPYPROGRESS", 5, 0xFCC44B3B},
    {"COPYPROGRESS", 7, 0xA49C70ED},
    {"COPYPROGRESS", 12, 0xC73ECD04},
    {"COPYPROGRESS", 14, 0x94E5CC12},
    {"COPYPROGRESS", 23, 0xB078E394},
    {"INSTALLDONE", 1, 0x8170B728},
    {"INSTALLDONE", 2, 0x488CB1CD},
    {"INSTALLDONE", 5, 0x5ECC1047},
    {"INSTALLDONE", 7, 0x57941958},
    {"INSTALLDONE", 12, 0x6823312D},
    {"INSTALLDONE", 14, 0x50FEA930},
    {"INSTALLDONE", 23, 0xA95F3C4A},
    {"INSTALLERROR", 1, 0x96443995},
    {"INSTALLERROR", 2, 0x6C199E3E},
    {"INSTALLERROR", 5, 0x758CECCD},
    {"INSTALLERROR", 7, 0x9D094FB6},
    {"INSTALLERROR", 12, 0xB3AA4545},
    {"INSTALLERROR", 14, 0x787DBED1},
    {"INSTALLERROR", 23, 0xDA4645FD},
    {"ABOUTBOX", 1, 0xFC58078F},
    {"ABOUTBOX", 2, 0xEED73293},
    {"ABOUTBOX", 5, 0x0CC2983E},
    {"ABOUTBOX", 7, 0xAA979541},
    {"ABOUTBOX", 12, 0x8B6021A1},
    {"ABOUTBOX", 14, 0x414100E3},
    {"ABOUTBOX", 23, 0xEE019F36},
  };
  for (const auto& c : cases) {
    LoadedTexts texts(c.language);
    ASSERT_TRUE(texts.loaded) << c.language;
    std::vector<uint8_t> bytes = Build(c.page, texts.texts);
    ASSERT_FALSE(bytes.empty()) << c.page << " " << c.language;
    EXPECT_EQ(crc32(0, bytes.data(), uInt(bytes.size())), c.crc) << c.page << " in language " << c.language;
  }
}

// Every page of every language builds, within the buffer the installer gives it, with its font.
TEST(PageTemplates, EveryPageOfEveryLanguageFits) {
  for (const Language& language : kLanguages) {
    if (!HasUserInterface(language)) continue;
    LoadedTexts texts(language.code);
    ASSERT_TRUE(texts.loaded) << language.word;
    for (const PageTemplateName& page : kPageTemplates) {
      std::vector<uint8_t> bytes = Build(page.name, texts.texts, {9, "A Rather Long Font Face Name"});
      EXPECT_GT(bytes.size(), 100u) << language.word << " " << page.name;
    }
  }
}

TEST(PageTemplates, RefusesWhatItCannotBuild) {
  LoadedTexts english(kEnglish);
  uint8_t small[64];
  EXPECT_EQ(BuildPageTemplate(FindPageLayout("MAINDLG"), english.texts, kShellFont, small, sizeof small), 0u);
  EXPECT_EQ(FindPageLayout("NOSUCHPAGE"), -1);
  uint8_t bytes[kPageTemplateBytes];
  EXPECT_EQ(BuildPageTemplate(-1, english.texts, kShellFont, bytes, sizeof bytes), 0u);
  EXPECT_EQ(BuildPageTemplate(int(kPageLayoutCount), english.texts, kShellFont, bytes, sizeof bytes), 0u);
  PageTexts none{};
  EXPECT_EQ(BuildPageTemplate(0, none, kShellFont, bytes, sizeof bytes), 0u);
  EXPECT_FALSE(LoadPageTexts(15, &none));
  EXPECT_EQ(none.texts, nullptr);
  EXPECT_STREQ(PageText(none, 0), "");
  EXPECT_STREQ(PageText(english.texts, kPageTextSlotCount), "");
}
