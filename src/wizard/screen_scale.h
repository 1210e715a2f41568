#pragma once

// The pages' own pixel layouts (header lines, preview cells) are drawn for 96 dpi, the screen
// resolution that dialog templates and fonts are designed at.
constexpr int kLayoutDpi = 96;

// A length laid out at 96 dpi, at `dpi` (96 when unknown), rounded to the nearest pixel as
// MulDiv rounds.
inline int ScaleToDpi(int pixels, int dpi) {
  if (dpi <= 0) dpi = kLayoutDpi;
  long long scaled = static_cast<long long>(pixels) * dpi;
  return static_cast<int>((scaled + kLayoutDpi / 2) / kLayoutDpi);
}
