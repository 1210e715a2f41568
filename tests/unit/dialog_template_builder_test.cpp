// The pages as the installer builds them from their one layout and a language's texts.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "language/language_codes.h"
#include "wizard/dialog_template_builder.h"
#include "wizard/page_layout_choice.h"

namespace {
constexpr DialogFont kShellFont = {8, "MS Shell Dlg"};

std::vector<uint8_t> Build(PageLayoutId page, const PageTexts& texts, const DialogFont& font = kShellFont) {
  std::vector<uint8_t> bytes(kPageTemplateBytes);
  bytes.resize(BuildPageTemplate(page, texts, font, bytes.data(), bytes.size()));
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
    PageLayoutId page;
    LanguageCode language;
    uint32_t crc;
  } cases[] = {
    {PageLayoutId::MAINDLG, 1, 0x6A3579BA},
    {PageLayoutId::MAINDLG, 2, 0xA324DDC0},
    {PageLayoutId::MAINDLG, 5, 0x7EDC9B86},
    {PageLayoutId::MAINDLG, 7, 0x5FF3E447},
    {PageLayoutId::MAINDLG, 12, 0x88D6D09C},
    {PageLayoutId::MAINDLG, 14, 0x2801F899},
    {PageLayoutId::MAINDLG, 23, 0x8B46525D},
    {PageLayoutId::INFORMATION, 1, 0xEF722227},
    {PageLayoutId::INFORMATION, 2, 0x291B815C},
    {PageLayoutId::INFORMATION, 5, 0x51E1F034},
    {PageLayoutId::INFORMATION, 7, 0x9646DF4B},
    {PageLayoutId::INFORMATION, 12, 0x1378F500},
    {PageLayoutId::INFORMATION, 14, 0xF4FBF8E8},
    {PageLayoutId::INFORMATION, 23, 0x98D3F12B},
    {PageLayoutId::AGREEMENT, 1, 0xC7339012},
    {PageLayoutId::AGREEMENT, 2, 0xFFB48903},
    {PageLayoutId::AGREEMENT, 5, 0x8A33E21E},
    {PageLayoutId::AGREEMENT, 7, 0xC26C0266},
    {PageLayoutId::AGREEMENT, 12, 0xF531F996},
    {PageLayoutId::AGREEMENT, 14, 0x6601F288},
    {PageLayoutId::AGREEMENT, 23, 0x0DE38494},
    {PageLayoutId::CHOOSEFOLDER, 1, 0x7ECAB998},
    {PageLayoutId::CHOOSEFOLDER, 2, 0x44F7E6D1},
    {PageLayoutId::CHOOSEFOLDER, 5, 0x0F632D54},
    {PageLayoutId::CHOOSEFOLDER, 7, 0x0DDEC49A},
    {PageLayoutId::CHOOSEFOLDER, 12, 0x0A9640CE},
    {PageLayoutId::CHOOSEFOLDER, 14, 0x8BB5B0C4},
    {PageLayoutId::CHOOSEFOLDER, 23, 0x9917E413},
    {PageLayoutId::COPYPROGRESS, 1, 0x103A6A0B},
    {PageLayoutId::COPYPROGRESS, 2, 0x7B58B315},
    {PageLayoutId::COPYPROGRESS, 5, 0xFCC44B3B},
    {PageLayoutId::COPYPROGRESS, 7, 0xA49C70ED},
    {PageLayoutId::COPYPROGRESS, 12, 0xC73ECD04},
    {PageLayoutId::COPYPROGRESS, 14, 0x94E5CC12},
    {PageLayoutId::COPYPROGRESS, 23, 0xB078E394},
    {PageLayoutId::INSTALLDONE, 1, 0x8170B728},
    {PageLayoutId::INSTALLDONE, 2, 0x488CB1CD},
    {PageLayoutId::INSTALLDONE, 5, 0x5ECC1047},
    {PageLayoutId::INSTALLDONE, 7, 0x57941958},
    {PageLayoutId::INSTALLDONE, 12, 0x6823312D},
    {PageLayoutId::INSTALLDONE, 14, 0x50FEA930},
    {PageLayoutId::INSTALLDONE, 23, 0xA95F3C4A},
    {PageLayoutId::INSTALLERROR, 1, 0x96443995},
    {PageLayoutId::INSTALLERROR, 2, 0x6C199E3E},
    {PageLayoutId::INSTALLERROR, 5, 0x758CECCD},
    {PageLayoutId::INSTALLERROR, 7, 0x9D094FB6},
    {PageLayoutId::INSTALLERROR, 12, 0xB3AA4545},
    {PageLayoutId::INSTALLERROR, 14, 0x787DBED1},
    {PageLayoutId::INSTALLERROR, 23, 0xDA4645FD},
    {PageLayoutId::ABOUTBOX, 1, 0xFC58078F},
    {PageLayoutId::ABOUTBOX, 2, 0xEED73293},
    {PageLayoutId::ABOUTBOX, 5, 0x0CC2983E},
    {PageLayoutId::ABOUTBOX, 7, 0xAA979541},
    {PageLayoutId::ABOUTBOX, 12, 0x8B6021A1},
    {PageLayoutId::ABOUTBOX, 14, 0x414100E3},
    {PageLayoutId::ABOUTBOX, 23, 0xEE019F36},
  };
  for (const auto& c : cases) {
    LoadedTexts texts(c.language);
    ASSERT_TRUE(texts.loaded) << c.language;
    std::vector<uint8_t> bytes = Build(c.page, texts.texts);
    ASSERT_FALSE(bytes.empty()) << kPageLayouts[int(c.page)].name << " " << c.language;
    EXPECT_EQ(crc32(0, bytes.data(), uInt(bytes.size())), c.crc)
        << kPageLayouts[int(c.page)].name << " in language " << c.language;
  }
}

// Every page of every language builds, within the buffer the installer gives it, with its font.
TEST(PageTemplates, EveryPageOfEveryLanguageFits) {
  for (const Language& language : kLanguages) {
    if (!HasUserInterface(language)) continue;
    LoadedTexts texts(language.code);
    ASSERT_TRUE(texts.loaded) << language.word;
    for (size_t page = 0; page < kPageLayoutCount; ++page) {
      std::vector<uint8_t> bytes = Build(PageLayoutId(page), texts.texts, {9, "A Rather Long Font Face Name"});
      EXPECT_GT(bytes.size(), 100u) << language.word << " " << kPageLayouts[page].name;
    }
  }
}

// Every layout is what one command opens, and the commands that open none get none.
TEST(PageTemplates, EachLayoutBelongsToOneCommand) {
  size_t opened[kPageLayoutCount] = {};
  for (const PageLayoutChoice& choice : kPageLayoutChoices) {
    PageLayoutId layout;
    ASSERT_TRUE(PageLayoutFor(choice.command, &layout)) << choice.command;
    EXPECT_EQ(layout, choice.layout) << choice.command;
    ++opened[int(layout)];
  }
  for (size_t page = 0; page < kPageLayoutCount; ++page) EXPECT_EQ(opened[page], 1u) << kPageLayouts[page].name;
  PageLayoutId layout;
  EXPECT_FALSE(PageLayoutFor(kCommandExit, &layout));
}

TEST(PageTemplates, RefusesWhatItCannotBuild) {
  LoadedTexts english(kEnglish);
  uint8_t small[64];
  EXPECT_EQ(BuildPageTemplate(PageLayoutId::MAINDLG, english.texts, kShellFont, small, sizeof small), 0u);
  uint8_t bytes[kPageTemplateBytes];
  EXPECT_EQ(BuildPageTemplate(PageLayoutId(kPageLayoutCount), english.texts, kShellFont, bytes, sizeof bytes), 0u);
  EXPECT_EQ(BuildPageTemplate(PageLayoutId(0xFF), english.texts, kShellFont, bytes, sizeof bytes), 0u);
  PageTexts none{};
  EXPECT_EQ(BuildPageTemplate(PageLayoutId::MAINDLG, none, kShellFont, bytes, sizeof bytes), 0u);
  EXPECT_FALSE(LoadPageTexts(15, &none));
  EXPECT_EQ(none.texts, nullptr);
  EXPECT_STREQ(PageText(none, 0), "");
  EXPECT_STREQ(PageText(english.texts, kPageTextSlotCount), "");
}
