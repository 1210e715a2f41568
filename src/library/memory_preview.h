#pragma once
#include <cstdint>

#include "library/composite_icon_pixels.h"
#include "library/preview_renderer.h"

// A preview kept in memory: the composited pixels as CompositeIconPixels lays them out
// (blue, green, red, 255; bottom row first).
struct MemoryPreview {
  int32_t width;
  int32_t height;
  uint8_t* pixels;
};

// Renders into MemoryPreview records composited on `*window`, which must outlive the renderer.
PreviewRenderer MemoryPreviewRenderer(const WindowColour* window);

inline const MemoryPreview* AsMemoryPreview(PreviewBitmap bitmap) { return static_cast<const MemoryPreview*>(bitmap); }
