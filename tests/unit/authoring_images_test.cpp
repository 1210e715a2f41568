/*
 * Unit tests for the authoring side's images: area-averaged downscaling, 32-bit BMP-form ICO files
 * that the installer's own checker and icon parser accept, and three-size ICO previews made from
 * icns files. Inputs are built in memory with the helpers of authoring_images.h, including classic
 * RLE, ARGB and PNG icns elements. Outputs are read back pixel by pixel through IcoPixel and the
 * ICO header and directory bytes.
 */
#include <gtest/gtest.h>

#include "authoring_images.h"
#include "imaging/icns_images.h"
#include "authoring/icns_preview.h"
#include "inspect/ico_check.h"
#include "imaging/ico_writer.h"
#include "imaging/image_scaling.h"
#include "library/library_model.h"

TEST(ImageScaling, EachPixelIsTheMeanOfTheAreaItCovers) {
  // Worked: red and blue average to (127.5 → 128, 0, 127.5 → 128); in the 3-to-2 case the first
  // target pixel is (0 × 1 + 90 × 0.5) / 1.5 = 30 and the second (90 × 0.5 + 180 × 1) / 1.5 = 150.
  struct {
    std::vector<Rgba> row;  // a source of one row
    uint32_t width;         // the target's
    std::vector<Rgba> expected;
  } cases[] = {
      {{{255, 0, 0, 255}, {0, 0, 255, 255}}, 1, {{128, 0, 128, 255}}},
      // A transparent pixel lends no colour, only transparency.
      {{{255, 0, 0, 255}, {0, 255, 0, 0}}, 1, {{255, 0, 0, 128}}},
      {{{0, 0, 0, 0}, {9, 9, 9, 0}}, 1, {{0, 0, 0, 0}}},
      // 3 to 2: each target pixel covers one and a half source pixels.
      {{{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}}, 2, {{30, 30, 30, 255}, {150, 150, 150, 255}}},
      {{{10, 20, 30, 40}, {50, 60, 70, 80}}, 2, {{10, 20, 30, 40}, {50, 60, 70, 80}}},
  };
  for (const auto& c : cases) {
    RgbaImage source = MakeImage(uint32_t(c.row.size()), 1, [&](uint32_t x, uint32_t) { return c.row[x]; });
    // In the second case the green pixel has alpha 0 and adds no colour, so colour stays (255, 0,
    // 0), while alpha is (255 + 0) / 2 = 127.5, rounded to 128.
    RgbaImage target = ScaleDownByArea(source, c.width, 1);
    ASSERT_EQ(target.width, c.width);
    for (uint32_t x = 0; x < c.width; ++x) {
      // Targets are one row high, so pixel x starts at byte x × 4.
      const uint8_t* p = &target.pixels[x * 4];
      EXPECT_TRUE((Rgba{p[0], p[1], p[2], p[3]} == c.expected[x]))
          << "pixel " << x << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << "," << int(p[3]);
    }
  }
}

TEST(ImageScaling, AnEvenColourStaysEvenAtAnyRatio) {
  // 129 is a multiple of none of 16, 32 or 48, so target pixels cover fractions of source pixels;
  // an even colour must still come back exactly, with no rounding drift.
  for (uint32_t side : {16u, 32u, 48u}) {
    RgbaImage target = ScaleDownByArea(Solid(129, {200, 100, 50, 255}), side, side);
    for (size_t i = 0; i < target.pixels.size(); i += 4)
      ASSERT_TRUE((Rgba{target.pixels[i], target.pixels[i + 1], target.pixels[i + 2], target.pixels[i + 3]} ==
                   Rgba{200, 100, 50, 255}))
          << side << " at " << i / 4;
  }
}

TEST(IcoWriter, WritesImagesTheInstallerReadsAndDraws) {
  // Every pixel differs, (0, 0) is fully transparent so the mask can be checked below, and alpha
  // 200 elsewhere shows that partial alpha survives in the 32-bit pixels.
  RgbaImage small = MakeImage(16, 16, [](uint32_t x, uint32_t y) {
    return x == 0 && y == 0 ? Rgba{0, 0, 0, 0} : Rgba{uint8_t(x * 16), uint8_t(y * 16), 7, 200};
  });
  RgbaImage large = Solid(48, {1, 2, 3, 255});
  std::vector<uint8_t> ico = WriteBmpIco({small, large});

  IcoCheck check{};
  std::string error;
  // The installer's checker must count both images as present and as drawn.
  ASSERT_TRUE(CheckIcoFile(ico.data(), uint32_t(ico.size()), &check, &error)) << error;
  EXPECT_EQ(check.images, 2u);
  EXPECT_EQ(check.drawnImages, 2u);

  LibraryEntry entry{};
  entry.data = ico.data();
  entry.dataSize = uint32_t(ico.size());
  // The parser builds a linked list of heap records in file order; the loop frees each with
  // std::free after reading its next pointer.
  ParseIconDirectory(&entry);
  int sides[] = {16, 48};
  int index = 0;
  for (IconImage* image = entry.images; image; ++index) {
    EXPECT_EQ(image->width, sides[index]);
    EXPECT_EQ(image->height, sides[index]);
    EXPECT_EQ(image->bitCount, 32);
    EXPECT_EQ(image->readable, 1);
    IconImage* next = image->next;
    std::free(image);
    image = next;
  }
  EXPECT_EQ(index, 2);

  // Pixel (3, 5) of the small image is (3 × 16, 5 × 16, 7, 200) = (48, 80, 7, 200).
  EXPECT_TRUE((IcoPixel(ico, 0, 3, 5) == Rgba{48, 80, 7, 200}));
  EXPECT_TRUE((IcoPixel(ico, 1, 47, 47) == Rgba{1, 2, 3, 255}));
  // The top-left pixel is transparent: its bit in the last stored mask row is set, no other is.
  const uint8_t* block = &ico[ReadLe32(&ico[6 + 12])];
  // The AND mask follows the 40-byte header and 16 × 16 × 4 colour bytes. Each 16-pixel mask row
  // takes 2 bytes padded to 4, and rows run bottom up, so the top row is row 15 at byte 60, with
  // 0x80 as its leftmost pixel.
  const uint8_t* mask = block + 40 + 16 * 16 * 4;
  EXPECT_EQ(mask[15 * 4], 0x80);
  // Byte 0 belongs to the bottom row's first pixel, which is opaque.
  EXPECT_EQ(mask[0], 0x00);
}

TEST(IcnsPreview, TakesEachSizeFromTheIcnsFileOrScalesTheNearestLargerDown) {
  // Grey's alpha of 128 shows that the classic mask's alpha reaches the preview, whether the image
  // is scaled or not.
  Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, grey{90, 90, 90, 128};
  auto classic = [](const char* type, const char* mask, const RgbaImage& picture) {
    return ClassicElements(type, mask, picture);
  };
  auto join = [](std::vector<std::vector<std::pair<const char*, std::vector<uint8_t>>>> parts) {
    std::vector<std::pair<const char*, std::vector<uint8_t>>> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // A preview holds up to three sizes, 16, 32 and 48, in that order: an element of the exact size
  // is taken, else the nearest larger one is scaled down, else that size is left out.
  struct {
    const char* name;
    std::vector<uint8_t> icns;
    std::vector<std::pair<uint32_t, Rgba>> expected;  // side and colour of each preview image
  } cases[] = {
      {"classic 16, 32, 48 and 128",
       MakeIcns(join({classic("is32", "s8mk", Solid(16, red)), classic("il32", "l8mk", Solid(32, green)),
                      classic("ih32", "h8mk", Solid(48, blue)), classic("it32", "t8mk", Solid(128, grey))})),
       {{16, red}, {32, green}, {48, blue}}},
      {"only 128: every size scaled down, alpha kept",
       MakeIcns(classic("it32", "t8mk", Solid(128, grey))),
       {{16, grey}, {32, grey}, {48, grey}}},
      {"PNG elements: the nearest larger is 64, not 256",
       MakeIcns({{"ic08", EncodeRgbaPng(Solid(256, red))}, {"icp6", EncodeRgbaPng(Solid(64, blue))},
                 {"icp4", EncodeRgbaPng(Solid(16, green))}}),
       {{16, green}, {32, blue}, {48, blue}}},
      {"nothing at or above 48: that size is left out",
       MakeIcns({{"icp5", EncodeRgbaPng(Solid(32, red))}, {"icp4", EncodeRgbaPng(Solid(16, green))}}),
       {{16, green}, {32, red}}},
      {"the deepest of one size: 32-bit before 8-bit",
       MakeIcns(join({{{"icl8", std::vector<uint8_t>(32 * 32, 0)}}, classic("il32", "l8mk", Solid(32, green))})),
       {{16, green}, {32, green}}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> ico;
    std::string error;
    ASSERT_TRUE(MakeIcnsPreview(c.icns, &ico, &error)) << c.name << ": " << error;
    // Bytes 4 and 5 of the ICO header hold the image count.
    ASSERT_EQ(ReadLe16(&ico[4]), c.expected.size()) << c.name;
    for (uint32_t i = 0; i < c.expected.size(); ++i) {
      uint32_t side = c.expected[i].first;
      // The first byte of each 16-byte directory entry is the image's width.
      EXPECT_EQ(ico[6 + 16 * i], side) << c.name;
      // Samples the diagonal at its first, middle and last pixel; the sources are solid, so these
      // stand for the whole image.
      for (uint32_t at : {0u, side / 2, side - 1}) {
        Rgba p = IcoPixel(ico, i, at, at);
        Rgba want = c.expected[i].second;
        // The RLE colour of classic elements survives exactly; alpha comes from the mask.
        EXPECT_TRUE(p == want) << c.name << ": side " << side << " at " << at << ": " << int(p.r) << "," << int(p.g)
                               << "," << int(p.b) << "," << int(p.a);
      }
    }
  }
}

// Half of it even (runs), half of it different in every pixel (literal stretches), alpha varying.
RgbaImage DrawnArgb(uint32_t side) {
  return MakeImage(side, side, [](uint32_t x, uint32_t y) {
    // Rows from 8 down carry alpha 128 + x, between 128 and 159, so a plane read into the wrong
    // channel shows as wrong pixels.
    return y < 8 ? Rgba{10, 20, 30, 255} : Rgba{uint8_t(x * 16), uint8_t(y * 16), uint8_t(x * y), uint8_t(128 + x)};
  });
}

// The ARGB elements, compressed or raw, are used as stored; they are not scaled from a larger one.
TEST(IcnsPreview, TakesArgbElementsAsStored) {
  RgbaImage small = DrawnArgb(16), medium = DrawnArgb(32);
  // Each case also holds a 128-pixel PNG, the only source larger than 48 pixels for the third
  // preview image.
  struct {
    const char* name;
    std::vector<uint8_t> icns;
  } cases[] = {
      {"compressed", MakeIcns({{"ic07", EncodeRgbaPng(Solid(128, {1, 2, 3, 255}))},
                               {"ic04", ArgbElementData(small)},
                               {"ic05", ArgbElementData(medium)}})},
      {"raw", MakeIcns({{"ic07", EncodeRgbaPng(Solid(128, {1, 2, 3, 255}))},
                        {"ic04", ArgbElementData(small, true)},
                        {"ic05", ArgbElementData(medium, true)}})},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> ico;
    std::string error, sources;
    ASSERT_TRUE(MakeIcnsPreview(c.icns, &ico, &error, &sources)) << c.name << ": " << error;
    // The sources text says how each size was made: 16 and 32 taken directly from ic04 and ic05,
    // 48 scaled from the 128-pixel ic07.
    EXPECT_EQ(sources, "16 and 32 px as stored, 48 px scaled down from 128 px") << c.name;
    // ic07, ic04 and ic05 each count as one image.
    EXPECT_EQ(CountIcnsImages(c.icns), 3u) << c.name;
    const RgbaImage* pictures[] = {&small, &medium};
    for (uint32_t index = 0; index < 2; ++index) {
      const RgbaImage& picture = *pictures[index];
      // Mismatches are counted so that each image fails once rather than once per pixel.
      int wrong = 0;
      for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x) {
          const uint8_t* want = &picture.pixels[(size_t(y) * picture.width + x) * 4];
          // IcoPixel reads top row first, the same order as MakeImage, so both sides compare the
          // same (x, y).
          wrong += !(IcoPixel(ico, index, x, y) == Rgba{want[0], want[1], want[2], want[3]});
        }
      EXPECT_EQ(wrong, 0) << c.name << ": image " << index;
    }
  }
}

TEST(IcnsPreview, RefusesDamagedArgbElements) {
  std::vector<uint8_t> good = ArgbElementData(DrawnArgb(16));
  std::vector<uint8_t> cut(good.begin(), good.end() - 3);
  // Worked: 0xFF is a run of 255 − 125 = 130 bytes, leaving 256 − 130 = 126 of the 16 × 16 alpha
  // plane; 0xFC at byte 6 then asks for 252 − 125 = 127.
  std::vector<uint8_t> spilling = {'A', 'R', 'G', 'B', 0xFF, 0xFF, 0xFC, 0x01};  // 130 + 127 > 256
  // Without the mark the data must be raw pixels, 16 × 16 × 4 = 1024 bytes, and 1000 bytes is
  // neither.
  struct {
    const char* name;
    std::vector<uint8_t> data;
    const char* error;
  } cases[] = {
      {"planes cut short", cut, "image 'ic04': its ARGB planes run short"},
      {"a run past its plane", spilling, "a run of 127 at byte 6 where 126 pixels of the plane remain"},
      {"no mark, not 1024 bytes", std::vector<uint8_t>(1000, 0), "no \"ARGB\" mark) nor 1024 bytes of pixels but 1000"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> ico;
    std::string error;
    // The damaged ic04 is the file's only element.
    EXPECT_FALSE(MakeIcnsPreview(MakeIcns({{"ic04", c.data}}), &ico, &error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(IcnsPreview, RefusesFilesWithoutAnImageToShow) {
  std::vector<uint8_t> truncated = MakeIcns({{"icp4", EncodeRgbaPng(Solid(16, {1, 2, 3, 255}))}});
  // Dropping the last byte leaves the header's total size one more than the file holds.
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> lying = MakeIcns({{"icp4", EncodeRgbaPng(Solid(16, {1, 2, 3, 255}))}});
  // Byte 15 is the low byte of the first element's big-endian size, after the 8-byte file header
  // and the element's 4-byte type.
  lying[15] += 1;  // the element states a byte more than the file holds
  // A PNG signature and an IHDR chunk that stops after its width and height, with the rest of the
  // header, its CRC and any image data missing.
  std::vector<uint8_t> brokenPng = MakeIcns({{"icp4", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 16, 0, 0, 0, 16}}});
  // "ICNS" in capitals does not match the lowercase type that MakeIcns writes, so that case counts
  // as not an icns file.
  struct {
    const char* name;
    std::vector<uint8_t> icns;
    const char* error;
  } cases[] = {
      {"not icns", {'I', 'C', 'N', 'S', 0, 0, 0, 8}, "not an icns file"},
      {"cut short", truncated, "the icns header states"},
      {"element past the end", lying, "runs past the end"},
      {"masks only", MakeIcns({{"s8mk", std::vector<uint8_t>(256, 255)}}), "no square image of 16 pixels or more"},
      {"only 12 pixels high", MakeIcns({{"icm#", std::vector<uint8_t>(48, 0)}}), "no square image"},
      {"a damaged PNG", brokenPng, "image 'icp4': PNG"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> ico;
    std::string error;
    // Every case must fail and name its reason; partial output in ico is not checked.
    EXPECT_FALSE(MakeIcnsPreview(c.icns, &ico, &error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(IcnsPreview, CountsImagesNotMasks) {
  // il32 and ic07 are images; l8mk is a mask, and "TOC " is not counted either.
  auto elements = ClassicElements("il32", "l8mk", Solid(32, {1, 2, 3, 4}));
  elements.push_back({"TOC ", std::vector<uint8_t>(16, 0)});
  elements.push_back({"ic07", EncodeRgbaPng(Solid(128, {1, 2, 3, 4}))});
  EXPECT_EQ(CountIcnsImages(MakeIcns(elements)), 2u);
  // Four bytes that are not an icns file count as no images rather than failing.
  EXPECT_EQ(CountIcnsImages({'n', 'o', 'p', 'e'}), 0u);
}
