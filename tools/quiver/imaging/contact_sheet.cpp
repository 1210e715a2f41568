#include "imaging/contact_sheet.h"

#include <algorithm>
#include <array>

#include "library/image_preview.h"
#include "library/memory_preview.h"
#include "imaging/pixel_font.h"
#include "text/utf8.h"
#include "wizard/preview_cell.h"

namespace {
constexpr uint8_t kLightGrey = 192;  // the stock light grey brush
constexpr uint8_t kFormatsGrey = 140;

struct Cell {
  ContactSheet* sheet;
  int left, top;
};

// Sets a pixel of the cell, clipped to the cell as the list clips each item.
void Plot(const Cell& cell, int x, int y, const uint8_t rgb[3]) {
  if (x < 0 || x >= kCellWidth || y < 0 || y >= kCellHeight) return;
  uint8_t* p = &cell.sheet->rgb[(size_t(cell.top + y) * cell.sheet->width + cell.left + x) * 3];
  p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
}

// Pixel (x, y) of a preview counted from its top; the preview itself is stored bottom row first.
void PreviewPixel(const MemoryPreview& preview, int x, int y, uint8_t rgb[3]) {
  const uint8_t* p = &preview.pixels[(size_t(preview.height - 1 - y) * preview.width + x) * 4];
  rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
}

// Where the welcome page puts the picture; a stretch drops rows and columns (COLORONCOLOR).
void DrawPicture(const Cell& cell, const MemoryPreview& preview) {
  const PicturePlacement place = PlacePreviewPicture(preview.width, preview.height);
  uint8_t rgb[3];
  for (int y = 0; y < place.height; ++y)
    for (int x = 0; x < place.width; ++x) {
      PreviewPixel(preview, x * preview.width / place.width, y * preview.height / place.height, rgb);
      Plot(cell, place.x + x, place.y + y, rgb);
    }
}

// One line of text centred in the cell's width and cut by its edges, like DT_CENTER.
void DrawCentredText(const Cell& cell, int top, const std::string& text, const uint8_t rgb[3]) {
  int x = (kCellWidth - TextWidth(text)) / 2;
  for (unsigned char character : text) {
    const uint8_t* columns = GlyphColumns(character);
    for (int column = 0; column < kGlyphWidth; ++column)
      for (int row = 0; row < std::min(kGlyphHeight, kPreviewLineHeight); ++row)
        if (columns[column] >> row & 1) Plot(cell, x + column, top + 1 + row, rgb);
    x += kGlyphAdvance;
  }
}

// The code point of each Windows-1252 byte from 0x80 on (0 where 1252 defines none).
const std::array<char32_t, 128>& Cp1252CodePoints() {
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> points{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      size_t length;
      long point = DecodeUtf8(CodePageToUtf8(std::string(1, char(byte)), kDefaultCodePage), 0, &length);
      points[size_t(byte - 0x80)] = point < 0 || point == 0xFFFD ? 0 : char32_t(point);
    }
    return points;
  }();
  return table;
}

// A name in the pixel font's repertoire: each character as its Windows-1252 byte, '?' for any
// character that code page lacks (the font draws 1252's letters as their base letters).
std::string FontText(const char* name, int codePage) {
  std::string utf8 = CodePageToUtf8(name, codePage), text;
  const std::array<char32_t, 128>& table = Cp1252CodePoints();
  for (size_t i = 0; i < utf8.size();) {
    size_t length;
    long point = DecodeUtf8(utf8, i, &length);
    i += length;
    char byte = '?';
    if (point >= 0 && point < 0x80) byte = char(point);
    for (size_t k = 0; k < table.size() && point >= 0x80; ++k)
      if (table[k] == point) byte = char(0x80 + k);
    text += byte;
  }
  return text;
}

void DrawCell(const Cell& cell, LibraryEntry& entry, const PreviewRenderer& renderer, int codePage) {
  const IconImage* best = WelcomeImage(&entry, renderer);
  if (best && best->bitmap) DrawPicture(cell, *AsMemoryPreview(best->bitmap));
  const uint8_t grey[3] = {kLightGrey, kLightGrey, kLightGrey};
  for (int y = kPreviewEdgeInset; y < kCellHeight - kPreviewEdgeInset; ++y) Plot(cell, kCellWidth - 1, y, grey);
  const uint8_t black[3] = {0, 0, 0}, formatsGrey[3] = {kFormatsGrey, kFormatsGrey, kFormatsGrey};
  DrawCentredText(cell, kPreviewNameTop, entry.name[0] ? FontText(entry.name, codePage) : "(untitled)", black);
  DrawCentredText(cell, kPreviewFormatsTop, "(" + std::to_string(entry.formatCount) + " formats)", formatsGrey);
}
}  // namespace

ContactSheet DrawContactSheet(LibraryEntry* library, WindowColour window, int columns, int codePage) {
  int count = 0;
  for (const LibraryEntry* entry = library; entry; entry = entry->next) ++count;
  ContactSheet sheet{0, 0, {}};
  if (count == 0 || columns < 1) return sheet;
  sheet.width = std::min(count, columns) * kCellWidth;
  sheet.height = (count + columns - 1) / columns * kCellHeight;
  sheet.rgb.resize(size_t(sheet.width) * sheet.height * 3);
  for (size_t i = 0; i < sheet.rgb.size(); i += 3) {
    sheet.rgb[i] = window.red;
    sheet.rgb[i + 1] = window.green;
    sheet.rgb[i + 2] = window.blue;
  }
  int k = 0;
  const PreviewRenderer renderer = MemoryPreviewRenderer(&window);
  for (LibraryEntry* entry = library; entry; entry = entry->next, ++k)
    DrawCell(Cell{&sheet, k % columns * kCellWidth, k / columns * kCellHeight}, *entry, renderer, codePage);
  return sheet;
}
