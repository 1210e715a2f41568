#pragma once
#include <cstdint>

#include "library/library_entry.h"

// Turns one image block into a preview bitmap, and frees such bitmaps: GDI bitmaps in the
// installer, memory buffers in the tool and the tests. `render` may return none.
struct PreviewRenderer {
  void* context;
  PreviewBitmap (*render)(void* context, const uint8_t* block, uint32_t blockSize);
  void (*release)(void* context, PreviewBitmap bitmap);
};

// Renders nothing: for reading a library's structure without drawing it.
PreviewRenderer NoPreviewRenderer();
