#pragma once
#include <windows.h>

#include <cstdint>

#include "library/preview_renderer.h"

// A device bitmap in the screen's format holding the image block composited onto the window
// colour (COLOR_WINDOW, read now). None when no block is given or GDI makes no bitmap.
HBITMAP RenderIconImage(const uint8_t* block, uint32_t blockSize);

// Renders with RenderIconImage and releases with DeleteObject.
extern const PreviewRenderer kGdiPreviewRenderer;
