#pragma once

// One cell of the welcome page's preview list, in pixels from the item's top-left corner: a
// 64 x 60 picture cell, a light grey line at the right edge, then the name and the formats line.
// These are the rows at 96 dpi; PreviewCellRowsAt gives them at the screen's resolution.
constexpr int kPreviewItemWidth = 67;
constexpr int kPreviewItemHeight = 88;
constexpr int kPreviewEdgeInset = 2;  // the edge line stops this far from the top and bottom
constexpr int kPreviewNameTop = 60;
constexpr int kPreviewFormatsTop = 72;
constexpr int kPreviewLineHeight = 11;

struct PicturePlacement {
  int x, y;           // top-left corner in the cell
  int width, height;  // size drawn
  bool stretched;
};

// Where a preview image goes: wider than 48 pixels, stretched to 48 x 48 at (8, 6); otherwise
// at its own size, centred in the picture cell. Only the width decides, so a narrow but tall
// image keeps its size.
PicturePlacement PlacePreviewPicture(int imageWidth, int imageHeight);

// The rows of a cell at a screen resolution. The picture keeps its pixels; the two text lines
// grow with the small font drawn in them, and the item's height with them, so that at 144 dpi
// the name and the formats line neither overlap nor lose their lower half.
struct PreviewCellRows {
  int nameTop, formatsTop, lineHeight, itemHeight;
};
PreviewCellRows PreviewCellRowsAt(int dpi);
