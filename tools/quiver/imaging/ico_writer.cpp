#include "imaging/ico_writer.h"

#include <cstddef>

#include "library/ico_directory.h"
#include "package/byte_order.h"

namespace {
constexpr uint32_t kInfoHeaderSize = 40;

void PutLe16(uint8_t* p, uint16_t value) {
  p[0] = uint8_t(value);
  p[1] = uint8_t(value >> 8);
}

uint32_t MaskStride(uint32_t width) { return (width + 31) / 32 * 4; }

uint32_t ImageBlockSize(const RgbaImage& image) {
  return kInfoHeaderSize + image.width * image.height * 4 + MaskStride(image.width) * image.height;
}

void WriteImageBlock(const RgbaImage& image, uint8_t* block) {
  WriteLe32(block, kInfoHeaderSize);
  WriteLe32(block + 4, image.width);
  WriteLe32(block + 8, image.height * 2);  // colour rows and mask rows
  PutLe16(block + 12, 1);
  PutLe16(block + 14, 32);
  WriteLe32(block + 20, image.width * image.height * 4 + MaskStride(image.width) * image.height);
  uint8_t* colour = block + kInfoHeaderSize;
  uint8_t* mask = colour + image.width * image.height * 4;
  for (uint32_t row = 0; row < image.height; ++row) {
    const uint8_t* in = &image.pixels[size_t(image.height - 1 - row) * image.width * 4];
    uint8_t* out = colour + size_t(row) * image.width * 4;
    uint8_t* maskRow = mask + size_t(row) * MaskStride(image.width);
    for (uint32_t x = 0; x < image.width; ++x, in += 4, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = in[3];
      if (in[3] == 0) maskRow[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
  }
}
}  // namespace

std::vector<uint8_t> WriteBmpIco(const std::vector<RgbaImage>& images) {
  uint32_t offset = kIconDirSize + kIconDirEntrySize * uint32_t(images.size());
  uint32_t total = offset;
  for (const RgbaImage& image : images) total += ImageBlockSize(image);
  std::vector<uint8_t> ico(total, 0);
  PutLe16(&ico[2], 1);  // icon
  PutLe16(&ico[4], uint16_t(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const RgbaImage& image = images[i];
    uint8_t* entry = &ico[kIconDirSize + kIconDirEntrySize * i];
    entry[0] = uint8_t(image.width);  // 256 is written as 0
    entry[1] = uint8_t(image.height);
    PutLe16(entry + 4, 1);
    PutLe16(entry + 6, 32);
    WriteLe32(entry + 8, ImageBlockSize(image));
    WriteLe32(entry + 12, offset);
    WriteImageBlock(image, &ico[offset]);
    offset += ImageBlockSize(image);
  }
  return ico;
}
