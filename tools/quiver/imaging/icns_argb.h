#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/rgba_image.h"

// The ARGB elements of icns files (ic04 16 px, ic05 32 px, when they hold no PNG): "ARGB", then
// the alpha, red, green and blue planes one after the other, each compressed with the run-length
// code of the it32 and is32 colour planes; or the pixels uncompressed, A, R, G, B each.

// The side of an ARGB element type; 0 for any other type.
uint32_t IcnsArgbSide(uint32_t type);

// The element's data as a side x side RGBA image. False with *error set when the planes run short
// or a run would spill past its plane, or when data without the "ARGB" mark is not side x side x 4
// bytes.
bool DecodeIcnsArgb(const uint8_t* data, size_t size, uint32_t side, RgbaImage* image, std::string* error);
