/*
 * Checks that CompositeIconPixels turns one stored icon image block into opaque blue, green, red,
 * alpha pixels over a window colour, and that BlendAlphaPixels matches an integer blend. Blocks
 * are built with MakeIconBlock or MakeAlphaBlock, measured with MeasureIconBlock to size the
 * output, composited, and then read back pixel by pixel. Formula is the reference every alpha
 * result is held to. OnePixel and the table-driven cases cover the mask rules at 1, 4, 8 and 24
 * bits, while 32-bit images blend by alpha and ignore the mask. Other cases pin row order, nibble
 * order and the refusal of short blocks and buffers.
 */
#include <gtest/gtest.h>

#include <random>

#include "library/blend_alpha_pixels.h"
#include "library/composite_icon_pixels.h"
#include "unit/icon_block_builder.h"

namespace {
constexpr WindowColour kWhite{255, 255, 255};
constexpr WindowColour kTeal{0x80, 0x70, 0x10};  // blue, green, red

// A channel triple in the order the output stores them, with == and << so EXPECT_EQ can compare it
// and print it on failure.
struct Bgr {
  uint8_t blue, green, red;
  bool operator==(const Bgr& other) const {
    return blue == other.blue && green == other.green && red == other.red;
  }
};
std::ostream& operator<<(std::ostream& out, const Bgr& c) {
  return out << "(" << int(c.blue) << "," << int(c.green) << "," << int(c.red) << ")";
}
constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kWhiteBgr{255, 255, 255};
constexpr Bgr AsBgr(WindowColour w) { return Bgr{w.blue, w.green, w.red}; }

// Sizes the output from the measured layout and prefills it with 0xEE so any byte left unwritten
// stands out. Failures here are non-fatal EXPECTs, so a bad block still returns the prefilled
// buffer for the caller's checks to report.
std::vector<uint8_t> Composite(const std::vector<uint8_t>& block, WindowColour window) {
  IconBlockLayout layout{};
  EXPECT_EQ(MeasureIconBlock(block.data(), &layout), IconBlockStatus::Ok);
  std::vector<uint8_t> pixels(CompositePixelBytes(layout), 0xEE);
  EXPECT_TRUE(CompositeIconPixels(block.data(), uint32_t(block.size()), window, pixels.data(), pixels.size()));
  return pixels;
}

// Output pixels are 4 bytes each (blue, green, red, alpha), with rows packed at width * 4 and no
// padding. Every composited pixel is opaque, so the alpha byte is checked on each read.
Bgr PixelAt(const std::vector<uint8_t>& pixels, int32_t width, int32_t x, int32_t row) {
  const uint8_t* p = &pixels[(size_t(row) * width + x) * 4];
  EXPECT_EQ(p[3], 255) << "alpha byte at " << x << "," << row;
  return Bgr{p[0], p[1], p[2]};
}

// The reference blend, truncating. Alpha 128 over white with colour 0 gives (0 + 127 * 255) / 255
// = 127. Alpha 64, colour 200 on white gives (12800 + 48705) / 255 = 241.
uint8_t Formula(uint32_t alpha, uint32_t colour, uint32_t window) {
  return uint8_t((alpha * colour + (255 - alpha) * window) / 255);
}

// A 1-row-high image of one pixel per depth, colour `index` (or the true colour), mask bit given.
std::vector<uint8_t> OnePixel(uint16_t bitCount, Bgr colour, bool maskSet) {
  std::vector<uint8_t> table, row(4, 0);
  switch (bitCount) {
    case 1:  // a table that would give red and blue if it were used
      table = {0, 0, 255, 0, 255, 0, 0, 0};
      // A set bit must show white and a clear bit black, whatever the table holds.
      row[0] = colour == kWhiteBgr ? 0x80 : 0x00;
      break;
    case 4:
    case 8:
      // 4 << bitCount bytes is 16 four-byte entries at 4 bits and 256 at 8. Entry 5 holds the
      // colour, and pixel 0 reads index 5 from the high nibble (0x50) or from the whole byte.
      table.assign(4u << bitCount, 0);
      table[4 * 5] = colour.blue;
      table[4 * 5 + 1] = colour.green;
      table[4 * 5 + 2] = colour.red;
      row[0] = bitCount == 4 ? 0x50 : 5;
      break;
    case 24:
      // Blue, green, red, then one pad byte to bring the row to 4 bytes.
      row = {colour.blue, colour.green, colour.red, 0};
      break;
  }
  // The header height counts colour and mask rows together, so 2 means one row. Mask rows are
  // padded to 4 bytes too, and mask byte 0x80 covers pixel 0.
  return MakeIconBlock(1, 2, bitCount, table, row, {uint8_t(maskSet ? 0x80 : 0), 0, 0, 0});
}
}  // namespace

TEST(CompositeIconPixels, WindowColourComesFromAColorRef) {
  constexpr WindowColour colour = WindowColourFromColorRef(0x00C09030);  // red 0x30, green 0x90, blue 0xC0
  EXPECT_EQ(colour.red, 0x30);
  EXPECT_EQ(colour.green, 0x90);
  EXPECT_EQ(colour.blue, 0xC0);
}

TEST(CompositeIconPixels, DivideBy255IsExactOverEveryBlendNumerator) {
  // 65025 is 255 * 255, the largest numerator the blend can make, since alpha * colour + (255 -
  // alpha) * window never exceeds it.
  for (uint32_t x = 0; x <= 65025; ++x) ASSERT_EQ(DivideBy255(x), x / 255) << x;
}

// Every alpha, colour and window byte: a 256 x 256 image holds each (alpha, colour) pair once,
// with the three channels carrying the colour three different ways, composited on all 256 windows.
TEST(CompositeIconPixels, AlphaBlendEqualsTheIntegerFormulaForEveryInput) {
  std::vector<TestPixel> stored;
  // Pixel i holds alpha i / 256 and colour i % 256. The three channels map the colour differently,
  // so a swapped channel cannot pass unnoticed.
  for (uint32_t alpha = 0; alpha < 256; ++alpha)
    for (uint32_t c = 0; c < 256; ++c) stored.push_back({uint8_t(c), uint8_t(255 - c), uint8_t(c ^ 0xA5), uint8_t(alpha)});
  std::vector<uint8_t> block = MakeAlphaBlock(256, 256, stored);
  std::vector<uint8_t> pixels(256 * 256 * 4);
  for (uint32_t w = 0; w < 256; ++w) {
    WindowColour window{uint8_t(w), uint8_t(255 - w), uint8_t(w ^ 0x3C)};
    // The same output buffer is reused for every window; each call must overwrite all of it.
    ASSERT_TRUE(CompositeIconPixels(block.data(), uint32_t(block.size()), window, pixels.data(), pixels.size()));
    for (uint32_t i = 0; i < stored.size(); ++i) {
      const TestPixel& in = stored[i];
      // Output pixel i sits at 4 * i, the same place as stored pixel i, because rows keep their
      // stored order.
      const uint8_t* out = &pixels[4 * i];
      ASSERT_EQ(out[0], Formula(in.alpha, in.blue, window.blue)) << "A " << int(in.alpha) << " c " << int(in.blue) << " w " << w;
      ASSERT_EQ(out[1], Formula(in.alpha, in.green, window.green)) << "A " << int(in.alpha) << " w " << w;
      ASSERT_EQ(out[2], Formula(in.alpha, in.red, window.red)) << "A " << int(in.alpha) << " w " << w;
      ASSERT_EQ(out[3], 255);
    }
  }
}

// Runs of every length and mixed alphas reach the vector loop, its remainder and the scalar tail.
TEST(CompositeIconPixels, BlendOfAnyPixelCountMatchesTheFormula) {
  // A fixed seed gives the same bytes on every run.
  std::mt19937 random(7);
  constexpr uint8_t kAlphas[] = {0, 255, 0, 255, 1, 128, 254, 255};
  for (uint32_t count = 0; count <= 37; ++count) {
    // Each buffer has one byte past the last pixel. Out's extra byte must keep 0x5A, or the blend
    // wrote past count pixels.
    std::vector<uint8_t> in(4 * count + 1), out(4 * count + 1, 0x5A);
    for (uint32_t i = 0; i < in.size(); ++i) in[i] = uint8_t(random());
    for (uint32_t i = 0; i < count; ++i)
      if (i % 3) in[4 * i + 3] = kAlphas[random() % 8];
    BlendAlphaPixels(in.data(), count, kTeal, out.data());
    const uint8_t window[3] = {kTeal.blue, kTeal.green, kTeal.red};
    for (uint32_t i = 0; i < count; ++i) {
      for (int c = 0; c < 3; ++c) ASSERT_EQ(out[4 * i + c], Formula(in[4 * i + 3], in[4 * i + c], window[c])) << count << " " << i;
      ASSERT_EQ(out[4 * i + 3], 255);
    }
    ASSERT_EQ(out[4 * count], 0x5A) << "wrote past " << count << " pixels";
  }
}

TEST(CompositeIconPixels, AlphaExamplesOnWhite) {
  struct {
    TestPixel in;
    Bgr expected;
  } cases[] = {
      {{10, 20, 30, 0}, kWhiteBgr},
      {{10, 20, 30, 255}, {10, 20, 30}},
      {{0, 0, 0, 128}, {127, 127, 127}},
      {{200, 100, 50, 64}, {241, 216, 203}},
  };
  for (const auto& c : cases) {
    // A 1 x 1 alpha image on white: alpha 0 gives the window, 255 gives the colour, and the values
    // in between follow Formula.
    std::vector<uint8_t> pixels = Composite(MakeAlphaBlock(1, 1, {c.in}), kWhite);
    EXPECT_EQ(PixelAt(pixels, 1, 0, 0), c.expected) << "alpha " << int(c.in.alpha);
  }
}

TEST(CompositeIconPixels, ThirtyTwoBitsIgnoreTheMask) {
  // Two pixels in one row, both masked by 0xC0. Pixel 0 is opaque black, which at a masked depth
  // would show the window, yet here it stays black.
  std::vector<uint8_t> block = MakeIconBlock(2, 2, 32, {}, {0, 0, 0, 255, 9, 8, 7, 255}, {0xC0, 0, 0, 0});
  std::vector<uint8_t> pixels = Composite(block, kTeal);
  EXPECT_EQ(PixelAt(pixels, 2, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(pixels, 2, 1, 0), (Bgr{9, 8, 7}));
}

// Mask clear: the colour exactly. Mask set over black: the window. Mask set over any other
// colour (which ICO would XOR with the screen): black. The same at every masked depth.
TEST(CompositeIconPixels, MaskRulesAtEveryMaskedDepth) {
  const Bgr grey{90, 80, 70};
  struct {
    uint16_t bitCount;
    Bgr colour;
    bool maskSet;
    Bgr expected;
  } cases[] = {
      {1, kWhiteBgr, false, kWhiteBgr}, {1, kBlack, false, kBlack},
      {1, kBlack, true, AsBgr(kTeal)},  {1, kWhiteBgr, true, kBlack},
      {4, grey, false, grey},           {4, kBlack, true, AsBgr(kTeal)},
      {4, grey, true, kBlack},          {8, grey, false, grey},
      {8, kBlack, true, AsBgr(kTeal)},  {8, grey, true, kBlack},
      {24, grey, false, grey},          {24, kBlack, false, kBlack},
      {24, kBlack, true, AsBgr(kTeal)}, {24, grey, true, kBlack},
      {24, Bgr{0, 0, 1}, true, kBlack},  // only pure black lets the window through
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> pixels = Composite(OnePixel(c.bitCount, c.colour, c.maskSet), kTeal);
    EXPECT_EQ(PixelAt(pixels, 1, 0, 0), c.expected)
        << c.bitCount << " bits, colour " << c.colour << ", mask " << c.maskSet;
  }
}

TEST(CompositeIconPixels, OneBitIsWhiteAndBlackWhateverTheTable) {
  // 48 pixels wide: colour and mask rows are 8 bytes each (6 bytes of bits padded to 8).
  std::vector<uint8_t> colour(16, 0), mask(16, 0);
  colour[0] = 0x80;       // row 0: pixel 0 set
  colour[5] = 0x01;       // row 0: pixel 47 set
  colour[8 + 0] = 0x40;   // row 1: pixel 1 set
  mask[8 + 5] = 0x01;     // row 1: pixel 47 masked (black under it: the window)
  std::vector<uint8_t> table = {0, 0, 255, 0, 255, 0, 0, 0};  // red and blue
  // Height 4 means two rows of colour plus mask.
  std::vector<uint8_t> pixels = Composite(MakeIconBlock(48, 4, 1, table, colour, mask), kTeal);
  struct {
    int32_t x, row;
    Bgr expected;
  } cases[] = {{0, 0, kWhiteBgr}, {1, 0, kBlack},  {47, 0, kWhiteBgr}, {46, 0, kBlack},
               {1, 1, kWhiteBgr}, {0, 1, kBlack}, {47, 1, AsBgr(kTeal)}};
  for (const auto& c : cases) EXPECT_EQ(PixelAt(pixels, 48, c.x, c.row), c.expected) << c.x << "," << c.row;
}

TEST(CompositeIconPixels, FourBitsTakeTheHighNibbleFirst) {
  std::vector<uint8_t> table(64, 0);
  // Entry i is a grey of i * 16, so a pixel's grey names its index: 0xA0 is index 10.
  for (uint8_t i = 0; i < 16; ++i) table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = uint8_t(i * 16);
  table[4 * 0xA + 3] = 99;  // the reserved byte never shows
  std::vector<uint8_t> colour(16 * 32, 0);
  colour[0] = 0xA3;             // bottom row: pixel 0 index 10, pixel 1 index 3
  colour[15] = 0x1F;            // bottom row: pixels 30 and 31
  colour[16 * 31 + 15] = 0x0C;  // top row: pixel 31
  // 32 rows of 16 colour bytes, and 32 mask rows of 4 bytes (32 bits) each.
  std::vector<uint8_t> block = MakeIconBlock(32, 64, 4, table, colour, std::vector<uint8_t>(4 * 32, 0));
  // A 40-byte header, 64 bytes of table, 512 of colour and 128 of mask make 744.
  ASSERT_EQ(block.size(), 744u);
  std::vector<uint8_t> pixels = Composite(block, kTeal);
  struct {
    int32_t x, row;
    uint8_t grey;
  } cases[] = {{0, 0, 0xA0}, {1, 0, 0x30}, {30, 0, 0x10}, {31, 0, 0xF0}, {31, 31, 0xC0}, {30, 31, 0}};
  for (const auto& c : cases) EXPECT_EQ(PixelAt(pixels, 32, c.x, c.row), (Bgr{c.grey, c.grey, c.grey})) << c.x;
}

TEST(CompositeIconPixels, EightAndTwentyFourBitsReadBlueGreenRed) {
  std::vector<uint8_t> table(1024, 0);
  table[4 * 200] = 1, table[4 * 200 + 1] = 2, table[4 * 200 + 2] = 3;
  // In row {0, 200, 0, 0}, pixel 1 is index 200 and the row is padded to 4 bytes. Entry 200 must
  // come out as blue 1, green 2, red 3.
  std::vector<uint8_t> indexed = Composite(MakeIconBlock(2, 2, 8, table, {0, 200, 0, 0}, {0, 0, 0, 0}), kTeal);
  EXPECT_EQ(PixelAt(indexed, 2, 1, 0), (Bgr{1, 2, 3}));
  std::vector<uint8_t> trueColour =
      Composite(MakeIconBlock(2, 2, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0}, {0, 0, 0, 0}), kTeal);
  EXPECT_EQ(PixelAt(trueColour, 2, 0, 0), (Bgr{1, 2, 3}));
  EXPECT_EQ(PixelAt(trueColour, 2, 1, 0), (Bgr{4, 5, 6}));
}

// Stored row 0 is the bottom of the picture and stays the first row in memory.
TEST(CompositeIconPixels, RowsStayBottomUp) {
  std::vector<TestPixel> stored = {{0, 0, 255, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
  std::vector<uint8_t> pixels = Composite(MakeAlphaBlock(2, 2, stored), kWhite);
  EXPECT_EQ(PixelAt(pixels, 2, 0, 0), (Bgr{0, 0, 255}));
  EXPECT_EQ(PixelAt(pixels, 2, 1, 1), (Bgr{255, 0, 0}));
}

TEST(CompositeIconPixels, RefusesShortBlocksAndBuffers) {
  // A 2 x 2 image of 32 bits needs exactly 16 output bytes.
  std::vector<uint8_t> block = MakeAlphaBlock(2, 2, {{}, {}, {}, {}});
  std::vector<uint8_t> pixels(16, 0xEE);
  struct {
    const char* what;
    uint32_t blockSize;
    uint64_t pixelsSize;
  } cases[] = {
      {"block one byte short", uint32_t(block.size() - 1), 16},
      {"block shorter than its header", 39, 16},
      {"pixel buffer one byte short", uint32_t(block.size()), 15},
  };
  // Every refusal must leave the output untouched, checked on its first byte.
  for (const auto& c : cases) {
    EXPECT_FALSE(CompositeIconPixels(block.data(), c.blockSize, kWhite, pixels.data(), c.pixelsSize)) << c.what;
    EXPECT_EQ(pixels[0], 0xEE) << c.what << ": nothing written";
  }
  EXPECT_FALSE(CompositeIconPixels(nullptr, 0, kWhite, pixels.data(), 16));
  // 16 bits per pixel is not among the depths composited, so even a well-formed block of that
  // depth is refused.
  std::vector<uint8_t> sixteenBits = MakeIconBlock(1, 2, 16, {}, {1, 2, 3, 4}, {0, 0, 0, 0});
  EXPECT_FALSE(CompositeIconPixels(sixteenBits.data(), uint32_t(sixteenBits.size()), kWhite, pixels.data(), 16));
}

TEST(CompositeIconPixels, ZeroHeightWritesNothing) {
  // A header height of 1 holds no whole row, so the output needs zero bytes. The call succeeds and
  // writes nothing.
  std::vector<uint8_t> block = MakeIconBlock(16, 1, 32, {}, {}, {});
  uint8_t pixel = 0xEE;
  EXPECT_TRUE(CompositeIconPixels(block.data(), uint32_t(block.size()), kWhite, &pixel, 0));
  EXPECT_EQ(pixel, 0xEE);
}
