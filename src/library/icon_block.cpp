/*
 * Sizes a bitmap image block from its BITMAPINFOHEADER alone: the depth gives the colour table
 * length, RowStride gives the padded colour and mask rows, and their sum with the header is the
 * block length that callers check against the bytes they hold.
 */
#include "library/icon_block.h"

#include "package/byte_order.h"

namespace {
struct DepthRule {
  int32_t bitCount;
  int32_t tableEntries;
};

// The table length follows the depth alone; biClrUsed is never consulted.
constexpr DepthRule kDepths[] = {{1, 2}, {4, 16}, {8, 256}, {24, 0}, {32, 0}};

// Bits per row rounded up to whole 32-bit words, in bytes: 48 pixels at 4 bits take 24 bytes, and
// the 1-bit mask takes 8.
constexpr uint64_t RowStride(uint64_t bitsPerPixel, uint64_t width) { return 4 * ((bitsPerPixel * width + 31) / 32); }
}  // namespace

int32_t ColourTableEntries(int32_t bitCount) {
  for (const DepthRule& rule : kDepths)
    if (rule.bitCount == bitCount) return rule.tableEntries;
  return -1;
}

IconBlockStatus MeasureIconBlock(const uint8_t* header, IconBlockLayout* layout) {
  if (ReadLe32(header) != kIconHeaderSize) return IconBlockStatus::NotBitmap;
  int32_t width = int32_t(ReadLe32(header + 4));
  int32_t storedHeight = int32_t(ReadLe32(header + 8));
  int32_t bitCount = ReadLe16(header + 14);
  int32_t tableEntries = ColourTableEntries(bitCount);
  if (tableEntries < 0) return IconBlockStatus::UnsupportedDepth;
  // Odd stored heights round down: 97 gives 48, and 1 gives 0, which passes.
  int32_t height = storedHeight / 2;
  if (width < 1 || width > kMaxIconSide || storedHeight < 0 || height > kMaxIconSide)
    return IconBlockStatus::OutOfRange;

  // With the sides bounded above this cannot pass 32 bits; the 64-bit sum keeps it so if the
  // bound ever moves.
  uint64_t colourStride = RowStride(uint64_t(bitCount), uint64_t(width));
  uint64_t maskStride = RowStride(1, uint64_t(width));
  // For a 48 x 48 image of 32 bits: 40 + 0 + (192 + 8) × 48 = 9640 bytes.
  uint64_t blockSize = kIconHeaderSize + 4 * uint64_t(tableEntries) + (colourStride + maskStride) * uint64_t(height);
  if (blockSize > UINT32_MAX) return IconBlockStatus::OutOfRange;
  *layout = IconBlockLayout{width,          height,
                            bitCount,       uint32_t(tableEntries),
                            uint32_t(colourStride), uint32_t(maskStride),
                            uint32_t(blockSize)};
  return IconBlockStatus::Ok;
}
