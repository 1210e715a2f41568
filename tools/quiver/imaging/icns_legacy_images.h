#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/icns_images.h"

// The icns element types that are not PNG data: the quiver tool reads them with libicns; the web
// page, which has no libicns, reads the 24-bit run-length types with their 8-bit masks.

// The size and colour depth of a type's image; false for masks and types that hold no image the
// reader can decode.
bool LegacyIcnsImageType(uint32_t type, uint32_t* width, uint32_t* height, uint32_t* depth);

// One element of such a type as RGBA, its mask applied. False with *why set when it does not decode.
bool DecodeLegacyIcnsImage(const uint8_t* icns, size_t size, const IcnsImageElement& element, RgbaImage* image,
                           std::string* why);
