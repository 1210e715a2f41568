#pragma once
// The page chrome's pixel layout, worked out without Windows: where a page window is centred
// and where the header band's title and subtitle lines lie.

struct PixelRect {
  int left, top, right, bottom;
};

struct PixelPoint {
  int x, y;
};

// Top-left corner that centres a window of the given rectangle's size in `area`, clamped so
// that its top-left edge stays inside the area when the window is larger.
PixelPoint CenterInArea(const PixelRect& window, const PixelRect& area);

// The header band's title and subtitle lines on a page `clientWidth` pixels wide. At 96 dpi the
// title line is (15, 5, width - 70, 32) and the subtitle line lies one pixel right and 27 down;
// at other resolutions every offset grows with `dpi`, as the fonts drawn in them do, so that a
// 16-point title never runs into the subtitle.
struct HeaderLines {
  PixelRect title, subtitle;
};
HeaderLines HeaderTextLines(int clientWidth, int dpi);
