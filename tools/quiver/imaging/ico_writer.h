#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/rgba_image.h"

// An ICO file with one 32-bit BMP-form image per input (BGRA rows bottom-up, alpha kept, and the
// AND mask set where a pixel is less than half opaque): the form the installer draws. Sides from
// 1 to 256, in the order given; the caller passes no other.
std::vector<uint8_t> WriteBmpIco(const std::vector<RgbaImage>& images);

constexpr uint32_t kLargestBmpSide = 128;  // larger images are stored in PNG form
constexpr uint32_t kLargestIcoSide = 256;  // the most an ICO directory can state

// The icon file quiver makes from an artist's pictures: one image per side, largest first.
// Sides up to kLargestBmpSide are 32-bit BMP-form images as WriteBmpIco writes them, which every
// Windows version and the installer's welcome page draw; larger ones are stored as 8-bit RGBA PNG,
// which Windows reads since Vista at a fraction of the size. Largest first: Windows and the
// installer choose an image by its fit, not by its place, and readers that simply take the first
// image get the best one. False with *error set for an image that is not square, a side outside
// 1 to 256, or a side given twice.
bool WriteIconFile(const std::vector<RgbaImage>& images, std::vector<uint8_t>* ico, std::string* error);
