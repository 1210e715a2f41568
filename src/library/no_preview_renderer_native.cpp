/*
 * Supplies a renderer whose render always yields no bitmap and whose release does nothing.
 */
#include "library/preview_renderer.h"

namespace {
PreviewBitmap RenderNothing(void*, const uint8_t*, uint32_t) { return nullptr; }
void ReleaseNothing(void*, PreviewBitmap) {}
}  // namespace

PreviewRenderer NoPreviewRenderer() { return PreviewRenderer{nullptr, RenderNothing, ReleaseNothing}; }
