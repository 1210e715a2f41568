#include "imaging/ico_images.h"

#include <map>

#include "imaging/png_decode.h"
#include "inspect/ico_check.h"
#include "library/ico_directory.h"
#include "library/icon_block.h"
#include "package/byte_order.h"

namespace {
bool MaskBit(const uint8_t* maskRow, uint32_t x) { return maskRow[x / 8] & (0x80 >> (x % 8)); }

// Colour of pixel x of a stored row as (red, green, blue, alpha) for the depths the installer draws.
void ColourAt(const IconBlockLayout& layout, const uint8_t* table, const uint8_t* row, uint32_t x, uint8_t* out) {
  uint32_t index = 0;
  switch (layout.bitCount) {
    case 32: out[0] = row[4 * x + 2], out[1] = row[4 * x + 1], out[2] = row[4 * x], out[3] = row[4 * x + 3]; return;
    case 24: out[0] = row[3 * x + 2], out[1] = row[3 * x + 1], out[2] = row[3 * x], out[3] = 255; return;
    case 8: index = row[x]; break;
    case 4: index = (x % 2 ? row[x / 2] : row[x / 2] >> 4) & 0x0F; break;
    default: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
  }
  out[0] = table[4 * index + 2], out[1] = table[4 * index + 1], out[2] = table[4 * index], out[3] = 255;
}

RgbaImage DecodeBlock(const uint8_t* block, const IconBlockLayout& layout) {
  uint32_t side = uint32_t(layout.width);
  RgbaImage image{side, uint32_t(layout.height), std::vector<uint8_t>(size_t(side) * uint32_t(layout.height) * 4)};
  const uint8_t* table = block + kIconHeaderSize;
  const uint8_t* colour = table + 4 * layout.tableEntries;
  const uint8_t* mask = colour + size_t(layout.colourStride) * image.height;
  bool anyAlpha = false;
  for (uint32_t row = 0; row < image.height; ++row) {
    uint8_t* out = &image.pixels[size_t(image.height - 1 - row) * side * 4];
    for (uint32_t x = 0; x < side; ++x, out += 4) {
      ColourAt(layout, table, colour + size_t(row) * layout.colourStride, x, out);
      anyAlpha |= out[3] != 0;
    }
  }
  if (layout.bitCount == 32 && anyAlpha) return image;
  for (uint32_t row = 0; row < image.height; ++row) {
    uint8_t* out = &image.pixels[size_t(image.height - 1 - row) * side * 4];
    for (uint32_t x = 0; x < side; ++x, out += 4) {
      bool transparent = MaskBit(mask + size_t(row) * layout.maskStride, x);
      out[3] = transparent ? 0 : 255;
      if (transparent) out[0] = out[1] = out[2] = 0;
    }
  }
  return image;
}
}  // namespace

bool DecodeIcoImages(const std::vector<uint8_t>& ico, std::vector<RgbaImage>* images, std::string* error) {
  IcoCheck check{};
  if (ico.size() > UINT32_MAX || !CheckIcoFile(ico.data(), uint32_t(ico.size()), &check, error)) return false;
  struct Found {
    uint32_t depth;
    RgbaImage image;
  };
  std::map<uint32_t, Found> bySide;
  for (uint32_t i = 0; i < check.images; ++i) {
    const uint8_t* record = &ico[kIconDirSize + i * kIconDirEntrySize];
    uint32_t length = ReadLe32(record + kImageLengthField), offset = ReadLe32(record + kImageOffsetField);
    const uint8_t* data = &ico[offset];
    std::string name = "image " + std::to_string(i + 1) + " of " + std::to_string(check.images);
    RgbaImage image;
    uint32_t depth = 32;
    IconBlockLayout layout{};
    if (HasPngSignature(data, length)) {
      std::string why;
      if (!DecodePngRgba(data, length, &image, &why)) {
        *error = name + ": " + why;
        return false;
      }
    } else if (length >= kIconHeaderSize && MeasureIconBlock(data, &layout) == IconBlockStatus::Ok) {
      image = DecodeBlock(data, layout);
      depth = uint32_t(layout.bitCount);
    } else {
      continue;
    }
    if (image.width != image.height) {
      *error = name + " is " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels, not square";
      return false;
    }
    auto found = bySide.find(image.width);
    if (found == bySide.end() || depth > found->second.depth) bySide[image.width] = Found{depth, std::move(image)};
  }
  images->clear();
  for (auto& side : bySide) images->push_back(std::move(side.second.image));
  return true;
}
