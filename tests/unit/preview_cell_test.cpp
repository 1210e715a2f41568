#include <gtest/gtest.h>

#include "wizard/preview_cell.h"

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

TEST(PreviewCell, TextRowsGrowWithTheScreenResolution) {
  struct {
    int dpi;
    PreviewCellRows expected;
  } cases[] = {
      {96, {kPreviewNameTop, kPreviewFormatsTop, kPreviewLineHeight, kPreviewItemHeight}},  // as drawn by quiver preview
      {0, {60, 72, 11, 88}},
      {120, {60, 75, 14, 95}},
      {144, {60, 78, 17, 103}},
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
