/*
 * Checks DrawContactSheet, which lays out a parsed library's entries as cells of one RGB picture
 * over the window colour. Each test builds ICO files from marked images and writes them into a
 * library list with ListOf. It then parses the list, draws the sheet, releases the library and
 * reads sheet pixels with At. Cases pin where pictures land and how large they are drawn, the
 * separator and label rows, an empty library, an exact PNG round trip through libpng, and names
 * drawn through their code page.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "imaging/contact_sheet.h"
#include "library/library_model.h"
#include "library/memory_preview.h"
#include "imaging/png_file.h"
#include "unit/icon_block_builder.h"

namespace {
constexpr WindowColour kWindow{0x30, 0x20, 0x10};  // blue, green, red
constexpr TestPixel kBody{0, 200, 0, 255};         // green
constexpr TestPixel kMarker{0, 0, 250, 255};       // red, at the picture's top-left pixel

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb& other) const { return red == other.red && green == other.green && blue == other.blue; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ")";
}
// The window colour with its channels reversed, because the sheet stores red first while
// WindowColour lists blue first.
constexpr Rgb kWindowRgb{0x10, 0x20, 0x30};
constexpr Rgb kBodyRgb{0, 200, 0};
constexpr Rgb kMarkerRgb{250, 0, 0};
constexpr Rgb kLightGrey{192, 192, 192};

// A square 32-bit image, opaque green, its top-left pixel red (stored rows are bottom-up, so the
// marker sits in the last stored row).
std::vector<uint8_t> MarkedImage(int32_t side) {
  std::vector<TestPixel> stored(size_t(side) * side, kBody);
  // Index (side - 1) * side is the first pixel of the last stored row, which is the picture's
  // top-left.
  stored[size_t(side - 1) * side] = kMarker;
  return MakeAlphaBlock(side, side, stored);
}

// A library list of the ICO files, each of 7 formats, named by `names` where given, else Icon0,
// Icon1, ...
std::vector<uint8_t> ListOf(const std::vector<std::vector<uint8_t>>& icos, const std::vector<std::string>& names = {}) {
  // A little-endian entry count, then for each entry: name length, name bytes, the format count 7,
  // ICO size and ICO bytes.
  std::vector<uint8_t> list(4);
  WriteLe32(list.data(), uint32_t(icos.size()));
  for (size_t i = 0; i < icos.size(); ++i) {
    std::string name = i < names.size() ? names[i] : "Icon" + std::to_string(i);
    uint8_t field[4];
    WriteLe32(field, uint32_t(name.size()));
    list.insert(list.end(), field, field + 4);
    list.insert(list.end(), name.begin(), name.end());
    WriteLe32(field, 7);
    list.insert(list.end(), field, field + 4);
    WriteLe32(field, uint32_t(icos[i].size()));
    list.insert(list.end(), field, field + 4);
    list.insert(list.end(), icos[i].begin(), icos[i].end());
  }
  return list;
}

ContactSheet Draw(const std::vector<std::vector<uint8_t>>& icos, int columns,
                  const std::vector<std::string>& names = {}, int codePage = kDefaultCodePage) {
  std::vector<uint8_t> list = ListOf(icos, names);
  LibraryEntry* library = ParseLibraryList(list.data(), uint32_t(list.size()));
  // The sheet is drawn while the parsed library is still held; the library is released only
  // afterwards.
  ContactSheet sheet = DrawContactSheet(library, kWindow, columns, codePage);
  ReleaseLibraryList(library, MemoryPreviewRenderer(&kWindow));
  return sheet;
}

Rgb At(const ContactSheet& sheet, int x, int y) {
  // Three bytes per pixel, red first, in rows of sheet.width with no padding and row 0 at the top.
  const uint8_t* p = &sheet.rgb[(size_t(y) * sheet.width + x) * 3];
  return Rgb{p[0], p[1], p[2]};
}
}  // namespace

// Pictures up to 48 wide are centred in the 64 x 60 picture cell; wider ones are stretched to
// 48 x 48 at (8, 6). Cells run left to right in rows of `columns`, 67 x 88 each.
TEST(ContactSheet, PlacesEachPictureAsTheWelcomePageDoes) {
  struct {
    int32_t side;
    int left, top, shown;
  } cases[] = {{16, 24, 22, 16}, {32, 16, 14, 32}, {48, 8, 6, 48}, {64, 8, 6, 48}, {256, 8, 6, 48}};
  std::vector<std::vector<uint8_t>> icos;
  for (const auto& c : cases) icos.push_back(MakeIcoFile({MarkedImage(c.side)}));
  ContactSheet sheet = Draw(icos, 2);
  // Five entries in two columns take three rows of cells.
  ASSERT_EQ(sheet.width, 2 * 67);
  ASSERT_EQ(sheet.height, 3 * 88);
  for (int k = 0; k < 5; ++k) {
    const auto& c = cases[k];
    // Entry k sits in column k % 2 and row k / 2, so entry 4 is at (8, 2 * 88 + 6).
    const int x = k % 2 * 67 + c.left, y = k / 2 * 88 + c.top;
    EXPECT_EQ(At(sheet, x, y), kMarkerRgb) << c.side << ": the top-left pixel, right way up";
    EXPECT_EQ(At(sheet, x + c.shown - 1, y + c.shown - 1), kBodyRgb) << c.side;
    // The four probes one pixel past each edge must show the window, so nothing spills out of the
    // shown square.
    EXPECT_EQ(At(sheet, x - 1, y), kWindowRgb) << c.side;
    EXPECT_EQ(At(sheet, x, y - 1), kWindowRgb) << c.side;
    EXPECT_EQ(At(sheet, x + c.shown, y + c.shown - 1), kWindowRgb) << c.side;
    EXPECT_EQ(At(sheet, x, y + c.shown), kWindowRgb) << c.side;
  }
  EXPECT_EQ(At(sheet, 67 + 10, 2 * 88 + 10), kWindowRgb) << "the cell after the last entry stays empty";
}

TEST(ContactSheet, SeparatorAndLabels) {
  // Only a PNG signature padded with zeros, which makes an image that cannot be read.
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  png.resize(64, 0);
  ContactSheet sheet = Draw({MakeIcoFile({png})}, 8);
  ASSERT_EQ(sheet.width, 67) << "one entry: one cell wide, whatever the column count";
  ASSERT_EQ(sheet.height, 88);
  struct {
    int y;
    Rgb expected;
  } line[] = {{1, kWindowRgb}, {2, kLightGrey}, {85, kLightGrey}, {86, kWindowRgb}};
  for (const auto& c : line) EXPECT_EQ(At(sheet, 66, c.y), c.expected) << "separator at y " << c.y;
  int picture = 0, name = 0, formats = 0;
  // Pixels are counted by band, leaving out the separator column: picture rows 0 to 59, name rows
  // 60 to 70, format rows 72 to 82.
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 66; ++x) {
      Rgb pixel = At(sheet, x, y);
      if (y < 60) picture += !(pixel == kWindowRgb);
      if (y >= 60 && y < 71) name += pixel == Rgb{0, 0, 0};
      if (y >= 72 && y < 83) formats += pixel == Rgb{140, 140, 140};
    }
  EXPECT_EQ(picture, 0) << "an entry whose only image is unreadable shows an empty picture cell";
  EXPECT_GT(name, 20) << "the name in black";
  EXPECT_GT(formats, 20) << "the format count in grey";
}

TEST(ContactSheet, EmptyLibraryGivesNoSheet) {
  // A null library yields a sheet of no pixels.
  ContactSheet sheet = DrawContactSheet(nullptr, kWindow, 8);
  EXPECT_EQ(sheet.width, 0);
  EXPECT_TRUE(sheet.rgb.empty());
}

TEST(ContactSheet, PngHoldsTheSheetExactly) {
  ContactSheet sheet = Draw({MakeIcoFile({MarkedImage(32)}), MakeIcoFile({MarkedImage(48)})}, 8);
  std::vector<uint8_t> encoded;
  std::string error;
  ASSERT_TRUE(EncodePng(sheet.width, sheet.height, sheet.rgb, &encoded, &error)) << error;
  // The libpng simplified read API decodes the file as RGB, so it can be compared byte for byte
  // with the sheet.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, encoded.data(), encoded.size()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> decoded(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
  EXPECT_EQ(int(image.width), sheet.width);
  EXPECT_EQ(int(image.height), sheet.height);
  EXPECT_EQ(decoded, sheet.rgb);
  // A sheet of zero width and height is refused.
  EXPECT_FALSE(EncodePng(0, 0, {}, &encoded, &error));
}

// Names are read in the package's code page and drawn with the pixel font's letters: what that
// code page reads as a letter the font lacks is drawn as '?', never as the 1252 letter that
// happens to share its byte.
TEST(ContactSheet, NamesAreReadInTheirCodePage) {
  struct {
    const char* what;
    const char* name;
    int codePage;
    const char* drawnAs;  // a 1252 name that draws the same
  } cases[] = {
      {"Cyrillic in 1251", "\xCA\xEE\xF8", 1251, "???"},
      {"the same bytes in 1252", "\xCA\xEE\xF8", 1252, "\xCA\xEE\xF8"},
      {"Czech in 1250: letters 1252 shares, and one it lacks", "\x8E\xE1\xF8", 1250, "\x8E\xE1?"},
      {"Chinese in 936", "\xBF\xD5\xCF\xD0", 936, "??"},
  };
  std::vector<uint8_t> ico = MakeIcoFile({MarkedImage(16)});
  // Each call draws a one-column sheet of the same single ICO, so only the name can make two
  // sheets differ.
  auto sheetOf = [&](const char* name, int codePage) { return Draw({ico}, 1, {name}, codePage).rgb; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sheetOf(c.name, c.codePage), sheetOf(c.drawnAs, 1252));
  }
  // The same bytes must draw differently in 1251 and 1252, or the equalities above could hold with
  // the names left undrawn.
  EXPECT_NE(sheetOf("\xCA\xEE\xF8", 1251), sheetOf("\xCA\xEE\xF8", 1252));
}
