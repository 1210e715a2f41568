/*
 * Checks the icns ARGB decoder against an element file written by another program, and the
 * run-length unpacking of a single plane. The first test walks the file's elements by their
 * big-endian type and length headers, maps each type to a side, decodes it to RGBA and compares
 * every pixel with ArgbFixturePixel, which recomputes the drawn picture from its coordinates. The
 * second test feeds UnpackIcnsPlane one 8-pixel plane at a time. The plane's bytes land in every
 * fourth byte of an RGBA buffer, and the read position moves past what the plane used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/icns_argb.h"
#include "imaging/icns_planes.h"
#include "package/byte_order.h"

namespace {
struct Pixel {
  uint8_t r, g, b, a;
};

// The pixels tests/fixtures/make-icns-argb.js drew before another icns writer (@fiahfy/icns) coded
// them: R, G, B, A of (x, y) in a side x side picture.
Pixel ArgbFixturePixel(uint32_t side, uint32_t x, uint32_t y) {
  // Red ramps from 0 at the left edge to 255 at the right; with side 16, x = 5 gives 5 * 255 / 15
  // = 85.
  uint8_t red = uint8_t(x * 255 / (side - 1));
  uint8_t green = y < side / 2 ? 40 : 200;
  uint8_t blue = (x + y) % 2 ? 30 : 220;
  // The left quarter is fully transparent (x < 4 when side is 16), so those pixels check that
  // colours under alpha 0 survive decoding unchanged.
  uint8_t alpha = x < side / 4 ? 0 : y < side / 2 ? 255 : 128;
  return Pixel{red, green, blue, alpha};
}

std::vector<uint8_t> ReadFixture(const char* name) {
  // If the file cannot be opened, the vector comes back empty and the size assertion below fails
  // instead of reading past the end.
  std::ifstream in(std::string(QUIVER_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// Elements written by another program decode to the pixels it was given, every one of them: the
// plane order, the run-length code and the transparent pixels' colours as that writer meant them.
TEST(IcnsArgb, DecodesAnotherWritersElementsPixelForPixel) {
  std::vector<uint8_t> file = ReadFixture("argb-other-writer.icns");
  ASSERT_GE(file.size(), 8u);
  ASSERT_EQ(ReadBe32(&file[0]), 0x69636E73u);  // "icns"
  // The header's length counts the whole file, its own 8 bytes included.
  ASSERT_EQ(ReadBe32(&file[4]), file.size());
  std::vector<uint32_t> sides;
  // Each element is an 8-byte type-and-length header followed by its data, and its length includes
  // that header; the loop stops once fewer than 8 bytes remain.
  for (size_t at = 8; at + 8 <= file.size();) {
    uint32_t type = ReadBe32(&file[at]), length = ReadBe32(&file[at + 4]);
    // A length of at least 8 makes `at` always advance, and the upper bound keeps the element
    // inside the file.
    ASSERT_GE(length, 8u);
    ASSERT_LE(length, file.size() - at);
    uint32_t side = IcnsArgbSide(type);
    // A side of 0 means the type is not one of the ARGB element types.
    ASSERT_NE(side, 0u) << "element at " << at;
    ASSERT_EQ(ReadBe32(&file[at + 8]), 0x41524742u) << "compressed planes (\"ARGB\") at " << at;
    RgbaImage image;
    std::string error;
    // The decoder is given everything after the 8-byte header, starting with the tag checked just
    // above.
    ASSERT_TRUE(DecodeIcnsArgb(&file[at + 8], length - 8, side, &image, &error)) << error;
    ASSERT_EQ(image.width, side);
    ASSERT_EQ(image.height, side);
    size_t wrong = 0;
    for (uint32_t y = 0; y < side; ++y)
      for (uint32_t x = 0; x < side; ++x) {
        Pixel expected = ArgbFixturePixel(side, x, y);
        // Decoded pixels run top row first, 4 bytes each in R, G, B, A order.
        const uint8_t* p = &image.pixels[(size_t(y) * side + x) * 4];
        if (p[0] == expected.r && p[1] == expected.g && p[2] == expected.b && p[3] == expected.a) continue;
        // Every mismatch is counted, but only the first one in an element is printed.
        if (wrong++ == 0)
          ADD_FAILURE() << side << " px, (" << x << ", " << y << "): " << int(p[0]) << " " << int(p[1]) << " "
                        << int(p[2]) << " " << int(p[3]) << ", drawn " << int(expected.r) << " " << int(expected.g)
                        << " " << int(expected.b) << " " << int(expected.a);
      }
    EXPECT_EQ(wrong, 0u) << side << " px";
    sides.push_back(side);
    at += length;
  }
  EXPECT_EQ(sides, (std::vector<uint32_t>{16, 32}));
}

// One plane of 8 pixels: the data must hold exactly what the runs claim, no more than the plane.
TEST(IcnsPlanes, UnpacksRunsAndLiteralsAndRefusesWhatLeavesThePlaneOrTheData) {
  // A control byte below 0x80 copies the next byte + 1 bytes as they are; 0x80 and above repeats
  // one byte (byte - 0x80 + 3) times. So 0x80 gives 3 ones, 0x01 gives 2 and 3, 0x07 gives 8
  // bytes, and 0xFF asks for 130.
  struct {
    const char* what;
    std::vector<uint8_t> data;
    const char* error;  // nullptr: unpacks to 1 1 1 2 3 4 4 4, ending at byte `used`
    size_t used;
  } cases[] = {
      {"a run, a literal, a run", {0x80, 1, 0x01, 2, 3, 0x80, 4}, nullptr, 7},
      {"literals only", {0x07, 1, 1, 1, 2, 3, 4, 4, 4}, nullptr, 9},
      {"the next plane's bytes after it", {0x80, 1, 0x01, 2, 3, 0x80, 4, 0x85, 9}, nullptr, 7},
      {"no data", {}, "P run short: 0 of 8 pixels", 0},
      {"a run without its byte", {0x80}, "P run short: a run at byte 0 leaves the element", 0},
      {"a literal cut short", {0x80, 1, 0x04, 2, 3}, "P run short: a run at byte 2 leaves the element", 0},
      {"a run of 130 into 8 pixels", {0xFF, 1}, "P hold a run of 130 at byte 0 where 8 pixels of the plane remain", 0},
      {"a literal past the plane", {0x80, 1, 0x05, 2, 3, 4, 4, 4, 5}, "P hold a run of 6 at byte 2 where 5 pixels", 0},
      {"data ending after 5 pixels", {0x80, 1, 0x01, 2, 3}, "P run short: 5 of 8 pixels", 0},
  };
  for (const auto& c : cases) {
    // 0xEE marks bytes the unpacker never wrote.
    std::vector<uint8_t> rgba(8 * 4, 0xEE);
    size_t at = 0;
    std::string error;
    // `at` goes in and out: it starts at 0 and, on success, ends just past the last byte this
    // plane took. "P" begins every error message.
    bool unpacked = UnpackIcnsPlane(c.data.data(), c.data.size(), &at, 8, rgba.data(), "P", &error);
    if (c.error) {
      EXPECT_FALSE(unpacked) << c.what;
      // The error only has to start with the expected text, so a case can give just the part that
      // matters.
      EXPECT_EQ(error.find(c.error), 0u) << c.what << ": " << error;
      continue;
    }
    ASSERT_TRUE(unpacked) << c.what << ": " << error;
    const uint8_t expected[8] = {1, 1, 1, 2, 3, 4, 4, 4};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(rgba[i * 4], expected[i]) << c.what << " pixel " << i;
    EXPECT_EQ(rgba[1], 0xEE) << c.what << ": only every fourth byte is the plane's";
    // In the case with the next plane's bytes, 7 shows that unpacking stops once 8 pixels are
    // written.
    EXPECT_EQ(at, c.used) << c.what;
  }
}
