/*
 * Decodes every image of an ICO file into straight RGBA and keeps one image per side. PNG-form
 * entries go through libpng, and BMP-form entries go through DecodeBlock and ColourAt. The loop
 * indexes the file by directory offsets with no bounds check of its own, so CheckIcoFile must
 * accept the file first. Candidates are gathered in a map keyed by side, so the result comes out
 * smallest side first.
 */
#include "imaging/ico_images.h"

#include <map>

#include "imaging/png_decode.h"
#include "inspect/ico_check.h"
#include "library/ico_directory.h"
#include "library/icon_block.h"
#include "package/byte_order.h"

namespace {
// Bit 7 of each mask byte is the leftmost pixel. Pixel 10 reads byte 1 with mask 0x20.
bool MaskBit(const uint8_t* maskRow, uint32_t x) { return maskRow[x / 8] & (0x80 >> (x % 8)); }

// Colour of pixel x of a stored row as (red, green, blue, alpha) for the depths the installer draws.
void ColourAt(const IconBlockLayout& layout, const uint8_t* table, const uint8_t* row, uint32_t x, uint8_t* out) {
  uint32_t index = 0;
  switch (layout.bitCount) {
    // BMP rows store blue, green, red and then alpha, and these are swapped into RGBA order.
    case 32: out[0] = row[4 * x + 2], out[1] = row[4 * x + 1], out[2] = row[4 * x], out[3] = row[4 * x + 3]; return;
    case 24: out[0] = row[3 * x + 2], out[1] = row[3 * x + 1], out[2] = row[3 * x], out[3] = 255; return;
    case 8: index = row[x]; break;
    // The high nibble holds the even pixel. Pixel 3 is the low nibble of row[1], and pixel 2 is
    // its high nibble.
    case 4: index = (x % 2 ? row[x / 2] : row[x / 2] >> 4) & 0x0F; break;
    // Any other depth is read as one bit a pixel, most significant bit first.
    default: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
  }
  out[0] = table[4 * index + 2], out[1] = table[4 * index + 1], out[2] = table[4 * index], out[3] = 255;
}

RgbaImage DecodeBlock(const uint8_t* block, const IconBlockLayout& layout) {
  uint32_t side = uint32_t(layout.width);
  RgbaImage image{side, uint32_t(layout.height), std::vector<uint8_t>(size_t(side) * uint32_t(layout.height) * 4)};
  const uint8_t* table = block + kIconHeaderSize;
  const uint8_t* colour = table + 4 * layout.tableEntries;
  // The AND mask follows the colour rows, colourStride times the height further on.
  const uint8_t* mask = colour + size_t(layout.colourStride) * image.height;
  bool anyAlpha = false;
  for (uint32_t row = 0; row < image.height; ++row) {
    // BMP rows are stored bottom-up, so stored row 0 becomes the last output row.
    uint8_t* out = &image.pixels[size_t(image.height - 1 - row) * side * 4];
    for (uint32_t x = 0; x < side; ++x, out += 4) {
      ColourAt(layout, table, colour + size_t(row) * layout.colourStride, x, out);
      // The 1 to 24 bit paths always set alpha to 255. The flag only matters together with the
      // 32-bit test below.
      anyAlpha |= out[3] != 0;
    }
  }
  // A 32-bit image with any nonzero alpha keeps its own alpha and ignores the mask. Every other
  // image takes its transparency from the mask.
  if (layout.bitCount == 32 && anyAlpha) return image;
  for (uint32_t row = 0; row < image.height; ++row) {
    uint8_t* out = &image.pixels[size_t(image.height - 1 - row) * side * 4];
    for (uint32_t x = 0; x < side; ++x, out += 4) {
      bool transparent = MaskBit(mask + size_t(row) * layout.maskStride, x);
      out[3] = transparent ? 0 : 255;
      // Masked pixels are cleared to transparent black so that no leftover colour survives under
      // zero alpha.
      if (transparent) out[0] = out[1] = out[2] = 0;
    }
  }
  return image;
}
}  // namespace

std::string LeftOutImage(uint32_t index, uint32_t images, uint32_t width, uint32_t height, const std::string& reason) {
  return "image " + std::to_string(index) + " of " + std::to_string(images) + ", " + std::to_string(width) + " x " +
         std::to_string(height) + " pixels: " + reason;
}

bool DecodeIcoImages(const std::vector<uint8_t>& ico, uint32_t largestSide, std::vector<RgbaImage>* images,
                     std::vector<std::string>* leftOut, std::string* error) {
  IcoCheck check{};
  if (ico.size() > UINT32_MAX || !CheckIcoFile(ico.data(), uint32_t(ico.size()), &check, error)) return false;
  struct Found {
    uint32_t depth;
    RgbaImage image;
  };
  std::map<uint32_t, Found> bySide;
  leftOut->clear();
  for (uint32_t i = 0; i < check.images; ++i) {
    const uint8_t* record = &ico[kIconDirSize + i * kIconDirEntrySize];
    uint32_t length = ReadLe32(record + kImageLengthField), offset = ReadLe32(record + kImageOffsetField);
    const uint8_t* data = &ico[offset];
    // The directory's size until the image states its own.
    uint32_t width = record[0] ? record[0] : 256, height = record[1] ? record[1] : 256;
    auto leaveOut = [&](const std::string& reason) {
      leftOut->push_back(LeftOutImage(i + 1, check.images, width, height, reason));
    };
    RgbaImage image;
    uint32_t depth = 32;
    IconBlockLayout layout{};
    // The block is only measured when it is at least a header long. Shorter data falls through to
    // "neither a bitmap nor a PNG image".
    IconBlockStatus status = length >= kIconHeaderSize ? MeasureIconBlock(data, &layout) : IconBlockStatus::NotBitmap;
    if (HasPngSignature(data, length)) {
      std::string why;
      // The IHDR size replaces the directory's size, so a PNG that fails to decode is still named
      // by its own dimensions.
      ReadPngSize(data, length, &width, &height);
      if (!DecodePngRgba(data, length, &image, &why)) {
        leaveOut("its PNG data does not decode: " + why);
        continue;
      }
    } else if (status == IconBlockStatus::Ok) {
      image = DecodeBlock(data, layout);
      depth = uint32_t(layout.bitCount);
    } else if (status == IconBlockStatus::UnsupportedDepth) {
      // The BMP header's height counts colour rows and mask rows together, hence the halving.
      width = ReadLe32(data + 4), height = ReadLe32(data + 8) / 2;
      leaveOut(std::to_string(ReadLe16(data + 14)) + " bits a pixel, a depth without defined colours");
      continue;
    } else {
      leaveOut("neither a bitmap nor a PNG image");
      continue;
    }
    // From here on, messages use the decoded size.
    width = image.width, height = image.height;
    if (image.width != image.height) {
      leaveOut("not square");
      continue;
    }
    if (image.width > largestSide) {
      leaveOut("above " + std::to_string(largestSide) + ", the largest an ICO image can be");
      continue;
    }
    auto found = bySide.find(image.width);
    // An image is replaced only by a strictly deeper one, so among equal depths the first one
    // wins. PNG-form images enter at depth 32.
    if (found == bySide.end() || depth > found->second.depth) bySide[image.width] = Found{depth, std::move(image)};
  }
  images->clear();
  // std::map iterates in ascending key order, so images come out smallest side first.
  for (auto& side : bySide) images->push_back(std::move(side.second.image));
  return true;
}
