#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/rgba_image.h"

// Apple icon files: a big-endian "icns" header, then elements of four-character type, length and
// data. Old types (is32 with s8mk, icl8, ICN#, ...) and JPEG 2000 data are decoded by libicns;
// PNG data (ic07 to ic14, icp4 to icp6, whatever the type) by libpng; the ARGB elements ic04 and
// ic05, which libicns does not know, here.
enum class IcnsImageForm { Png, Libicns, Argb };

struct IcnsImageElement {
  uint32_t type;  // the four characters as a big-endian number
  uint32_t dataOffset;
  uint32_t dataSize;
  uint32_t width, height;
  uint32_t depth;  // colour bits: 32 for PNG, ARGB, JPEG 2000 and the 24-bit types with their 8-bit masks
  IcnsImageForm form;
};

// "ic08": a type as text.
std::string IcnsTypeName(uint32_t type);

// The elements that hold images (masks, table of contents, version and the like left out), in
// file order. False with *error set when the header or an element's length leaves the file.
bool ListIcnsImages(const uint8_t* icns, size_t size, std::vector<IcnsImageElement>* images, std::string* error);

// One element as RGBA, its mask applied. False with *error set when it does not decode.
bool DecodeIcnsImage(const uint8_t* icns, size_t size, const IcnsImageElement& element, RgbaImage* image,
                     std::string* error);
