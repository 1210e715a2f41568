/*
 * Decodes the 16 and 32 pixel ARGB elements of icns files into RGBA. IcnsArgbSide maps a type to
 * its side through a small table. DecodeIcnsArgb, given that side, accepts either the marked
 * run-length planes or exactly side x side x 4 raw bytes, reordering stored A, R, G, B into R, G,
 * B, A.
 */
#include "imaging/icns_argb.h"

#include "imaging/icns_planes.h"
#include "io/fail.h"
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
}  // namespace

uint32_t IcnsArgbSide(uint32_t type) {
  for (const ArgbType& row : kArgbTypes)
    if (row.type == type) return row.side;
  return 0;
}

bool DecodeIcnsArgb(const uint8_t* data, size_t size, uint32_t side, RgbaImage* image, std::string* error) {
  uint32_t pixels = side * side;
  RgbaImage decoded{side, side, std::vector<uint8_t>(size_t(pixels) * kChannels)};
  // The shared cursor at carries from plane to plane, so each plane must start where the previous
  // one's runs ended.
  if (size >= kMarkSize && ReadBe32(data) == kArgbMark) {
    size_t at = kMarkSize;
    for (uint32_t plane = 0; plane < kChannels; ++plane)
      if (!UnpackIcnsPlane(data, size, &at, pixels, &decoded.pixels[kPlaneToRgba[plane]], "its ARGB planes", error))
        return false;
  } else if (size == size_t(pixels) * kChannels) {
    // Raw form: for side 16 the data must be exactly 1024 bytes.
    for (uint32_t i = 0; i < pixels; ++i)
      for (uint32_t c = 0; c < kChannels; ++c) decoded.pixels[size_t(i) * kChannels + kPlaneToRgba[c]] = data[i * kChannels + c];
  } else {
    return Fail(error, "neither compressed ARGB planes (no \"ARGB\" mark) nor " + std::to_string(size_t(pixels) * kChannels) +
                       " bytes of pixels but " + std::to_string(size));
  }
  *image = std::move(decoded);
  return true;
}
