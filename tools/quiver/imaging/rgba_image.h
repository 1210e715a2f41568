#pragma once
#include <cstdint>
#include <vector>

// An image with straight (not premultiplied) alpha: 4 bytes R, G, B, A per pixel, top row first.
struct RgbaImage {
  uint32_t width;
  uint32_t height;
  std::vector<uint8_t> pixels;
};
