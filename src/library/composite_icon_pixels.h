#pragma once
#include <cstdint>

#include "library/icon_block.h"

// The background an icon is composited onto.
struct WindowColour {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
};

// From a COLORREF value (as GetSysColor gives it): red in bits 0-7, green 8-15, blue 16-23.
constexpr WindowColour WindowColourFromColorRef(uint32_t colorRef) {
  return WindowColour{uint8_t(colorRef >> 16), uint8_t(colorRef >> 8), uint8_t(colorRef)};
}

constexpr uint32_t kPreviewPixelBytes = 4;  // blue, green, red, 255

// Bytes of the pixel buffer for an image: width × height × 4, rows packed.
uint64_t CompositePixelBytes(const IconBlockLayout& layout);

// Composites one image block onto the window colour: every pixel becomes (blue, green, red, 255),
// buffer row r being stored row r, so the first row in memory is the picture's bottom row.
// Below 32 bits the mask decides: clear keeps the colour, set over black shows the window,
// set over any other colour gives black. At 32 bits the pixel's alpha A blends each channel as
// (A × colour + (255 − A) × window) / 255, rounded down. Makes no platform call.
// False, with nothing written, when the block is not a drawable bitmap image, is shorter than
// its own layout says, or `pixels` holds fewer than CompositePixelBytes bytes.
bool CompositeIconPixels(const uint8_t* block, uint32_t blockSize, WindowColour window, uint8_t* pixels,
                         uint64_t pixelsSize);
