/*
 * Computes the page chrome's pixel geometry without Windows calls: clamped centring of a window in
 * an area, and the header's title and subtitle rectangles scaled to a DPI.
 */
#include "wizard/page_chrome_layout.h"

#include "wizard/screen_scale.h"

namespace {
constexpr PixelRect kTitleMargins = {15, 5, 70, 32};  // left, top, right margin, bottom
constexpr PixelPoint kSubtitleShift = {1, 27};

int CenterOnAxis(int size, int low, int high) {
  // A 100-pixel window in 0..400 starts at 150; a 500-pixel one gives -50 and is pinned to low.
  int position = low + (high - low - size) / 2;
  if (position < low) return low;
  if (position + size > high) return high - size;
  return position;
}
}  // namespace

PixelPoint CenterInArea(const PixelRect& window, const PixelRect& area) {
  return PixelPoint{CenterOnAxis(window.right - window.left, area.left, area.right),
                    CenterOnAxis(window.bottom - window.top, area.top, area.bottom)};
}

HeaderLines HeaderTextLines(int clientWidth, int dpi) {
  const PixelRect& m = kTitleMargins;
  const PixelPoint& d = kSubtitleShift;
  PixelRect title = {ScaleToDpi(m.left, dpi), ScaleToDpi(m.top, dpi), clientWidth - ScaleToDpi(m.right, dpi),
                     ScaleToDpi(m.bottom, dpi)};
  // The subtitle's offsets are summed before scaling, so at 96 dpi it is (16, 32, width - 69, 59).
  PixelRect subtitle = {ScaleToDpi(m.left + d.x, dpi), ScaleToDpi(m.top + d.y, dpi),
                        clientWidth - ScaleToDpi(m.right - d.x, dpi), ScaleToDpi(m.bottom + d.y, dpi)};
  return HeaderLines{title, subtitle};
}
