#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/rgba_image.h"

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kMaxDecodedSide = 4096;  // icon images go up to 1024; anything far larger is damage

bool HasPngSignature(const uint8_t* data, size_t size);
// Width and height from the IHDR chunk, without decoding. False when the header is not there.
bool ReadPngSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height);
// Any PNG (palette, grey, 16 bits, ...) as 8-bit RGBA, samples as stored: 16-bit ones scaled to 8
// bits (v * 255 / 65535, rounded), no gamma curve. False with *error set when libpng refuses it or
// a side exceeds kMaxDecodedSide.
bool DecodePngRgba(const uint8_t* data, size_t size, RgbaImage* image, std::string* error);
