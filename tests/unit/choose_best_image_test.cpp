/*
 * Tests ImageScore and ChooseBestImage, which rank an icon's images against a target size and
 * depth picked by table indexes. The lowest score wins and ties go to the earliest image.
 * Unreadable images lose to readable ones, while an empty list or out-of-range indexes yield no
 * image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "library/choose_best_image.h"

namespace {
struct Shape {
  int32_t width, height, bitCount;
  bool readable = true;
};

// A linked image list in the given order; the vector owns the records.
std::vector<IconImage> ImageList(const std::vector<Shape>& shapes) {
  // The next pointers address the vector's own elements; returning by value moves the buffer, so
  // they stay valid until the vector is resized or copied.
  std::vector<IconImage> images(shapes.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    images[i] = IconImage{};
    images[i].width = shapes[i].width;
    images[i].height = shapes[i].height;
    images[i].bitCount = shapes[i].bitCount;
    images[i].readable = shapes[i].readable ? 1 : 0;
    images[i].next = i + 1 < shapes.size() ? &images[i + 1] : nullptr;
  }
  return images;
}

IconImage ReadableImage(int32_t width, int32_t height, int32_t bitCount) {
  IconImage image{};
  image.width = width;
  image.height = height;
  image.bitCount = bitCount;
  image.readable = 1;
  return image;
}

// Index of the chosen image, -1 for none.
int Chosen(const std::vector<Shape>& shapes, int32_t sizeIndex = 2, int32_t depthIndex = 3) {
  std::vector<IconImage> images = ImageList(shapes);
  // The chosen record's index is its distance from the vector's start; an empty vector is passed
  // as a null list.
  const IconImage* best = ChooseBestImage(images.empty() ? nullptr : images.data(), sizeIndex, depthIndex);
  return best ? int(best - images.data()) : -1;
}
}  // namespace

// The welcome page's target (48 pixels, depth code 49) against the usual square images.
TEST(ChooseBestImage, ScoresOfSquareImagesForTheWelcomePage) {
  // Read off the table: 24 bits scores best at 2, then 32 at 30, 8 at 34, 4 at 66 and 1 at 94, and
  // each step from 48 to 32 to 16 pixels adds 32 at every depth.
  const int32_t depths[] = {1, 4, 8, 24, 32};
  struct {
    int32_t side;
    int64_t scores[5];
  } cases[] = {
      {48, {94, 66, 34, 2, 30}},
      {32, {126, 98, 66, 34, 62}},
      {16, {158, 130, 98, 66, 94}},
  };
  for (const auto& c : cases)
    for (int d = 0; d < 5; ++d) {
      IconImage image = ReadableImage(c.side, c.side, depths[d]);
      EXPECT_EQ(ImageScore(image, 48, 49), c.scores[d]) << c.side << " at " << depths[d] << " bits";
    }
  // At 446 the 256-pixel image scores worse even than 16 pixels at 1 bit (158), so a much larger
  // image is not favoured.
  IconImage big = ReadableImage(256, 256, 32), sixtyFour = ReadableImage(64, 64, 8);
  EXPECT_EQ(ImageScore(big, 48, 49), 446);
  EXPECT_EQ(ImageScore(sixtyFour, 48, 49), 66) << "scores as a 32 x 32 image of the same depth";
  IconImage sixteenBits = ReadableImage(48, 48, 16);
  EXPECT_EQ(ImageScore(sixteenBits, 48, 49), 30) << "any other depth counts as 32 bits";
}

TEST(ChooseBestImage, LowestScoreWinsAndTheEarliestOfEqualScores) {
  struct {
    const char* what;
    std::vector<Shape> images;
    int sizeIndex, depthIndex;
    // The first two cases tie at 34 in both orders, so position alone breaks the tie.
    int expected;
  } cases[] = {
      {"32@24 before 48@8, both 34", {{32, 32, 24}, {48, 48, 8}}, 2, 3, 0},
      {"48@8 before 32@24, both 34", {{48, 48, 8}, {32, 32, 24}}, 2, 3, 0},
      {"48@24 beats 48@32", {{48, 48, 32}, {16, 16, 4}, {48, 48, 24}}, 2, 3, 2},
      {"48@32 beats 48@8", {{48, 48, 8}, {48, 48, 32}}, 2, 3, 1},
      {"256 loses to 16@1", {{256, 256, 32}, {16, 16, 1}}, 2, 3, 1},
      {"single image", {{256, 256, 1}}, 2, 3, 0},
      {"16 pixels, depth code 1", {{32, 32, 1}, {16, 16, 24}, {16, 16, 1}}, 0, 0, 2},
      {"32 pixels, depth code 18", {{32, 32, 8}, {32, 32, 4}, {48, 48, 4}}, 1, 1, 1},
      {"48 pixels, depth code 33", {{48, 48, 24}, {48, 48, 8}}, 2, 2, 1},
      {"tall image: both sides count", {{48, 16, 24}, {32, 32, 24}}, 2, 3, 0},
      {"empty list", {}, 2, 3, -1},
      {"size index past the table", {{16, 16, 4}}, 3, 3, -1},
      {"depth index past the table", {{16, 16, 4}}, 2, 4, -1},
      {"negative index", {{16, 16, 4}}, -1, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Chosen(c.images, c.sizeIndex, c.depthIndex), c.expected) << c.what;
}

// An image that was not read has a zeroed record and no preview: any readable image beats it.
TEST(ChooseBestImage, UnreadableImagesLoseToReadableOnes) {
  // A zeroed record marked unreadable, like that of an image that was not read.
  const Shape unread{0, 0, 0, false};
  struct {
    const char* what;
    std::vector<Shape> images;
    int expected;
  } cases[] = {
      {"PNG first, then 16@4 (a zero record would score 126, the 16@4 130)", {unread, {16, 16, 4}}, 1},
      {"16@1 first, then PNG", {{16, 16, 1}, unread}, 0},
      {"only unreadable images: the first", {unread, unread}, 0},
  };
  // Uses the welcome page's defaults, size index 2 and depth index 3.
  for (const auto& c : cases) EXPECT_EQ(Chosen(c.images), c.expected) << c.what;
}
