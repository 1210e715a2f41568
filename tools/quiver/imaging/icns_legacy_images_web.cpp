#include "imaging/icns_legacy_images.h"

#include <vector>

#include "imaging/icns_planes.h"
#include "package/byte_order.h"

namespace {
// The 24-bit types, each with the 8-bit mask type that gives its alpha. Their data is the red,
// then green, then blue plane, each run-length coded (it32 after four zero bytes) or stored
// plainly when the element is exactly three planes long.
struct RunLengthType {
  uint32_t type;
  uint32_t mask;
  uint32_t side;
  uint32_t skip;  // bytes before the planes
};
constexpr RunLengthType kRunLengthTypes[] = {
    {0x69733332, 0x73386D6B, 16, 0},   // is32, s8mk
    {0x696C3332, 0x6C386D6B, 32, 0},   // il32, l8mk
    {0x69683332, 0x68386D6B, 48, 0},   // ih32, h8mk
    {0x69743332, 0x74386D6B, 128, 4},  // it32, t8mk
};

// Every image type libicns knows, with its size and depth as libicns gives them, so that the
// page lists the same images as the tool (and so counts and chooses alike). Only the run-length
// types above decode here: JPEG 2000 data and the indexed types of the oldest systems do not.
struct ImageType {
  uint32_t type;
  uint32_t width, height, depth;
};
constexpr uint32_t Tag(const char (&name)[5]) {
  return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
         uint8_t(name[3]);
}
constexpr ImageType kImageTypes[] = {
    {Tag("ic07"), 128, 128, 32},  {Tag("ic08"), 256, 256, 32},  {Tag("ic09"), 512, 512, 32},
    {Tag("ic10"), 1024, 1024, 32}, {Tag("ic11"), 32, 32, 32},   {Tag("ic12"), 64, 64, 32},
    {Tag("ic13"), 256, 256, 32},  {Tag("ic14"), 512, 512, 32},  {Tag("icp4"), 16, 16, 32},
    {Tag("icp5"), 32, 32, 32},    {Tag("icp6"), 64, 64, 32},    {Tag("it32"), 128, 128, 32},
    {Tag("ih32"), 48, 48, 32},    {Tag("il32"), 32, 32, 32},    {Tag("is32"), 16, 16, 32},
    {Tag("icm8"), 16, 12, 8},     {Tag("icm4"), 16, 12, 4},     {Tag("icm#"), 16, 12, 1},
    {Tag("ics8"), 16, 16, 8},     {Tag("ics4"), 16, 16, 4},     {Tag("ics#"), 16, 16, 1},
    {Tag("icl8"), 32, 32, 8},     {Tag("icl4"), 32, 32, 4},     {Tag("ICN#"), 32, 32, 1},
    {Tag("ich8"), 48, 48, 8},     {Tag("ich4"), 48, 48, 4},     {Tag("ich#"), 48, 48, 1},
};

const RunLengthType* FindType(uint32_t type) {
  for (const RunLengthType& row : kRunLengthTypes)
    if (row.type == type) return &row;
  return nullptr;
}

// The mask element of `type` in the family, if any: its data and length.
const uint8_t* FindMask(const uint8_t* icns, size_t size, uint32_t type, uint32_t* length) {
  for (size_t at = 8; at + 8 <= size;) {
    uint32_t elementLength = ReadBe32(icns + at + 4);
    if (elementLength < 8 || elementLength > size - at) return nullptr;
    if (ReadBe32(icns + at) == type) {
      *length = elementLength - 8;
      return icns + at + 8;
    }
    at += elementLength;
  }
  return nullptr;
}
}  // namespace

bool LegacyIcnsImageType(uint32_t type, uint32_t* width, uint32_t* height, uint32_t* depth) {
  for (const ImageType& row : kImageTypes)
    if (row.type == type) {
      *width = row.width;
      *height = row.height;
      *depth = row.depth;
      return true;
    }
  return false;
}

bool DecodeLegacyIcnsImage(const uint8_t* icns, size_t size, const IcnsImageElement& element, RgbaImage* image,
                           std::string* why) {
  const RunLengthType* row = FindType(element.type);
  if (!row || element.dataOffset > size || element.dataSize > size - element.dataOffset) {
    *why = "the page cannot decode this image type";
    return false;
  }
  uint32_t pixels = row->side * row->side;
  std::vector<uint8_t> rgba(size_t(pixels) * 4, 255);
  const uint8_t* data = icns + element.dataOffset;
  size_t dataSize = element.dataSize;
  if (dataSize == size_t(pixels) * 3) {
    for (uint32_t i = 0; i < pixels; ++i)
      for (int channel = 0; channel < 3; ++channel) rgba[size_t(i) * 4 + channel] = data[size_t(channel) * pixels + i];
  } else {
    size_t at = row->skip;
    std::string ignored;
    bool unpacked = dataSize >= row->skip;
    for (size_t channel = 0; unpacked && channel < 3; ++channel)
      unpacked = UnpackIcnsPlane(data, dataSize, &at, pixels, &rgba[channel], "its planes", &ignored);
    if (!unpacked) {
      *why = "its run-length data does not fill the image";
      return false;
    }
  }
  uint32_t maskLength = 0;
  const uint8_t* mask = FindMask(icns, size, row->mask, &maskLength);
  if (mask && maskLength >= pixels)
    for (uint32_t i = 0; i < pixels; ++i) rgba[size_t(i) * 4 + 3] = mask[i];
  image->width = image->height = row->side;
  image->pixels = std::move(rgba);
  return true;
}
