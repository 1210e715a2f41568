/*
 * Tests where the wizard's preview cell draws a picture and its text rows, at 96 dpi and scaled
 * for other screen resolutions, against fixed expected numbers.
 */
#include <gtest/gtest.h>

#include "wizard/preview_cell.h"

// The expected positions centre the picture in 64 by 60 pixels, as in (64 - 16) / 2 = 24 and (60 -
// 16) / 2 = 22, and any width above 48 is drawn 48 by 48 at (8, 6).
TEST(PreviewCell, SmallPicturesCentredWidePicturesStretched) {
  struct {
    int width, height;
    PicturePlacement expected;
  } cases[] = {
      {16, 16, {24, 22, 16, 16, false}},
      {32, 32, {16, 14, 32, 32, false}},
      {48, 48, {8, 6, 48, 48, false}},
      {49, 49, {8, 6, 48, 48, true}},
      {64, 64, {8, 6, 48, 48, true}},
      {256, 256, {8, 6, 48, 48, true}},
      {16, 64, {24, -2, 16, 64, false}},  // only the width decides
      {64, 16, {8, 6, 48, 48, true}},
      {15, 15, {24, 22, 15, 15, false}},  // halves truncate
  };
  for (const auto& c : cases) {
    PicturePlacement p = PlacePreviewPicture(c.width, c.height);
    EXPECT_EQ(p.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(p.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(p.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(p.height, c.expected.height) << c.width << "x" << c.height;
    EXPECT_EQ(p.stretched, c.expected.stretched) << c.width << "x" << c.height;
  }
}

// A dpi of 0 gives the 96 dpi rows; the tops scale by dpi / 96 (60 becomes 75 at 120), and the
// line height rounds to nearest, 13.75 to 14 and 16.5 to 17.
TEST(PreviewCell, TextRowsGrowWithTheScreenResolution) {
  struct {
    int dpi;
    PreviewCellRows expected;
  } cases[] = {
      {96, {kPreviewNameTop, kPreviewFormatsTop, kPreviewLineHeight, kPreviewItemHeight}},  // as drawn by quiver preview
      {0, {60, 72, 11, 88}},
      {120, {75, 90, 14, 110}},
      {144, {90, 108, 17, 133}},
      {192, {120, 144, 22, 176}},
  };
  for (const auto& c : cases) {
    PreviewCellRows rows = PreviewCellRowsAt(c.dpi);
    EXPECT_EQ(rows.nameTop, c.expected.nameTop) << c.dpi;
    EXPECT_EQ(rows.formatsTop, c.expected.formatsTop) << c.dpi;
    EXPECT_EQ(rows.lineHeight, c.expected.lineHeight) << c.dpi;
    EXPECT_EQ(rows.itemHeight, c.expected.itemHeight) << c.dpi;
    EXPECT_GE(rows.formatsTop, rows.nameTop + rows.lineHeight) << c.dpi << ": the lines overlap";
  }
}

// The side is 48 * dpi / 96 and the cell scales likewise: at 144 dpi, 72 pixels sit at x = (96 -
// 72) / 2 = 12, and 16x32 at 192 dpi is drawn 32 by 64 at x = (128 - 32) / 2 = 48.
TEST(PreviewCell, PicturesScaleWithTheScreenUpToTheirSide) {
  struct {
    int width, height, dpi;
    PicturePlacement expected;
  } cases[] = {
      {48, 48, 96, {8, 6, 48, 48, false}},
      {60, 60, 120, {10, 7, 60, 60, false}},     // the image made for the side: its own pixels
      {72, 72, 144, {12, 9, 72, 72, false}},
      {96, 96, 192, {16, 12, 96, 96, false}},
      {256, 256, 144, {12, 9, 72, 72, true}},    // larger: scaled down to the side
      {64, 64, 120, {10, 8, 60, 60, true}},
      {48, 48, 144, {12, 9, 72, 72, true}},      // smaller: scaled with the screen
      {32, 32, 144, {24, 21, 48, 48, true}},
      {48, 48, 120, {10, 7, 60, 60, true}},
      {16, 32, 192, {48, 28, 32, 64, true}},     // height in proportion
  };
  for (const auto& c : cases) {
    PicturePlacement p = PlacePreviewPictureAt(c.width, c.height, c.dpi);
    std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi);
    EXPECT_EQ(p.x, c.expected.x) << what;
    EXPECT_EQ(p.y, c.expected.y) << what;
    EXPECT_EQ(p.width, c.expected.width) << what;
    EXPECT_EQ(p.height, c.expected.height) << what;
    EXPECT_EQ(p.stretched, c.expected.stretched) << what;
  }
  EXPECT_EQ(PreviewPictureSideAt(120), 60);
  EXPECT_EQ(PreviewPictureSideAt(144), 72);
  EXPECT_EQ(PreviewPictureSideAt(192), 96);
}
