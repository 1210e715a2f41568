// The GDI path of the previews: a rendered image read back from its device bitmap holds exactly
// what CompositeIconPixels gives on the window colour in force when it was rendered.
#include <windows.h>

#include <vector>

#include "library/composite_icon_pixels.h"
#include "library/image_preview.h"
#include "library/library_model.h"
#include "library/render_icon_image_win32.h"
#include "unit/icon_block_builder.h"
#include "win32/win32_check.h"

namespace {
// 7 x 5 at 32 bits: 35 pixels, so both the four-pixel steps and the single-pixel tail are used.
std::vector<uint8_t> AlphaImage() {
  std::vector<TestPixel> stored;
  const uint8_t alphas[] = {0, 255, 128, 64, 1, 254, 200};
  for (int row = 0; row < 5; ++row)
    for (int x = 0; x < 7; ++x)
      stored.push_back({uint8_t(200 - 30 * row), uint8_t(100 + 20 * x), uint8_t(50 + row * x), alphas[(x + row) % 7]});
  return MakeAlphaBlock(7, 5, stored);
}

// 9 x 4 at 8 bits, with masked black pixels (window) and masked coloured ones (black).
std::vector<uint8_t> MaskedImage() {
  std::vector<uint8_t> table(1024, 0);
  for (int i = 1; i < 256; ++i) table[4 * i] = uint8_t(i), table[4 * i + 1] = uint8_t(255 - i), table[4 * i + 2] = 77;
  std::vector<uint8_t> colour(12 * 4, 0), mask(4 * 4, 0);
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 9; ++x) colour[12 * row + x] = uint8_t((x * 3 + row * 5) % 4 == 0 ? 0 : 10 * x + row + 1);
  mask[0] = 0xF0, mask[4] = 0x0F, mask[5] = 0x80, mask[12] = 0xAA;
  return MakeIconBlock(9, 8, 8, table, colour, mask);
}

// The bitmap's pixels as a 32-bit bottom-up DIB, as GDI converts them back.
std::vector<uint8_t> ReadBack(HBITMAP bitmap, int width, int height) {
  std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  int lines = GetDIBits(screen, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  CHECK_INT(lines, height, "GetDIBits reads every row");
  return pixels;
}

void CheckRenderMatchesComposite(const char* what, const std::vector<uint8_t>& block) {
  IconBlockLayout layout{};
  if (!CHECK(MeasureIconBlock(block.data(), &layout) == IconBlockStatus::Ok)) return;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  HBITMAP bitmap = RenderIconImage(block.data(), uint32_t(block.size()));
  if (!CHECK(bitmap != nullptr)) return;

  BITMAP shape{};
  CHECK(GetObjectA(bitmap, sizeof shape, &shape) == sizeof shape);
  CHECK_INT(shape.bmWidth, layout.width, what);
  CHECK_INT(shape.bmHeight, layout.height, what);
  HDC screen = GetDC(nullptr);
  CHECK_INT(shape.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL), "the screen's bits per pixel");
  CHECK_INT(shape.bmPlanes, GetDeviceCaps(screen, PLANES), "the screen's planes");
  ReleaseDC(nullptr, screen);

  std::vector<uint8_t> expected(CompositePixelBytes(layout));
  CHECK(CompositeIconPixels(block.data(), uint32_t(block.size()), WindowColourFromColorRef(window), expected.data(),
                            expected.size()));
  std::vector<uint8_t> actual = ReadBack(bitmap, layout.width, layout.height);
  int mismatches = 0;
  for (size_t i = 0; i < expected.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (actual[i + c] != expected[i + c] && mismatches++ < 5)
        std::printf("  %s: pixel %u channel %u: GDI %u, composite %u\n", what, unsigned(i / 4), unsigned(c),
                    actual[i + c], expected[i + c]);
  CHECK_INT(mismatches, 0, what);
  CHECK(DeleteObject(bitmap));
}
}  // namespace

int main() {
  const COLORREF original = GetSysColor(COLOR_WINDOW);
  CheckRenderMatchesComposite("32 bits on the default window colour", AlphaImage());
  CheckRenderMatchesComposite("8 bits with mask", MaskedImage());

  // The window colour is read at each render: on a colour whose red, green and blue all differ a
  // clear pixel must show exactly that colour, in the right channels.
  const int element = COLOR_WINDOW;
  const COLORREF tinted = RGB(0x30, 0x90, 0xC0);
  if (CHECK(SetSysColors(1, &element, &tinted))) {
    CheckRenderMatchesComposite("32 bits on a tinted window colour", AlphaImage());
    std::vector<uint8_t> clearBlock = MakeAlphaBlock(1, 1, {{1, 2, 3, 0}});
    HBITMAP clear = RenderIconImage(clearBlock.data(), uint32_t(clearBlock.size()));
    CHECK(clear != nullptr);
    std::vector<uint8_t> pixel = ReadBack(clear, 1, 1);
    CHECK_INT(pixel[0], 0xC0, "blue of a clear pixel");
    CHECK_INT(pixel[1], 0x90, "green of a clear pixel");
    CHECK_INT(pixel[2], 0x30, "red of a clear pixel");
    DeleteObject(clear);
    SetSysColors(1, &element, &original);
  }

  std::vector<uint8_t> sixteen = MakeIconBlock(1, 2, 16, {}, {1, 2, 3, 4}, {0, 0, 0, 0});
  CHECK(RenderIconImage(nullptr, 0) == nullptr);
  CHECK(RenderIconImage(sixteen.data(), uint32_t(sixteen.size())) == nullptr);
  std::vector<uint8_t> block = AlphaImage();
  CHECK(RenderIconImage(block.data(), uint32_t(block.size() - 1)) == nullptr);

  // Through the library: a readable image gets a device bitmap when first asked for, and
  // releasing the library deletes it.
  std::vector<uint8_t> ico = MakeIcoFile({AlphaImage(), MaskedImage(), sixteen});
  std::vector<uint8_t> list(4, 0);
  list[0] = 1;
  const char name[] = "Sample";
  uint8_t field[4];
  WriteLe32(field, sizeof name - 1);
  list.insert(list.end(), field, field + 4);
  list.insert(list.end(), name, name + sizeof name - 1);
  WriteLe32(field, 3);
  list.insert(list.end(), field, field + 4);
  WriteLe32(field, uint32_t(ico.size()));
  list.insert(list.end(), field, field + 4);
  list.insert(list.end(), ico.begin(), ico.end());
  LibraryEntry* library = ParseLibraryList(list.data(), uint32_t(list.size()));
  if (CHECK(library != nullptr) && CHECK(library->images && library->images->next && library->images->next->next)) {
    IconImage* alpha = library->images;
    IconImage* masked = alpha->next;
    CHECK(alpha->bitmap == nullptr && masked->bitmap == nullptr);  // made when first asked for
    HGDIOBJ first = ImagePreview(alpha, kGdiPreviewRenderer);
    HGDIOBJ second = ImagePreview(masked, kGdiPreviewRenderer);
    CHECK(GetObjectType(first) == OBJ_BITMAP);
    CHECK(GetObjectType(second) == OBJ_BITMAP);
    CHECK(ImagePreview(alpha, kGdiPreviewRenderer) == first);
    CHECK(ImagePreview(masked->next, kGdiPreviewRenderer) == nullptr);
    ReleaseLibraryList(library, kGdiPreviewRenderer);
    CHECK(GetObjectType(first) == 0);
    CHECK(GetObjectType(second) == 0);
  }
  return FinishChecks();
}
