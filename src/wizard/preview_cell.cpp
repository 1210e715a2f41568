/*
 * Scales the welcome page's 96-dpi preview cell to a screen resolution. The picture side, item
 * width, picture placement and text rows all pass through ScaleToDpi, so at 96 dpi they equal the
 * header's constants.
 */
#include "wizard/preview_cell.h"

#include "wizard/screen_scale.h"

namespace {
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 60;
constexpr int kStretchedSide = kPreviewPictureSide;
constexpr int kStretchedLeft = 8;
constexpr int kStretchedTop = 6;
constexpr int kFormatsBelowName = kPreviewFormatsTop - kPreviewNameTop;
constexpr int kBottomMargin = kPreviewItemHeight - kPreviewFormatsTop - kPreviewLineHeight;
}  // namespace

PicturePlacement PlacePreviewPicture(int imageWidth, int imageHeight) {
  return PlacePreviewPictureAt(imageWidth, imageHeight, kLayoutDpi);
}

int PreviewPictureSideAt(int dpi) { return ScaleToDpi(kStretchedSide, dpi); }

int PreviewItemWidthAt(int dpi) { return ScaleToDpi(kPreviewItemWidth, dpi); }

PicturePlacement PlacePreviewPictureAt(int imageWidth, int imageHeight, int dpi) {
  int side = PreviewPictureSideAt(dpi);
  // This compares the unscaled width with the scaled side. At 144 dpi the side is 72, so a
  // 60-pixel image is not stretched here; it scales to 90 and is then capped at 72.
  if (imageWidth > side)
    return {ScaleToDpi(kStretchedLeft, dpi), ScaleToDpi(kStretchedTop, dpi), side, side, true};
  int width = ScaleToDpi(imageWidth, dpi);
  if (width > side) width = side;
  // The height keeps the image's proportions; a zero width keeps the raw height rather than
  // dividing by zero.
  int height = imageWidth > 0 ? int(static_cast<long long>(imageHeight) * width / imageWidth) : imageHeight;
  return {(ScaleToDpi(kPictureWidth, dpi) - width) / 2, (ScaleToDpi(kPictureHeight, dpi) - height) / 2, width, height,
          width != imageWidth};
}

PreviewCellRows PreviewCellRowsAt(int dpi) {
  PreviewCellRows rows;
  rows.nameTop = ScaleToDpi(kPreviewNameTop, dpi);
  rows.lineHeight = ScaleToDpi(kPreviewLineHeight, dpi);
  rows.formatsTop = rows.nameTop + ScaleToDpi(kFormatsBelowName, dpi);
  rows.itemHeight = rows.formatsTop + rows.lineHeight + ScaleToDpi(kBottomMargin, dpi);
  return rows;
}
