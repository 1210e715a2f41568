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
