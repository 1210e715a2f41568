#include "contact_sheet.h"

#include <algorithm>

#include "library/choose_best_image.h"
#include "library/memory_preview.h"
#include "pixel_font.h"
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

// A name in the pixel font's repertoire: each character as its Windows-1252 byte, '?' for any
// character that code page lacks (the font draws 1252's letters as their base letters).
std::string FontText(const char* name, int codePage) {
  std::string utf8 = CodePageToUtf8(name, codePage), text, byte;
  for (size_t i = 0; i < utf8.size();) {
    size_t length = 1;
    while (i + length < utf8.size() && (uint8_t(utf8[i + length]) & 0xC0) == 0x80) ++length;
    ConversionFailure failure{};
    text += ConvertUtf8ToCodePage(utf8.substr(i, length), kDefaultCodePage, &byte, &failure) ? byte : "?";
    i += length;
  }
  return text;
}

void DrawCell(const Cell& cell, const LibraryEntry& entry, int codePage) {
  const IconImage* best = ChooseBestImage(entry.images, kWelcomeSizeIndex, kWelcomeDepthIndex);
  if (best && best->bitmap) DrawPicture(cell, *AsMemoryPreview(best->bitmap));
  const uint8_t grey[3] = {kLightGrey, kLightGrey, kLightGrey};
  for (int y = kPreviewEdgeInset; y < kCellHeight - kPreviewEdgeInset; ++y) Plot(cell, kCellWidth - 1, y, grey);
  const uint8_t black[3] = {0, 0, 0}, formatsGrey[3] = {kFormatsGrey, kFormatsGrey, kFormatsGrey};
  DrawCentredText(cell, kPreviewNameTop, entry.name[0] ? FontText(entry.name, codePage) : "(untitled)", black);
  DrawCentredText(cell, kPreviewFormatsTop, "(" + std::to_string(entry.formatCount) + " formats)", formatsGrey);
}
}  // namespace

ContactSheet DrawContactSheet(const LibraryEntry* library, WindowColour window, int columns, int codePage) {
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
  for (const LibraryEntry* entry = library; entry; entry = entry->next, ++k)
    DrawCell(Cell{&sheet, k % columns * kCellWidth, k / columns * kCellHeight}, *entry, codePage);
  return sheet;
}
