#include "library/composite_icon_pixels.h"

#include <cstring>

#include "library/blend_alpha_pixels.h"

namespace {
// Pixels are handled as 32-bit words built from their bytes with memcpy, so the byte order in
// memory stays blue, green, red, alpha on any host.
uint32_t PixelWord(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha) {
  const uint8_t bytes[4] = {blue, green, red, alpha};
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

struct MaskedRow {
  const uint8_t* colour;
  const uint8_t* mask;
  const uint32_t* palette;  // opaque pixel words, indexed by the stored index
};

// What a set mask bit shows: the window through black, black over any other colour (the ICO
// format would combine that colour with the background by exclusive or; a flat preview cannot).
struct MaskWords {
  uint32_t colourBits;  // blue, green and red bytes all ones
  uint32_t window;
  uint32_t black;
};

// Indexed depths: pixel x sits in byte x × Bits / 8, the leftmost pixel in the high bits.
template <int Bits>
uint32_t FetchIndexed(const MaskedRow& row, int32_t x) {
  constexpr int kPerByte = 8 / Bits;
  constexpr unsigned kIndexMask = (1u << Bits) - 1;
  unsigned shift = unsigned(8 - Bits - Bits * (x % kPerByte));
  return row.palette[(row.colour[x / kPerByte] >> shift) & kIndexMask];
}

uint32_t FetchTrueColour(const MaskedRow& row, int32_t x) {
  const uint8_t* in = row.colour + 3 * x;
  return PixelWord(in[0], in[1], in[2], 255);
}

template <uint32_t (*Fetch)(const MaskedRow&, int32_t)>
void CompositeMaskedRow(const MaskedRow& row, int32_t width, const MaskWords& words, uint8_t* out) {
  for (int32_t start = 0; start < width; start += 8) {
    const int32_t end = start + 8 < width ? start + 8 : width;
    const uint32_t maskBits = row.mask[start >> 3];
    for (int32_t x = start; x < end; ++x) {
      uint32_t pixel = Fetch(row, x);
      // Most of an icon is unmasked or wholly masked, so whole mask bytes of 0 skip the test.
      if (maskBits) {
        uint32_t set = 0u - ((maskBits >> (7 - (x - start))) & 1u);
        uint32_t shown = (pixel & words.colourBits) ? words.black : words.window;
        pixel = (pixel & ~set) | (shown & set);
      }
      std::memcpy(out + 4 * x, &pixel, 4);
    }
  }
}

using MaskedRowFunction = void (*)(const MaskedRow&, int32_t, const MaskWords&, uint8_t*);

struct MaskedDepth {
  int32_t bitCount;
  MaskedRowFunction row;
  bool tableIgnored;  // 1 bit: white and black whatever the colour table holds
};

constexpr MaskedDepth kMaskedDepths[] = {
    {1, CompositeMaskedRow<FetchIndexed<1>>, true},
    {4, CompositeMaskedRow<FetchIndexed<4>>, false},
    {8, CompositeMaskedRow<FetchIndexed<8>>, false},
    {24, CompositeMaskedRow<FetchTrueColour>, false},
};

const MaskedDepth* FindMaskedDepth(int32_t bitCount) {
  for (const MaskedDepth& depth : kMaskedDepths)
    if (depth.bitCount == bitCount) return &depth;
  return nullptr;
}

void CompositeMaskedRows(const MaskedDepth& depth, const IconBlockLayout& layout, const uint8_t* table,
                         const uint8_t* colourRows, const uint8_t* maskRows, WindowColour window, uint8_t* pixels) {
  uint32_t palette[256] = {};
  if (depth.tableIgnored) {
    palette[0] = PixelWord(0, 0, 0, 255);
    palette[1] = PixelWord(255, 255, 255, 255);
  } else {
    for (uint32_t i = 0; i < layout.tableEntries; ++i)
      palette[i] = PixelWord(table[4 * i], table[4 * i + 1], table[4 * i + 2], 255);
  }
  const MaskWords words{PixelWord(255, 255, 255, 0), PixelWord(window.blue, window.green, window.red, 255),
                        PixelWord(0, 0, 0, 255)};
  const uint64_t outStride = uint64_t(layout.width) * kPreviewPixelBytes;
  for (int32_t r = 0; r < layout.height; ++r) {
    MaskedRow row{colourRows + uint64_t(r) * layout.colourStride, maskRows + uint64_t(r) * layout.maskStride, palette};
    depth.row(row, layout.width, words, pixels + uint64_t(r) * outStride);
  }
}
}  // namespace

uint64_t CompositePixelBytes(const IconBlockLayout& layout) {
  if (layout.width <= 0 || layout.height <= 0) return 0;
  return uint64_t(layout.width) * uint64_t(layout.height) * kPreviewPixelBytes;
}

bool CompositeIconPixels(const uint8_t* block, uint32_t blockSize, WindowColour window, uint8_t* pixels,
                         uint64_t pixelsSize) {
  IconBlockLayout layout{};
  if (!block || blockSize < kIconHeaderSize || MeasureIconBlock(block, &layout) != IconBlockStatus::Ok) return false;
  if (blockSize < layout.blockSize || pixelsSize < CompositePixelBytes(layout)) return false;
  const uint8_t* table = block + kIconHeaderSize;
  const uint8_t* colourRows = table + 4 * layout.tableEntries;
  const uint8_t* maskRows = colourRows + uint64_t(layout.colourStride) * uint64_t(layout.height);

  if (const MaskedDepth* depth = FindMaskedDepth(layout.bitCount)) {
    CompositeMaskedRows(*depth, layout, table, colourRows, maskRows, window, pixels);
    return true;
  }
  // 32 bits: the mask rows are never read, the alpha byte alone decides. Rows of 4-byte pixels
  // need no padding, so the colour rows and the buffer are both one run of width × height pixels.
  BlendAlphaPixels(colourRows, uint32_t(layout.width) * uint32_t(layout.height), window, pixels);
  return true;
}
