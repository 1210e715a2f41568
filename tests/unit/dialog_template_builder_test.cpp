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
// their dialog scripts, but for changes made on purpose: the welcome page's since its preview
// list holds no data (LBS_NODATA: its items are the entries' positions, set in one message
// however large the library), and every page's since their texts were corrected (misspellings,
// missing diacritics, "KB") and the Chinese welcome page lost its made-up file name. A change to
// a template shows here first.
TEST(PageTemplates, TheFirstSevenLanguagesKeepTheirTemplatesByteForByte) {
  struct {
    PageLayoutId page;
    LanguageCode language;
    uint32_t crc;
  } cases[] = {
    {PageLayoutId::MAINDLG, 1, 0x318EB7F3},
    {PageLayoutId::MAINDLG, 2, 0xFD187DEB},
    {PageLayoutId::MAINDLG, 5, 0x22DD7CC2},
    {PageLayoutId::MAINDLG, 7, 0xCD180729},
    {PageLayoutId::MAINDLG, 12, 0x4FDE703D},
    {PageLayoutId::MAINDLG, 14, 0x7D3D2287},
    {PageLayoutId::MAINDLG, 23, 0xDB0607ED},
    {PageLayoutId::INFORMATION, 1, 0xEF722227},
    {PageLayoutId::INFORMATION, 2, 0xFDD172E1},
    {PageLayoutId::INFORMATION, 5, 0xB05A6327},
    {PageLayoutId::INFORMATION, 7, 0x206246CD},
    {PageLayoutId::INFORMATION, 12, 0x1378F500},
    {PageLayoutId::INFORMATION, 14, 0xF4FBF8E8},
    {PageLayoutId::INFORMATION, 23, 0xEAB99005},
    {PageLayoutId::AGREEMENT, 1, 0xBB3643D8},
    {PageLayoutId::AGREEMENT, 2, 0x3A72A76B},
    {PageLayoutId::AGREEMENT, 5, 0x8A33E21E},
    {PageLayoutId::AGREEMENT, 7, 0x0F787D56},
    {PageLayoutId::AGREEMENT, 12, 0xF531F996},
    {PageLayoutId::AGREEMENT, 14, 0xB89AC3BB},
    {PageLayoutId::AGREEMENT, 23, 0x92D45D8A},
    {PageLayoutId::CHOOSEFOLDER, 1, 0x512152B9},
    {PageLayoutId::CHOOSEFOLDER, 2, 0xA0C9D63D},
    {PageLayoutId::CHOOSEFOLDER, 5, 0x511556CC},
    {PageLayoutId::CHOOSEFOLDER, 7, 0xA7DBAC5C},
    {PageLayoutId::CHOOSEFOLDER, 12, 0x76185FD7},
    {PageLayoutId::CHOOSEFOLDER, 14, 0x85D3D354},
    {PageLayoutId::CHOOSEFOLDER, 23, 0x5D67CE8C},
    {PageLayoutId::COPYPROGRESS, 1, 0xFCE5913C},
    {PageLayoutId::COPYPROGRESS, 2, 0x4C4BFAAE},
    {PageLayoutId::COPYPROGRESS, 5, 0x17D27609},
    {PageLayoutId::COPYPROGRESS, 7, 0xED07B357},
    {PageLayoutId::COPYPROGRESS, 12, 0xC73ECD04},
    {PageLayoutId::COPYPROGRESS, 14, 0x22D7D0F8},
    {PageLayoutId::COPYPROGRESS, 23, 0x306A93DE},
    {PageLayoutId::INSTALLDONE, 1, 0x7B57CC91},
    {PageLayoutId::INSTALLDONE, 2, 0x50C81653},
    {PageLayoutId::INSTALLDONE, 5, 0x6BA7670E},
    {PageLayoutId::INSTALLDONE, 7, 0xEA92BAE3},
    {PageLayoutId::INSTALLDONE, 12, 0xFF44B6F1},
    {PageLayoutId::INSTALLDONE, 14, 0xC53F13EF},
    {PageLayoutId::INSTALLDONE, 23, 0xE0DE2C86},
    {PageLayoutId::INSTALLERROR, 1, 0xEEFA3EBE},
    {PageLayoutId::INSTALLERROR, 2, 0xEFAF63D5},
    {PageLayoutId::INSTALLERROR, 5, 0xC75A26EE},
    {PageLayoutId::INSTALLERROR, 7, 0xFCB3D436},
    {PageLayoutId::INSTALLERROR, 12, 0xB3AA4545},
    {PageLayoutId::INSTALLERROR, 14, 0x5FBB03CA},
    {PageLayoutId::INSTALLERROR, 23, 0x4FDD3E6C},
    {PageLayoutId::ABOUTBOX, 1, 0xFC58078F},
    {PageLayoutId::ABOUTBOX, 2, 0x97D6F245},
    {PageLayoutId::ABOUTBOX, 5, 0x0CC2983E},
    {PageLayoutId::ABOUTBOX, 7, 0x3D52F899},
    {PageLayoutId::ABOUTBOX, 12, 0x8B6021A1},
    {PageLayoutId::ABOUTBOX, 14, 0x59B68193},
    {PageLayoutId::ABOUTBOX, 23, 0x310B39B4},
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
