#pragma once
#include <cstdint>
#include <vector>

#include "imaging/rgba_image.h"

// An ICO file with one 32-bit BMP-form image per input (BGRA rows bottom-up, alpha kept, and the
// AND mask set where a pixel is fully transparent): the form the installer draws. Sides from 1 to
// 256; the caller passes no other.
std::vector<uint8_t> WriteBmpIco(const std::vector<RgbaImage>& images);
