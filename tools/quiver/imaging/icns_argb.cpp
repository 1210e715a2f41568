#include "imaging/icns_argb.h"

#include "package/byte_order.h"

namespace {
struct ArgbType {
  uint32_t type;
  uint32_t side;
};

constexpr ArgbType kArgbTypes[] = {
    {0x69633034, 16},  // "ic04"
    {0x69633035, 32},  // "ic05"
};

constexpr uint32_t kArgbMark = 0x41524742;  // "ARGB"
constexpr size_t kMarkSize = 4;
constexpr uint32_t kChannels = 4;
// RGBA's place for each stored plane, alpha first.
constexpr uint32_t kPlaneToRgba[kChannels] = {3, 0, 1, 2};
// A control byte below 0x80 is followed by that many plus one bytes as they are; from 0x80 it is
// followed by one byte repeated that many minus 125 times.
constexpr uint8_t kRunFlag = 0x80;
constexpr uint32_t kRunBias = 125;

// Unpacks one plane of `pixels` bytes from data[*at..size) into every fourth byte of rgba.
bool UnpackPlane(const uint8_t* data, size_t size, size_t* at, uint32_t pixels, uint8_t* rgba, std::string* error) {
  for (uint32_t filled = 0; filled < pixels;) {
    if (*at >= size) {
      *error = "its ARGB planes run short: " + std::to_string(filled) + " of " + std::to_string(pixels) + " pixels";
      return false;
    }
    uint8_t control = data[(*at)++];
    bool run = control >= kRunFlag;
    uint32_t count = run ? control - kRunBias : control + 1u;
    size_t bytes = run ? 1 : count;
    if (bytes > size - *at) {
      *error = "its ARGB planes run short: a run at byte " + std::to_string(*at - 1) + " leaves the element";
      return false;
    }
    if (count > pixels - filled) {
      *error = "its ARGB planes hold a run of " + std::to_string(count) + " at byte " + std::to_string(*at - 1) +
               " where " + std::to_string(pixels - filled) + " pixels of the plane remain";
      return false;
    }
    for (uint32_t i = 0; i < count; ++i) rgba[size_t(filled + i) * kChannels] = data[*at + (run ? 0 : i)];
    *at += bytes;
    filled += count;
  }
  return true;
}
}  // namespace

uint32_t IcnsArgbSide(uint32_t type) {
  for (const ArgbType& row : kArgbTypes)
    if (row.type == type) return row.side;
  return 0;
}

bool DecodeIcnsArgb(const uint8_t* data, size_t size, uint32_t side, RgbaImage* image, std::string* error) {
  uint32_t pixels = side * side;
  RgbaImage decoded{side, side, std::vector<uint8_t>(size_t(pixels) * kChannels)};
  if (size >= kMarkSize && ReadBe32(data) == kArgbMark) {
    size_t at = kMarkSize;
    for (uint32_t plane = 0; plane < kChannels; ++plane)
      if (!UnpackPlane(data, size, &at, pixels, &decoded.pixels[kPlaneToRgba[plane]], error)) return false;
  } else if (size == size_t(pixels) * kChannels) {
    for (uint32_t i = 0; i < pixels; ++i)
      for (uint32_t c = 0; c < kChannels; ++c) decoded.pixels[size_t(i) * kChannels + kPlaneToRgba[c]] = data[i * kChannels + c];
  } else {
    *error = "neither compressed ARGB planes (no \"ARGB\" mark) nor " + std::to_string(size_t(pixels) * kChannels) +
             " bytes of pixels but " + std::to_string(size);
    return false;
  }
  *image = std::move(decoded);
  return true;
}
