#pragma once

// One cell of the welcome page's preview list, in pixels from the item's top-left corner: a
// 64 x 60 picture cell, a light grey line at the right edge, then the name and the formats line.
// These are the rows at 96 dpi; PreviewCellRowsAt and PlacePreviewPictureAt give them at the
// screen's resolution, where the whole cell grows with it.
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

constexpr int kPreviewPictureSide = 48;

// Where a preview image goes at 96 dpi: wider than 48 pixels, stretched to 48 x 48 at (8, 6);
// otherwise at its own size, centred in the picture cell. Only the width decides, so a narrow
// but tall image keeps its size.
PicturePlacement PlacePreviewPicture(int imageWidth, int imageHeight);

// The picture's side at a resolution: 48 x dpi / 96 (60 at 120 dpi, 72 at 144, 96 at 192).
int PreviewPictureSideAt(int dpi);

// The same at a resolution, the picture cell and its offsets scaled: an image wider than the
// side is drawn at the side; a smaller one at its size scaled with the screen, at most the side
// (its height in proportion), centred. At 96 dpi exactly PlacePreviewPicture.
PicturePlacement PlacePreviewPictureAt(int imageWidth, int imageHeight, int dpi);

// The item's width at a resolution.
int PreviewItemWidthAt(int dpi);

// The rows of a cell at a screen resolution: the name below the scaled picture cell; the two text
// lines grow with the small font drawn in them, and the item's height with them, so that at
// 144 dpi the name and the formats line neither overlap nor lose their lower half.
struct PreviewCellRows {
  int nameTop, formatsTop, lineHeight, itemHeight;
};
PreviewCellRows PreviewCellRowsAt(int dpi);
