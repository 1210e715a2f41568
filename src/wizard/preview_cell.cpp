#include "wizard/preview_cell.h"

#include "wizard/screen_scale.h"

namespace {
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 60;
constexpr int kStretchedSide = 48;
constexpr int kStretchedLeft = 8;
constexpr int kStretchedTop = 6;
constexpr int kFormatsBelowName = kPreviewFormatsTop - kPreviewNameTop;
constexpr int kBottomMargin = kPreviewItemHeight - kPreviewFormatsTop - kPreviewLineHeight;
}  // namespace

PicturePlacement PlacePreviewPicture(int imageWidth, int imageHeight) {
  if (imageWidth > kStretchedSide) return {kStretchedLeft, kStretchedTop, kStretchedSide, kStretchedSide, true};
  return {(kPictureWidth - imageWidth) / 2, (kPictureHeight - imageHeight) / 2, imageWidth, imageHeight, false};
}

PreviewCellRows PreviewCellRowsAt(int dpi) {
  PreviewCellRows rows;
  rows.nameTop = kPreviewNameTop;
  rows.lineHeight = ScaleToDpi(kPreviewLineHeight, dpi);
  rows.formatsTop = rows.nameTop + ScaleToDpi(kFormatsBelowName, dpi);
  rows.itemHeight = rows.formatsTop + rows.lineHeight + ScaleToDpi(kBottomMargin, dpi);
  return rows;
}
