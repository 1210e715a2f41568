/*
 * Builds ICO files in memory. Directory lays out the header with zeroed records, then each image
 * is appended after it and its record filled with the length and offset where it landed.
 * WriteBmpIco writes every image in BMP form in the given order. WriteIconFile first checks the
 * set, orders it largest first and switches to PNG form above kLargestBmpSide.
 */
#include "imaging/ico_writer.h"

#include <algorithm>
#include <cstddef>

#include "io/fail.h"
#include "library/ico_directory.h"
#include "imaging/png_file.h"
#include "package/byte_order.h"

namespace {
constexpr uint32_t kInfoHeaderSize = 40;
// The AND mask is what a reader without alpha draws through: a pixel shows when it is at least
// half opaque, so that soft shadows vanish there instead of turning into dark blots.
constexpr uint8_t kMaskAlphaBelow = 128;

// Mask rows are one bit a pixel, padded to whole 4-byte words. A width of 48 gives (48 + 31) / 32
// * 4 = 8 bytes.
uint32_t MaskStride(uint32_t width) { return (width + 31) / 32 * 4; }

uint32_t ImageBlockSize(const RgbaImage& image) {
  // For a 32 x 32 image this is 40 + 4096 + 4 * 32 = 4264 bytes.
  return kInfoHeaderSize + image.width * image.height * 4 + MaskStride(image.width) * image.height;
}

void WriteImageBlock(const RgbaImage& image, uint8_t* block) {
  WriteLe32(block, kInfoHeaderSize);
  WriteLe32(block + 4, image.width);
  WriteLe32(block + 8, image.height * 2);  // colour rows and mask rows
  WriteLe16(block + 12, 1);
  WriteLe16(block + 14, 32);
  // The image data size field: colour bytes plus mask bytes, matching ImageBlockSize less the
  // header.
  WriteLe32(block + 20, image.width * image.height * 4 + MaskStride(image.width) * image.height);
  uint8_t* colour = block + kInfoHeaderSize;
  // Mask bits are only ever ORed in. This relies on the block arriving zeroed, which
  // vector::resize provides for the newly added bytes.
  uint8_t* mask = colour + image.width * image.height * 4;
  for (uint32_t row = 0; row < image.height; ++row) {
    // Input is top row first and BMP is bottom-up, so output row 0 takes the last input row.
    const uint8_t* in = &image.pixels[size_t(image.height - 1 - row) * image.width * 4];
    uint8_t* out = colour + size_t(row) * image.width * 4;
    uint8_t* maskRow = mask + size_t(row) * MaskStride(image.width);
    for (uint32_t x = 0; x < image.width; ++x, in += 4, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = in[3];
      if (in[3] < kMaskAlphaBelow) maskRow[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
  }
}

// The directory record of one image: its side (256 written as 0), no palette, one plane, 32 bits
// (the pixels' depth, for a PNG-form image too), its length and where it starts.
void WriteDirectoryEntry(const RgbaImage& image, uint32_t length, uint32_t offset, uint8_t* entry) {
  // A side of 256 narrows to 0, the directory's way of stating 256.
  entry[0] = uint8_t(image.width);
  entry[1] = uint8_t(image.height);
  WriteLe16(entry + 4, 1);
  WriteLe16(entry + 6, 32);
  WriteLe32(entry + kImageLengthField, length);
  WriteLe32(entry + kImageOffsetField, offset);
}

std::vector<uint8_t> Directory(size_t count) {
  std::vector<uint8_t> ico(kIconDirSize + kIconDirEntrySize * count, 0);
  WriteLe16(&ico[2], 1);  // icon
  WriteLe16(&ico[4], uint16_t(count));
  return ico;
}
}  // namespace

std::vector<uint8_t> WriteBmpIco(const std::vector<RgbaImage>& images) {
  std::vector<uint8_t> ico = Directory(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // Each image starts where the file currently ends, right after the directory or the previous
    // image.
    uint32_t offset = uint32_t(ico.size());
    WriteDirectoryEntry(images[i], ImageBlockSize(images[i]), offset, &ico[kIconDirSize + kIconDirEntrySize * i]);
    ico.resize(offset + ImageBlockSize(images[i]));
    WriteImageBlock(images[i], &ico[offset]);
  }
  return ico;
}

bool WriteIconFile(const std::vector<RgbaImage>& images, std::vector<uint8_t>* ico, std::string* error) {
  std::vector<const RgbaImage*> order;
  for (const RgbaImage& image : images) {
    // A duplicate is detected by width alone, which is enough because only square images pass the
    // check below.
    bool taken = std::any_of(order.begin(), order.end(), [&](const RgbaImage* other) { return other->width == image.width; });
    if (image.width != image.height || image.width < 1 || image.width > kLargestIcoSide || taken) {
      return Fail(error, "an icon holds square images of 1 to 256 pixels, one of each side");
    }
    order.push_back(&image);
  }
  // stable_sort orders largest first and keeps the given order among equal widths, though
  // duplicates were already refused above.
  std::stable_sort(order.begin(), order.end(), [](const RgbaImage* a, const RgbaImage* b) { return a->width > b->width; });
  std::vector<uint8_t> out = Directory(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const RgbaImage& image = *order[i];
    uint32_t offset = uint32_t(out.size());
    std::vector<uint8_t> png;
    if (image.width > kLargestBmpSide) {
      if (!EncodeRgbaPng(image, &png, error)) return false;
      out.insert(out.end(), png.begin(), png.end());
    } else {
      out.resize(offset + ImageBlockSize(image));
      WriteImageBlock(image, &out[offset]);
    }
    // The length is measured after appending, so it is right for both the PNG form and the BMP
    // form.
    WriteDirectoryEntry(image, uint32_t(out.size()) - offset, offset, &out[kIconDirSize + kIconDirEntrySize * i]);
  }
  *ico = std::move(out);
  return true;
}
