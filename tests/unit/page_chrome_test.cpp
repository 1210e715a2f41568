/*
 * Tests two things: caption formatting, where the title is inserted as text and the result is cut
 * to the buffer, in narrow and wide characters; and window geometry, meaning centring in a work
 * area and the header text rectangles at a given width and dpi. Each test runs a table of cases
 * with their expected results.
 */
#include <gtest/gtest.h>

#include <string>

#include "wizard/page_caption.h"
#include "wizard/page_chrome_layout.h"

// A percent sign in the title is kept as it is, "%%" in the template gives one "%", and a lone
// trailing "%" is kept. A template without %s drops the title.
TEST(PageCaption, TitleIsAnArgumentNeverAFormat) {
  struct {
    const char* captionTemplate;
    const char* title;
    const char* expected;
  } cases[] = {
      {" %s - Installation", "Animals", " Animals - Installation"},
      {" %s - Installation", "100% %s & %d", " 100% %s & %d - Installation"},
      {"About", "Animals", "About"},
      {" %s - 100%%", "x", " x - 100%"},
      {" %s - Installation", "", "  - Installation"},
      {"trailing %", "x", "trailing %"},
  };
  for (const auto& c : cases) {
    char caption[kCaptionCharacters];
    FormatCaption(c.captionTemplate, c.title, caption, sizeof caption);
    EXPECT_STREQ(caption, c.expected) << c.title;
  }
}

TEST(PageCaption, LongTitlesAreCutToTheBuffer) {
  std::string title(400, 't');
  char caption[kCaptionCharacters + 8];
  // Filling the whole array with '#' makes any write past kCaptionCharacters visible.
  std::fill(caption, caption + sizeof caption, '#');
  FormatCaption(" %s - Installation", title.c_str(), caption, kCaptionCharacters);
  // The title alone fills the buffer, so none of the template's suffix survives.
  EXPECT_EQ(std::string(caption), " " + std::string(254, 't'));
  EXPECT_EQ(caption[kCaptionCharacters], '#');  // nothing written past the buffer
}

// The pages format their captions as wide texts: every character of the template and the title
// is kept.
TEST(PageCaption, WideCaptionsKeepEveryCharacter) {
  char16_t caption[kCaptionCharacters];
  FormatCaption<char16_t>(u" %s - インストール", u"アイコン 100%", caption, kCaptionCharacters);
  EXPECT_EQ(std::u16string(caption), u" アイコン 100% - インストール");
}

// Worked case: (1024 - 589) / 2 = 217 and (738 - 399) / 2 = 169. In the second row, 100 + (1000 -
// 100) / 2 = 550. A window wider than the area is put at the area's left edge, for example x = 30,
// while y is still centred: 20 + (738 - 300) / 2 = 239.
TEST(WindowPlacement, CentresAndClampsToTheWorkArea) {
  struct {
    PixelRect window, area;
    PixelPoint expected;
  } cases[] = {
      {{0, 0, 589, 399}, {0, 0, 1024, 738}, {217, 169}},
      {{50, 50, 150, 150}, {100, 40, 1100, 800}, {550, 370}},
      {{0, 0, 1200, 900}, {0, 0, 1024, 738}, {0, 0}},         // larger: top-left edge
      {{0, 0, 1200, 300}, {30, 20, 1054, 758}, {30, 239}},
      {{0, 0, 101, 101}, {0, 0, 200, 200}, {49, 49}},          // truncating division
      {{0, 0, 100, 100}, {-300, 0, -100, 200}, {-250, 50}},    // area left of the primary screen
  };
  for (const auto& c : cases) {
    PixelPoint p = CenterInArea(c.window, c.area);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

// At 144 dpi, 15 and 5 scale to 22.5 and 7.5 and round up to 23 and 8. A dpi of 0 gives the same
// rectangles as 96.
TEST(WindowPlacement, HeaderLinesFollowTheScreenResolution) {
  struct {
    int width, dpi;
    PixelRect title, subtitle;
  } cases[] = {
      {583, 96, {15, 5, 513, 32}, {16, 32, 514, 59}},     // the classic layout, pixel for pixel
      {583, 0, {15, 5, 513, 32}, {16, 32, 514, 59}},      // no resolution: as at 96 dpi
      {874, 144, {23, 8, 769, 48}, {24, 48, 770, 89}},    // 150 %: the 24-pixel title fits above
      {731, 120, {19, 6, 643, 40}, {20, 40, 645, 74}},    // 125 %, rounded as MulDiv rounds
  };
  for (const auto& c : cases) {
    HeaderLines lines = HeaderTextLines(c.width, c.dpi);
    // Pointer arrays let one loop compare both lines field by field.
    const PixelRect* got[] = {&lines.title, &lines.subtitle};
    const PixelRect* want[] = {&c.title, &c.subtitle};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(got[i]->left, want[i]->left) << c.dpi << " line " << i;
      EXPECT_EQ(got[i]->top, want[i]->top) << c.dpi << " line " << i;
      EXPECT_EQ(got[i]->right, want[i]->right) << c.dpi << " line " << i;
      EXPECT_EQ(got[i]->bottom, want[i]->bottom) << c.dpi << " line " << i;
    }
  }
}
