/*
 * Centres a window rectangle in an area one axis at a time, pinning it to the area's near edge
 * when it is larger than the area.
 */
#include "wizard/window_placement.h"

namespace {
int CenterOnAxis(int size, int low, int high) {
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
