#pragma once
#include <cstdint>

#include "library/library_entry.h"

// The welcome page asks for 48 pixels at the depth just above 24 bits.
constexpr int32_t kWelcomeSizeIndex = 2;
constexpr int32_t kWelcomeDepthIndex = 3;

// Score of an image against a target size T and depth code D (lower is better):
// |T − height| + 2 × |depth code − D| + |T − width|. Depth codes: 1 bit 2, 4 bits 16,
// 8 bits 32, 24 bits 48, any other depth 64.
int64_t ImageScore(const IconImage& image, int32_t targetSize, int32_t targetDepthCode);

// The image of `images` that fits target size index (0..2: 16, 32, 48 pixels) and depth index
// (0..3: depth codes 1, 18, 33, 49) best; the earliest of equal scores wins. An image that could
// not be read is chosen only when no image of the list could be: it has no preview to show.
// None for an empty list or an index out of range.
const IconImage* ChooseBestImage(const IconImage* images, int32_t sizeIndex, int32_t depthIndex);

// The same choice for any target side: the welcome page at a higher resolution asks for
// 48 x dpi / 96 pixels (60, 72, 96). None for an empty list or a depth index out of range.
const IconImage* ChooseBestImageForSide(const IconImage* images, int32_t side, int32_t depthIndex);
