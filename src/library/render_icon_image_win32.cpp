/*
 * Draws an icon image block as a GDI bitmap for the installer. The block is composited into a
 * 32-bit bottom-up DIB section and copied into a screen-format bitmap on a second memory context.
 * The DIB is then deleted, so only the device bitmap is returned. kGdiPreviewRenderer adapts this
 * to the PreviewRenderer callbacks.
 */
#include "library/render_icon_image_win32.h"

#include "library/composite_icon_pixels.h"

namespace {
PreviewBitmap RenderForLibrary(void*, const uint8_t* block, uint32_t blockSize) {
  return RenderIconImage(block, blockSize);
}

void DeletePreview(void*, PreviewBitmap bitmap) { DeleteObject(static_cast<HBITMAP>(bitmap)); }

// A screen-format copy of a 32-bit DIB section, made on a second memory context.
HBITMAP CopyToScreenBitmap(HDC dibContext, HBITMAP dib, int width, int height) {
  HDC screenContext = CreateCompatibleDC(nullptr);
  if (!screenContext) return nullptr;
  HBITMAP bitmap = CreateBitmap(width, height, UINT(GetDeviceCaps(screenContext, PLANES)),
                                UINT(GetDeviceCaps(screenContext, BITSPIXEL)), nullptr);
  if (bitmap) {
    HGDIOBJ oldDib = SelectObject(dibContext, dib);
    HGDIOBJ oldBitmap = SelectObject(screenContext, bitmap);
    BitBlt(screenContext, 0, 0, width, height, dibContext, 0, 0, SRCCOPY);
    // The earlier selections are put back so that neither context still holds the DIB or the new
    // bitmap when the context is deleted and the DIB is freed.
    SelectObject(screenContext, oldBitmap);
    SelectObject(dibContext, oldDib);
  }
  DeleteDC(screenContext);
  return bitmap;
}
}  // namespace

HBITMAP RenderIconImage(const uint8_t* block, uint32_t blockSize) {
  // The window colour is read on every call, so each preview is composited onto the colour current
  // when it is rendered.
  const WindowColour window = WindowColourFromColorRef(GetSysColor(COLOR_WINDOW));
  IconBlockLayout layout{};
  if (!block || blockSize < kIconHeaderSize || MeasureIconBlock(block, &layout) != IconBlockStatus::Ok) return nullptr;

  HDC dibContext = CreateCompatibleDC(nullptr);
  if (!dibContext) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = layout.width;
  info.bmiHeader.biHeight = layout.height;  // positive: bottom-up, the rows as the block stores them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dibContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP bitmap = nullptr;
  if (dib && bits &&
      CompositeIconPixels(block, blockSize, window, static_cast<uint8_t*>(bits), CompositePixelBytes(layout)))
    bitmap = CopyToScreenBitmap(dibContext, dib, layout.width, layout.height);
  // The DIB is deleted whether or not compositing and the copy succeeded; the returned bitmap does
  // not depend on it.
  if (dib) DeleteObject(dib);
  DeleteDC(dibContext);
  return bitmap;
}

const PreviewRenderer kGdiPreviewRenderer{nullptr, RenderForLibrary, DeletePreview};
