#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/rgba_image.h"

// An 8-bit RGB image (top row first) as PNG bytes. False with *error set when libpng fails.
bool EncodePng(int width, int height, const std::vector<uint8_t>& rgb, std::vector<uint8_t>* png, std::string* error);
// The same for an image with alpha, stored as 8-bit RGBA.
bool EncodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>* png, std::string* error);
