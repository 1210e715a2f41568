#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "package/byte_order.h"

// Builds image blocks and ICO files byte by byte for the library tests.
struct TestPixel {
  uint8_t blue, green, red, alpha;
};

// A bitmap-form image block: header, colour table, colour rows, mask rows. `colourRows` and
// `maskRows` are stored rows (row 0 is the bottom of the picture) already padded to 4 bytes.
inline std::vector<uint8_t> MakeIconBlock(int32_t width, int32_t storedHeight, uint16_t bitCount,
                                          const std::vector<uint8_t>& table, const std::vector<uint8_t>& colourRows,
                                          const std::vector<uint8_t>& maskRows) {
  std::vector<uint8_t> block(40 + table.size() + colourRows.size() + maskRows.size(), 0);
  WriteLe32(&block[0], 40);
  WriteLe32(&block[4], uint32_t(width));
  WriteLe32(&block[8], uint32_t(storedHeight));
  block[12] = 1;
  block[14] = uint8_t(bitCount);
  block[15] = uint8_t(bitCount >> 8);
  auto at = block.begin() + 40;
  at = std::copy(table.begin(), table.end(), at);
  at = std::copy(colourRows.begin(), colourRows.end(), at);
  std::copy(maskRows.begin(), maskRows.end(), at);
  return block;
}

inline uint32_t StrideOf(uint32_t bits, uint32_t width) { return 4 * ((bits * width + 31) / 32); }

// A bitmap-form image of side × side at `bitCount`, with a colour table at 8 bits or fewer and a
// clear mask; its table and its colour rows each count up from `seed`, so that blocks of other
// seeds can be told apart.
inline std::vector<uint8_t> SquareBlock(int32_t side, uint16_t bitCount, uint8_t seed = 0) {
  auto counting = [seed](size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i);
    return bytes;
  };
  uint32_t table = bitCount <= 8 ? 4u << bitCount : 0;
  return MakeIconBlock(side, 2 * side, bitCount, counting(table), counting(StrideOf(bitCount, side) * side),
                       std::vector<uint8_t>(StrideOf(1, side) * side, 0));
}

// A PNG-form image block: the PNG signature and an IHDR chunk stating side × side, then filler.
inline std::vector<uint8_t> PngForm(int32_t side) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int field = 0; field < 2; ++field)
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(uint32_t(side) >> shift));
  png.resize(400, 0x55);
  return png;
}

// A 32-bit image of `width` × `height` from top-down-agnostic stored rows of pixels, mask zero.
inline std::vector<uint8_t> MakeAlphaBlock(int32_t width, int32_t height, const std::vector<TestPixel>& stored) {
  std::vector<uint8_t> colour;
  for (const TestPixel& p : stored) colour.insert(colour.end(), {p.blue, p.green, p.red, p.alpha});
  return MakeIconBlock(width, 2 * height, 32, {}, colour, std::vector<uint8_t>(StrideOf(1, width) * height, 0));
}

// An ICO file: ICONDIR, one record per block (only dwImageOffset is filled in), then the blocks.
inline std::vector<uint8_t> MakeIcoFile(const std::vector<std::vector<uint8_t>>& blocks) {
  std::vector<uint8_t> ico(6 + 16 * blocks.size(), 0);
  ico[2] = 1;
  ico[4] = uint8_t(blocks.size());
  ico[5] = uint8_t(blocks.size() >> 8);
  for (size_t i = 0; i < blocks.size(); ++i) {
    WriteLe32(&ico[6 + 16 * i + 8], uint32_t(blocks[i].size()));
    WriteLe32(&ico[6 + 16 * i + 12], uint32_t(ico.size()));
    ico.insert(ico.end(), blocks[i].begin(), blocks[i].end());
  }
  return ico;
}
