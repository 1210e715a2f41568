/*
 * Checks MeasureIconBlock, which reads the 40-byte header of a bitmap-form icon image and either
 * fills an IconBlockLayout with its width, height, depth, row strides, colour table length and
 * total block size, or returns a status that refuses it. Every test builds a bare header with
 * Header and gives only that to the measure, so the sizes are worked out from the header alone. A
 * refusal leaves the layout untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "library/icon_block.h"
#include "unit/icon_block_builder.h"

namespace {
// Only the 40 header bytes are built; `size` rewrites the header-size field so that other header
// kinds can be imitated.
std::vector<uint8_t> Header(int32_t width, int32_t storedHeight, uint16_t bitCount, uint32_t size = 40) {
  std::vector<uint8_t> block = MakeIconBlock(width, storedHeight, bitCount, {}, {}, {});
  WriteLe32(&block[0], size);
  return block;
}
}  // namespace

// 16 x 32 at 4 bits, worked through: height 32 / 2 = 16; colour stride 4 * ((4 * 16 + 31) / 32) =
// 8; mask stride 4 * ((16 + 31) / 32) = 4; table 16 entries * 4 = 64 bytes. The block is 40 + 64 +
// 8 * 16 + 4 * 16 = 296.
TEST(IconBlock, SizesFollowDepthWidthAndHalfTheStoredHeight) {
  struct {
    int32_t width, storedHeight;
    uint16_t bitCount;
    int32_t height;
    uint32_t colourStride, maskStride, blockSize;
  } cases[] = {
      {16, 32, 4, 16, 8, 4, 296},     {32, 64, 4, 32, 16, 4, 744},       {16, 32, 8, 16, 16, 4, 1384},
      {48, 96, 8, 48, 48, 8, 3752},   {32, 64, 24, 32, 96, 4, 3240},     {48, 96, 32, 48, 192, 8, 9640},
      {48, 96, 1, 48, 8, 8, 48 + 16 * 48},  // 6 bytes of bits padded to 8, in both kinds of row
      {3, 6, 24, 3, 12, 4, 40 + 16 * 3},    // 9 bytes of colour padded to 12
      {32, 65, 32, 32, 128, 4, 40 + 132 * 32},  // a stored height of 65 gives 32 rows
      {16, 1, 4, 0, 8, 4, 40 + 64},             // stored heights 0 and 1: no rows at all
      {16, 0, 8, 0, 16, 4, 40 + 1024},
      {4096, 8192, 32, 4096, 16384, 512, 40 + 16896u * 4096},  // the largest side accepted
  };
  // Each case's block size is computed from the header fields only; no row data follows the
  // header.
  for (const auto& c : cases) {
    IconBlockLayout layout{};
    ASSERT_EQ(MeasureIconBlock(Header(c.width, c.storedHeight, c.bitCount).data(), &layout), IconBlockStatus::Ok)
        << c.width << "x" << c.storedHeight << "@" << c.bitCount;
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.bitCount, c.bitCount);
    EXPECT_EQ(layout.colourStride, c.colourStride) << c.width << "@" << c.bitCount;
    EXPECT_EQ(layout.maskStride, c.maskStride) << c.width;
    EXPECT_EQ(layout.blockSize, c.blockSize) << c.width << "x" << c.storedHeight << "@" << c.bitCount;
  }
}

// The table always holds 2^bitCount entries at 8 bits or fewer, and none above that; the
// colours-used field set to 3 changes nothing.
TEST(IconBlock, ColourTableLengthIgnoresColoursUsed) {
  struct {
    uint16_t bitCount;
    uint32_t entries;
  } cases[] = {{1, 2}, {4, 16}, {8, 256}, {24, 0}, {32, 0}};
  for (const auto& c : cases) {
    std::vector<uint8_t> header = Header(8, 16, c.bitCount);
    WriteLe32(&header[32], 3);  // biClrUsed
    IconBlockLayout layout{};
    ASSERT_EQ(MeasureIconBlock(header.data(), &layout), IconBlockStatus::Ok);
    EXPECT_EQ(layout.tableEntries, c.entries) << c.bitCount;
  }
}

// A header is refused when it is not the 40-byte kind, when its depth is not 1, 4, 8, 24 or 32, or
// when its width or half stored height is below 1 or above 4096. Negative stored heights (top-down
// rows) are refused as well.
TEST(IconBlock, RefusesHeadersItCannotSizeSafely) {
  // The PNG signature is padded with zeros to 40 bytes so the measure has a whole header to read.
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  png.resize(40, 0);
  struct {
    const char* what;
    std::vector<uint8_t> header;
    IconBlockStatus expected;
  } cases[] = {
      {"PNG signature", png, IconBlockStatus::NotBitmap},
      {"BITMAPV5HEADER", Header(16, 32, 32, 124), IconBlockStatus::NotBitmap},
      {"BITMAPCOREHEADER", Header(16, 32, 32, 12), IconBlockStatus::NotBitmap},
      {"16 bits", Header(16, 32, 16), IconBlockStatus::UnsupportedDepth},
      {"2 bits", Header(16, 32, 2), IconBlockStatus::UnsupportedDepth},
      {"0 bits", Header(16, 32, 0), IconBlockStatus::UnsupportedDepth},
      {"65535 bits", Header(16, 32, 65535), IconBlockStatus::UnsupportedDepth},
      {"width 0", Header(0, 32, 32), IconBlockStatus::OutOfRange},
      {"width -16", Header(-16, 32, 32), IconBlockStatus::OutOfRange},
      {"width -2^31", Header(INT32_MIN, 32, 1), IconBlockStatus::OutOfRange},
      {"stored height -32 (top-down)", Header(16, -32, 32), IconBlockStatus::OutOfRange},
      {"stored height -1", Header(16, -1, 32), IconBlockStatus::OutOfRange},
      {"2^30 x 2^30-1", Header(1 << 30, 0x7FFFFFFE, 32), IconBlockStatus::OutOfRange},
      {"2^30 x 2^30 (stored height wraps)", Header(1 << 30, INT32_MIN, 32), IconBlockStatus::OutOfRange},
      {"2^30 wide", Header(1 << 30, 32, 32), IconBlockStatus::OutOfRange},
      {"2^30 high", Header(16, 1 << 30, 1), IconBlockStatus::OutOfRange},
      {"width 4097", Header(4097, 32, 1), IconBlockStatus::OutOfRange},
      {"height 4097", Header(16, 8194, 1), IconBlockStatus::OutOfRange},
  };
  for (const auto& c : cases) {
    IconBlockLayout layout{};
    // 77 is a sentinel: after any refusal it must still be there.
    layout.width = 77;
    EXPECT_EQ(MeasureIconBlock(c.header.data(), &layout), c.expected) << c.what;
    EXPECT_EQ(layout.width, 77) << c.what << ": the layout is left alone";
  }
}
