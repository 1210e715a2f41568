#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "text/codepage.h"
#include "library/composite_icon_pixels.h"
#include "library/library_entry.h"
#include "wizard/preview_cell.h"

// The welcome page's preview list laid out flat: one 67 x 88 cell per entry, `columns` cells to
// a row, no gaps, on the window colour. Each cell shows the entry's best image as the page draws
// it, a light grey line at its right edge, the entry's name and its "(N formats)" line.
constexpr int kCellWidth = kPreviewItemWidth;
constexpr int kCellHeight = kPreviewItemHeight;

struct ContactSheet {
  int width;
  int height;
  std::vector<uint8_t> rgb;  // top row first, 3 bytes a pixel
};

// Each entry's picture is rendered as the page renders it, on first use, by a MemoryPreviewRenderer
// on `window`; release the library with a MemoryPreviewRenderer. Names are read in `codePage` and
// drawn with the pixel font's letters ('?' for what it lacks). An empty library gives a sheet of
// 0 x 0.
ContactSheet DrawContactSheet(LibraryEntry* library, WindowColour window, int columns,
                              int codePage = kDefaultCodePage);
