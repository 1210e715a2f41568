/*
 * Renders image blocks into heap-allocated MemoryPreview records for builds without GDI.
 * RenderIntoMemory measures the block, allocates the record and its pixel buffer, and composites
 * the block onto the window colour passed as the renderer's context. ReleaseMemoryPreview frees
 * both allocations.
 */
#include "library/memory_preview.h"

#include <cstdlib>

namespace {
PreviewBitmap RenderIntoMemory(void* context, const uint8_t* block, uint32_t blockSize) {
  IconBlockLayout layout{};
  if (!block || blockSize < kIconHeaderSize || MeasureIconBlock(block, &layout) != IconBlockStatus::Ok) return nullptr;
  auto* preview = static_cast<MemoryPreview*>(std::calloc(1, sizeof(MemoryPreview)));
  if (!preview) return nullptr;
  uint64_t bytes = CompositePixelBytes(layout);
  preview->width = layout.width;
  preview->height = layout.height;
  // A layout needing zero bytes still gets one, so a null from malloc can only mean the allocation
  // failed.
  preview->pixels = static_cast<uint8_t*>(std::malloc(bytes ? size_t(bytes) : 1));
  const WindowColour& window = *static_cast<const WindowColour*>(context);
  if (!preview->pixels || !CompositeIconPixels(block, blockSize, window, preview->pixels, bytes)) {
    // On any failure both allocations are freed (free ignores null), so the caller gets either a
    // complete record or nothing.
    std::free(preview->pixels);
    std::free(preview);
    return nullptr;
  }
  return preview;
}

void ReleaseMemoryPreview(void*, PreviewBitmap bitmap) {
  auto* preview = static_cast<MemoryPreview*>(bitmap);
  if (!preview) return;
  std::free(preview->pixels);
  std::free(preview);
}
}  // namespace

PreviewRenderer MemoryPreviewRenderer(const WindowColour* window) {
  return PreviewRenderer{const_cast<WindowColour*>(window), RenderIntoMemory, ReleaseMemoryPreview};
}
