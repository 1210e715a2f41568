#include "wizard/preview_cell.h"

namespace {
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 60;
constexpr int kStretchedSide = 48;
constexpr int kStretchedLeft = 8;
constexpr int kStretchedTop = 6;
}  // namespace

PicturePlacement PlacePreviewPicture(int imageWidth, int imageHeight) {
  if (imageWidth > kStretchedSide) return {kStretchedLeft, kStretchedTop, kStretchedSide, kStretchedSide, true};
  return {(kPictureWidth - imageWidth) / 2, (kPictureHeight - imageHeight) / 2, imageWidth, imageHeight, false};
}
