#pragma once

struct PixelRect {
  int left, top, right, bottom;
};

struct PixelPoint {
  int x, y;
};

// Top-left corner that centres a window of the given rectangle's size in `area`, clamped so
// that its top-left edge stays inside the area when the window is larger.
PixelPoint CenterInArea(const PixelRect& window, const PixelRect& area);
