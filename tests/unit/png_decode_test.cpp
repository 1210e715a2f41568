/*
 * Tests PNG decoding to 8-bit RGBA: 16-bit samples must scale to exactly their 8-bit twins, a gAMA
 * chunk must change nothing, a PNG inside an ICNS element must decode the same way, and damaged
 * input must fail with a reason. Test PNGs are written with libpng through EncodePng, which stores
 * each 8-bit value v as v * 257 at 16 bits, so both depths must decode to the same bytes.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>

#include "authoring_images.h"
#include "imaging/icns_images.h"
#include "imaging/png_decode.h"

namespace {
// This is the libpng write callback; the io pointer set in WriteRows is the output vector.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

bool WriteRows(png_structp png, png_infop info, uint32_t side, int depth, int colourType, double gamma,
               png_bytep* rows, std::vector<uint8_t>* out) {
  // libpng reports errors by longjmp back to this point, which then returns false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, side, side, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (gamma > 0) png_set_gAMA(png, info, gamma);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// A PNG of `picture` at 8 or 16 bits a sample (each 8-bit value v stored as v * 257, its exact
// 16-bit twin), as RGBA, RGB or grey; a gAMA chunk when `gamma` is above 0.
std::vector<uint8_t> EncodePng(const RgbaImage& picture, int depth, int colourType, double gamma = 0) {
  // Each pixel contributes its first `channels` RGBA bytes: RGB drops alpha and grey keeps only
  // red, so grey sources need equal channels.
  int channels = colourType == PNG_COLOR_TYPE_RGBA ? 4 : colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  size_t bytes = size_t(depth / 8);
  std::vector<uint8_t> samples(size_t(picture.width) * picture.height * channels * bytes);
  for (size_t pixel = 0; pixel < size_t(picture.width) * picture.height; ++pixel)
    for (int c = 0; c < channels; ++c) {
      uint8_t value = picture.pixels[pixel * 4 + size_t(c)];
      uint8_t* out = &samples[(pixel * channels + size_t(c)) * bytes];
      out[0] = value;
      if (bytes == 2) out[1] = value;  // big-endian v * 257
    }
  std::vector<png_bytep> rows(picture.height);
  for (uint32_t y = 0; y < picture.height; ++y) rows[y] = &samples[size_t(y) * picture.width * channels * bytes];
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> out;
  // The width is passed as both sides, so pictures must be square.
  bool ok = WriteRows(png, info, picture.width, depth, colourType, gamma, rows.data(), &out);
  png_destroy_write_struct(&png, &info);
  EXPECT_TRUE(ok);
  return out;
}

RgbaImage Decode(const std::vector<uint8_t>& png) {
  RgbaImage image{};
  std::string error;
  EXPECT_TRUE(DecodePngRgba(png.data(), png.size(), &image, &error)) << error;
  return image;
}

// A few colours with the game library icon's yellow among them, alpha included.
RgbaImage Picture() {
  // Colour (x + y) % 4 puts the yellow at pixel 0, which the 16-bit test reads, with half and zero
  // alpha among the other colours.
  const Rgba colours[] = {{247, 227, 85, 255}, {10, 128, 200, 255}, {1, 2, 254, 128}, {0, 0, 0, 0}};
  return MakeImage(4, 4, [&](uint32_t x, uint32_t y) { return colours[(x + y) % 4]; });
}
}  // namespace

TEST(PngDecode, SixteenBitSamplesAreScaledNotGammaEncoded) {
  RgbaImage picture = Picture();
  RgbaImage grey = MakeImage(4, 4, [](uint32_t x, uint32_t y) {
    // x * 60 + y * 5 tops out at 195, which fits in a byte.
    uint8_t v = uint8_t(x * 60 + y * 5);
    return Rgba{v, v, v, 255};
  });
  struct {
    const char* what;
    const RgbaImage& source;
    int colourType;
    bool opaque;
  } cases[] = {
      {"RGBA", picture, PNG_COLOR_TYPE_RGBA, false},
      {"RGB", picture, PNG_COLOR_TYPE_RGB, true},
      {"grey", grey, PNG_COLOR_TYPE_GRAY, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RgbaImage eight = Decode(EncodePng(c.source, 8, c.colourType));
    RgbaImage sixteen = Decode(EncodePng(c.source, 16, c.colourType));
    EXPECT_EQ(sixteen.width, eight.width);
    EXPECT_EQ(sixteen.pixels, eight.pixels);
    for (size_t i = 0; i < eight.pixels.size(); ++i) {
      // RGB and grey carry no alpha, so the decoder must fill in 255.
      uint8_t expected = (c.opaque && i % 4 == 3) ? 255 : c.source.pixels[i];
      ASSERT_EQ(eight.pixels[i], expected) << "byte " << i;
    }
  }
  // The yellow that came out washed out as (251, 242, 155).
  RgbaImage sixteen = Decode(EncodePng(picture, 16, PNG_COLOR_TYPE_RGBA));
  EXPECT_EQ(Rgba({sixteen.pixels[0], sixteen.pixels[1], sixteen.pixels[2], sixteen.pixels[3]}),
            Rgba({247, 227, 85, 255}));
}

TEST(PngDecode, AGammaChunkChangesNoSample) {
  RgbaImage picture = Picture();
  // Gammas of 1, about 1/2.2 and 2.2 must all leave the samples unchanged.
  for (double gamma : {1.0, 0.45455, 2.2}) {
    SCOPED_TRACE(gamma);
    EXPECT_EQ(Decode(EncodePng(picture, 8, PNG_COLOR_TYPE_RGBA, gamma)).pixels, picture.pixels);
    EXPECT_EQ(Decode(EncodePng(picture, 16, PNG_COLOR_TYPE_RGBA, gamma)).pixels, picture.pixels);
  }
}

// Blue varies with x and alpha with y, so a mix-up of rows and columns would show; the element is
// first listed and then decoded.
TEST(PngDecode, AnIcnsElementAtSixteenBitsDecodesAsItsEightBitTwin) {
  RgbaImage picture = MakeImage(16, 16, [](uint32_t x, uint32_t y) { return Rgba{247, 227, uint8_t(85 + x), uint8_t(255 - y)}; });
  for (int depth : {8, 16}) {
    SCOPED_TRACE(depth);
    std::vector<uint8_t> icns = MakeIcns({{"icp4", EncodePng(picture, depth, PNG_COLOR_TYPE_RGBA)}});
    std::vector<IcnsImageElement> elements;
    std::string error;
    ASSERT_TRUE(ListIcnsImages(icns.data(), icns.size(), &elements, &error)) << error;
    ASSERT_EQ(elements.size(), 1u);
    RgbaImage decoded{};
    ASSERT_TRUE(DecodeIcnsImage(icns.data(), icns.size(), elements[0], &decoded, &error)) << error;
    EXPECT_EQ(decoded.pixels, picture.pixels);
  }
}

TEST(PngDecode, RefusesDamageWithAReason) {
  std::vector<uint8_t> png = EncodePng(Picture(), 8, PNG_COLOR_TYPE_RGBA);
  std::vector<uint8_t> cut(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
  std::vector<uint8_t> huge = png;
  // Byte 16 is the first byte of IHDR's big-endian width, after the 8-byte signature and the
  // chunk's length and type fields; it turns a width of 4 into 0x10000004.
  huge[16] = 0x10;  // width 0x10000004
  struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"cut in half", cut, "PNG: "},
      {"too wide", huge, "PNG of 268435460x4 pixels"},
      {"no signature", std::vector<uint8_t>(png.begin() + 8, png.end()), "PNG: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RgbaImage image{};
    std::string error;
    EXPECT_FALSE(DecodePngRgba(c.bytes.data(), c.bytes.size(), &image, &error));
    // rfind at position 0 checks that the error starts with the reason.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
  }
}
