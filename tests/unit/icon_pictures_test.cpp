/*
 * Tests the icon-authoring path. ParseIconSides reads a list of sizes and SplitSizedPngName reads
 * a size from a file name. WriteIconFile writes square RGBA images into an ICO file, and
 * DecodeIcoImages reads ICO files back into RGBA images, keeping one per side and naming every
 * image it leaves out. The write test decodes its own output to check that the pixels come back
 * unchanged. The other decoding tests build their ICO files byte by byte with the
 * icon_block_builder.h helpers.
 */
#include <gtest/gtest.h>

#include "authoring/icon_pictures.h"
#include "authoring_images.h"
#include "icon_block_builder.h"
#include "imaging/ico_images.h"
#include "imaging/ico_writer.h"
#include "imaging/png_decode.h"

// Spaces and tabs around an entry are ignored. Empty entries, leading zeros, trailing text, 0,
// values above 256 and repeats are refused.
TEST(IconSides, ParsesSizesFromOneTo256EachOnce) {
  struct {
    const char* text;
    std::vector<uint32_t> sides;  // empty: refused
    const char* error;
  } cases[] = {
      {"16,24,32,48,256", {16, 24, 32, 48, 256}, ""},
      {" 256 , 16\t", {256, 16}, ""},
      {"1", {1}, ""},
      {"16,257", {}, "size 257 is above 256"},
      {"16,,32", {}, "'' is not a size in pixels"},
      {"0", {}, "'0' is not a size in pixels"},
      {"016", {}, "'016' is not a size"},
      {"16px", {}, "'16px' is not a size"},
      {"99999999999", {}, "is not a size"},
      {"32,16,32", {}, "size 32 is given twice"},
      {"", {}, "'' is not a size"},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> sides;
    std::string error;
    bool parsed = ParseIconSides(c.text, &sides, &error);
    // An empty `sides` marks a case that must be refused, so parsing must succeed exactly when it
    // is not empty.
    EXPECT_EQ(parsed, !c.sides.empty()) << c.text;
    if (parsed) EXPECT_EQ(sides, c.sides) << c.text;
    else EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

// The name is split at its last dash. What follows must be a plain number with no leading zero,
// then ".png" in any case, and something must come before the dash.
TEST(IconSides, FileNamesStateTheSizeAfterTheLastDash) {
  struct {
    const char* file;
    const char* name;  // nullptr: not a sized PNG name
    uint32_t side;
  } cases[] = {
      {"Trash-16.png", "Trash", 16},
      {"go-home-256.PNG", "go-home", 256},
      {"a-b-c-48.png", "a-b-c", 48},
      {"Trash.png", nullptr, 0},
      {"-16.png", nullptr, 0},
      {"Trash-16x16.png", nullptr, 0},
      {"Trash-016.png", nullptr, 0},
      {"Trash-16.svg", nullptr, 0},
  };
  for (const auto& c : cases) {
    std::string name;
    uint32_t side = 0;
    bool split = SplitSizedPngName(c.file, &name, &side);
    EXPECT_EQ(split, c.name != nullptr) << c.file;
    if (split && c.name) {
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(side, c.side) << c.file;
    }
  }
}

// The images go in unsorted and come out largest first. Sides above 128 are stored as PNG data and
// the rest as bitmaps. A directory width of 0 stands for 256, as the ICO format has it.
TEST(IconFile, OneImagePerSideLargestFirstPngFormAbove128) {
  std::vector<RgbaImage> images = {Solid(16, {1, 2, 3, 255}), Solid(256, {4, 5, 6, 100}), Solid(129, {7, 8, 9, 127}),
                                   Solid(128, {10, 11, 12, 128})};
  std::vector<uint8_t> ico;
  std::string error;
  ASSERT_TRUE(WriteIconFile(images, &ico, &error)) << error;
  struct {
    uint8_t directoryWidth;
    bool png;
    Rgba pixel;
  } expected[] = {{0, true, {4, 5, 6, 100}}, {129, true, {7, 8, 9, 127}}, {128, false, {10, 11, 12, 128}},
                  {16, false, {1, 2, 3, 255}}};
  ASSERT_EQ(ReadLe16(&ico[4]), 4);
  for (size_t i = 0; i < 4; ++i) {
    // Each 16-byte directory record follows the 6-byte file header: width and height at bytes 0
    // and 1, bit count at 6, data size at 8, data offset at 12.
    const uint8_t* record = &ico[6 + 16 * i];
    EXPECT_EQ(record[0], expected[i].directoryWidth) << i;
    EXPECT_EQ(record[1], expected[i].directoryWidth) << i;
    // Every record states 32 bits, the PNG-form ones included.
    EXPECT_EQ(ReadLe16(record + 6), 32) << i;
    EXPECT_EQ(HasPngSignature(&ico[ReadLe32(record + 12)], ReadLe32(record + 8)), expected[i].png) << i;
  }
  // Decoded again, each side comes back exactly, smallest first.
  std::vector<RgbaImage> decoded;
  std::vector<std::string> leftOut;
  ASSERT_TRUE(DecodeIcoImages(ico, 256, &decoded, &leftOut, &error)) << error;
  EXPECT_TRUE(leftOut.empty());
  ASSERT_EQ(decoded.size(), 4u);
  // Decoding returns the images smallest first, whatever order the file holds them in.
  constexpr size_t kSmallestFirst[] = {0, 3, 2, 1};  // indexes into `images`: sides 16, 128, 129, 256
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(decoded[i].pixels, images[kSmallestFirst[i]].pixels) << i;
}

// When writing is refused, `ico` stays empty, so no partial file is left.
TEST(IconFile, RefusesWhatAnIconCannotHold) {
  struct {
    const char* name;
    std::vector<RgbaImage> images;
  } cases[] = {
      {"not square", {MakeImage(16, 20, [](uint32_t, uint32_t) { return Rgba{0, 0, 0, 255}; })}},
      {"above 256", {Solid(257, {0, 0, 0, 255})}},
      {"a side twice", {Solid(16, {0, 0, 0, 255}), Solid(16, {1, 1, 1, 255})}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> ico;
    std::string error;
    EXPECT_FALSE(WriteIconFile(c.images, &ico, &error)) << c.name;
    EXPECT_TRUE(ico.empty()) << c.name;
  }
}

TEST(IcoImages, OlderDepthsTakeTheirTransparencyFromTheMask) {
  // 2 x 2 pictures whose two rows are alike but for the mask, set on the bottom-left pixel only;
  // the stored rows run bottom first, the decoded ones top first.
  std::vector<uint8_t> table4(64, 0), table8(1024, 0);
  // Table entries are blue, green, red, then an unused byte, so bytes 30, 20, 10 decode to red 10,
  // green 20, blue 30.
  table4[4 * 3 + 0] = 30, table4[4 * 3 + 1] = 20, table4[4 * 3 + 2] = 10;  // index 3: red 10, green 20, blue 30
  table8[4 * 200 + 2] = 99;                                                 // index 200: red 99
  auto twice = [](std::vector<uint8_t> row) {
    std::vector<uint8_t> rows = row;
    rows.insert(rows.end(), row.begin(), row.end());
    return rows;
  };
  // At 2 pixels wide, each mask row is padded to 4 bytes. The first stored row is the bottom one,
  // and 0x80 sets its leftmost pixel, which then decodes to {0, 0, 0, 0}.
  std::vector<uint8_t> mask = {0x80, 0, 0, 0, 0, 0, 0, 0};
  struct {
    const char* name;
    std::vector<uint8_t> block;
    Rgba bottomLeft, bottomRight;
  } cases[] = {
      {"4 bits", MakeIconBlock(2, 4, 4, table4, twice({0x33, 0, 0, 0}), mask), {0, 0, 0, 0}, {10, 20, 30, 255}},
      {"8 bits", MakeIconBlock(2, 4, 8, table8, twice({200, 200, 0, 0}), mask), {0, 0, 0, 0}, {99, 0, 0, 255}},
      {"24 bits", MakeIconBlock(2, 4, 24, {}, twice({1, 2, 3, 4, 5, 6, 0, 0}), mask), {0, 0, 0, 0}, {6, 5, 4, 255}},
      // No alpha anywhere: written before icons had alpha, so the mask counts.
      {"32 bits without alpha", MakeIconBlock(2, 4, 32, {}, twice({1, 2, 3, 0, 4, 5, 6, 0}), mask), {0, 0, 0, 0},
       {6, 5, 4, 255}},
      // With alpha the mask is not read, as Windows and the installer draw it.
      {"32 bits with alpha", MakeIconBlock(2, 4, 32, {}, twice({1, 2, 3, 0, 4, 5, 6, 7}), mask), {3, 2, 1, 0},
       {6, 5, 4, 7}},
  };
  for (const auto& c : cases) {
    std::vector<RgbaImage> images;
    std::vector<std::string> leftOut;
    std::string error;
    ASSERT_TRUE(DecodeIcoImages(MakeIcoFile({c.block}), 256, &images, &leftOut, &error)) << c.name << ": " << error;
    ASSERT_EQ(images.size(), 1u) << c.name;
    // Decoded rows run top first, so the bottom row starts 2 pixels * 4 bytes in. Since both rows
    // are alike and the top row has no mask bit, the top-right pixel must match the bottom-right
    // one.
    const uint8_t* bottom = &images[0].pixels[2 * 4];
    EXPECT_TRUE((Rgba{bottom[0], bottom[1], bottom[2], bottom[3]} == c.bottomLeft)) << c.name;
    EXPECT_TRUE((Rgba{bottom[4], bottom[5], bottom[6], bottom[7]} == c.bottomRight)) << c.name;
    const uint8_t* topRight = &images[0].pixels[4];
    EXPECT_TRUE((Rgba{topRight[0], topRight[1], topRight[2], topRight[3]} == c.bottomRight)) << c.name;
  }
}

// There are three images of side 2: two 8-bit ones and one 32-bit one. Only one image is kept, and
// its alpha of 200 proves it is the 32-bit one, since the 8-bit ones have a clear mask and decode
// to alpha 255.
TEST(IcoImages, KeepsTheDeepestImageOfEachSide) {
  std::vector<uint8_t> table(1024, 0);
  std::vector<uint8_t> eightBit = MakeIconBlock(2, 4, 8, table, std::vector<uint8_t>(8, 0), std::vector<uint8_t>(8, 0));
  std::vector<uint8_t> alpha = MakeAlphaBlock(2, 2, {{1, 2, 3, 200}, {1, 2, 3, 200}, {1, 2, 3, 200}, {1, 2, 3, 200}});
  std::vector<RgbaImage> images;
  std::vector<std::string> leftOut;
  std::string error;
  ASSERT_TRUE(DecodeIcoImages(MakeIcoFile({eightBit, alpha, eightBit}), 256, &images, &leftOut, &error)) << error;
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].pixels[3], 200);
}

// Real packages ship ICO files with a 361 x 302 image among square ones, or a 512 px PNG: the
// good images are kept and each odd one is named with its place, its size and the reason.
TEST(IcoImages, LeavesOutImagesItCannotUseAndNamesEach) {
  // 4 wide but 2 high, so this image is not square.
  std::vector<uint8_t> notSquare = MakeAlphaBlock(4, 2, std::vector<TestPixel>(8, TestPixel{1, 2, 3, 255}));
  // Of the six images, only the first (16 px at 32 bits) and the last (32 px at 8 bits) can be
  // used. PngForm(24) has a valid header but only filler after it, so its data cannot decode.
  std::vector<uint8_t> ico = MakeIcoFile({SquareBlock(16, 32), notSquare, SquareBlock(8, 16),
                                          EncodeRgbaPng(Solid(300, {1, 2, 3, 255})), PngForm(24), SquareBlock(32, 8)});
  std::vector<RgbaImage> images;
  std::vector<std::string> leftOut;
  std::string error;
  ASSERT_TRUE(DecodeIcoImages(ico, 256, &images, &leftOut, &error)) << error;
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width, 16u);
  EXPECT_EQ(images[1].width, 32u);
  const char* expected[] = {
      "image 2 of 6, 4 x 2 pixels: not square",
      "image 3 of 6, 8 x 8 pixels: 16 bits a pixel, a depth without defined colours",
      "image 4 of 6, 300 x 300 pixels: above 256, the largest an ICO image can be",
      "image 5 of 6, 24 x 24 pixels: its PNG data does not decode: ",
  };
  ASSERT_EQ(leftOut.size(), std::size(expected));
  // rfind(prefix, 0) == 0 checks that the message starts with the prefix, so the decoder's reason
  // after "does not decode: " may be any text.
  for (size_t i = 0; i < leftOut.size(); ++i) EXPECT_EQ(leftOut[i].rfind(expected[i], 0), 0u) << leftOut[i];
}
