/*
 * Picks, from an entry's linked list of images, the one nearest a target side and colour depth.
 * ImageScore gives each image a score, and a single pass over the list keeps the image that Beats
 * every one before it. ChooseBestImage turns a size index into a side and hands on to
 * ChooseBestImageForSide, which checks the depth index and does the walk.
 */
#include "library/choose_best_image.h"

#include <iterator>

namespace {
constexpr int32_t kTargetSizes[] = {16, 32, 48};
constexpr int32_t kTargetDepthCodes[] = {1, 18, 33, 49};

struct DepthCode {
  int32_t bitCount;
  int32_t code;
};
constexpr DepthCode kDepthCodes[] = {{1, 2}, {4, 16}, {8, 32}, {24, 48}};
constexpr int32_t kOtherDepthCode = 64;  // 32 bits and anything unknown

int32_t DepthCodeOf(int32_t bitCount) {
  for (const DepthCode& entry : kDepthCodes)
    if (entry.bitCount == bitCount) return entry.code;
  return kOtherDepthCode;
}

constexpr int64_t Distance(int64_t a, int64_t b) { return a < b ? b - a : a - b; }

// Lexicographic: a readable image beats an unreadable one, then the lower score wins.
bool Beats(const IconImage& candidate, int64_t candidateScore, const IconImage& best, int64_t bestScore) {
  if (candidate.readable != best.readable) return candidate.readable != 0;
  return candidateScore < bestScore;
}
}  // namespace

int64_t ImageScore(const IconImage& image, int32_t targetSize, int32_t targetDepthCode) {
  // At 48 pixels and depth code 49, a 48 x 48 image of 24 bits scores 0 + 2 × 1 + 0 = 2, and one
  // of 32 bits (code 64) scores 0 + 30 + 0 = 30. A 32 x 32 image of 24 bits scores 16 + 2 + 16 =
  // 34.
  return Distance(targetSize, image.height) + 2 * Distance(DepthCodeOf(image.bitCount), targetDepthCode) +
         Distance(targetSize, image.width);
}

const IconImage* ChooseBestImage(const IconImage* images, int32_t sizeIndex, int32_t depthIndex) {
  if (sizeIndex < 0 || sizeIndex >= int32_t(std::size(kTargetSizes))) return nullptr;
  return ChooseBestImageForSide(images, kTargetSizes[sizeIndex], depthIndex);
}

const IconImage* ChooseBestImageForSide(const IconImage* images, int32_t size, int32_t depthIndex) {
  if (!images || depthIndex < 0 || depthIndex >= int32_t(std::size(kTargetDepthCodes))) return nullptr;
  const int32_t depth = kTargetDepthCodes[depthIndex];
  const IconImage* best = images;
  int64_t bestScore = ImageScore(*best, size, depth);
  for (const IconImage* image = images->next; image; image = image->next) {
    int64_t score = ImageScore(*image, size, depth);
    if (Beats(*image, score, *best, bestScore)) {
      best = image;
      bestScore = score;
    }
  }
  return best;
}
