#pragma once
#include <cstdint>

#include "library/composite_icon_pixels.h"

// Exact floor(x / 255) for every x up to 65280, so for every blend numerator (at most 65025),
// with neither a divide nor a multiply.
constexpr uint32_t DivideBy255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// `count` pixels of (blue, green, red, alpha) blended onto the window colour:
// each channel (A × colour + (255 − A) × window) / 255 rounded down, alpha 255.
void BlendAlphaPixels(const uint8_t* colour, uint32_t count, WindowColour window, uint8_t* out);
