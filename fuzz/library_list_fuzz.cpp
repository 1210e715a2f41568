// A library list in (entry count, then name / format count / data records): the library model
// with ICO directories, image blocks and compositing into memory (every preview compared with a
// pixel-by-pixel rendering of the compositing rules), the preview choice, then the copy engine
// writing the library into an in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "install/copy_library_files.h"
#include "install/memory_file_system.h"
#include "library/choose_best_image.h"
#include "library/icon_block.h"
#include "library/image_preview.h"
#include "library/library_model.h"
#include "library/memory_preview.h"
#include "package/byte_order.h"

namespace {
constexpr WindowColour kWindow{0x10, 0x80, 0xF0};

void Check(bool condition) {
  if (!condition) std::abort();
}

// The colour of pixel x of a stored row and whether it is drawn as it is, one pixel at a time.
struct Pixel {
  uint8_t blue, green, red, alpha;
};

Pixel StoredPixel(const uint8_t* table, const uint8_t* row, int32_t bits, int32_t x) {
  auto indexed = [&](uint32_t index) { return Pixel{table[4 * index], table[4 * index + 1], table[4 * index + 2], 255}; };
  switch (bits) {
    case 1:
      return (row[x / 8] & (128 >> (x % 8))) ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    case 4:
      return indexed(x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4);
    case 8:
      return indexed(row[x]);
    case 24:
      return Pixel{row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
    default:
      return Pixel{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
  }
}

uint8_t Blend(uint32_t alpha, uint32_t colour, uint32_t window) { return uint8_t((alpha * colour + (255 - alpha) * window) / 255); }

void CheckPixels(const uint8_t* block, const MemoryPreview& preview) {
  IconBlockLayout layout{};
  Check(MeasureIconBlock(block, &layout) == IconBlockStatus::Ok);
  const uint8_t* table = block + kIconHeaderSize;
  const uint8_t* colour = table + 4 * layout.tableEntries;
  const uint8_t* mask = colour + uint64_t(layout.colourStride) * layout.height;
  for (int32_t r = 0; r < layout.height; ++r) {
    for (int32_t x = 0; x < layout.width; ++x) {
      Pixel pixel = StoredPixel(table, colour + uint64_t(r) * layout.colourStride, layout.bitCount, x);
      uint8_t expected[4] = {Blend(pixel.alpha, pixel.blue, kWindow.blue), Blend(pixel.alpha, pixel.green, kWindow.green),
                             Blend(pixel.alpha, pixel.red, kWindow.red), 255};
      bool masked = layout.bitCount != 32 && (mask[uint64_t(r) * layout.maskStride + x / 8] & (128 >> (x % 8)));
      if (masked) {
        bool black = pixel.blue == 0 && pixel.green == 0 && pixel.red == 0;
        expected[0] = black ? kWindow.blue : 0;
        expected[1] = black ? kWindow.green : 0;
        expected[2] = black ? kWindow.red : 0;
      }
      Check(std::memcmp(preview.pixels + (uint64_t(r) * layout.width + x) * 4, expected, 4) == 0);
    }
  }
}

// The tool's renderer, with every preview it makes checked against the rules.
PreviewBitmap RenderAndCheck(void* context, const uint8_t* block, uint32_t blockSize) {
  const PreviewRenderer& memory = *static_cast<const PreviewRenderer*>(context);
  PreviewBitmap bitmap = memory.render(memory.context, block, blockSize);
  if (bitmap) CheckPixels(block, *AsMemoryPreview(bitmap));
  return bitmap;
}

void ReleaseChecked(void* context, PreviewBitmap bitmap) {
  const PreviewRenderer& memory = *static_cast<const PreviewRenderer*>(context);
  memory.release(memory.context, bitmap);
}

// Every image is rendered here, not only the one the welcome page would ask for, so that every
// block the parse accepted goes through the compositing checks.
void CheckEntry(LibraryEntry& entry, const PreviewRenderer& renderer) {
  Check(entry.images != nullptr);
  Check(std::memchr(entry.name, 0, sizeof entry.name) != nullptr);
  for (IconImage* image = entry.images; image; image = image->next) {
    Check(image->bitmap == nullptr && !image->rendered);
    if (!image->readable) {
      Check(ImagePreview(image, renderer) == nullptr && !image->rendered);
      continue;
    }
    Check(image->width >= 1 && image->width <= kMaxIconSide && image->height >= 0 && image->height <= kMaxIconSide);
    Check(image->block >= entry.data && image->blockSize <= entry.dataSize &&
          uint64_t(image->block - entry.data) + image->blockSize <= entry.dataSize);
    const MemoryPreview* preview = AsMemoryPreview(ImagePreview(image, renderer));
    Check(preview != nullptr && preview->width == image->width && preview->height == image->height);
    // Every composited pixel is opaque.
    for (int64_t i = 0; i < int64_t(preview->width) * preview->height; ++i) Check(preview->pixels[i * 4 + 3] == 255);
  }
  Check(ChooseBestImage(entry.images, kWelcomeSizeIndex, kWelcomeDepthIndex) != nullptr);
}

void Install(const LibraryEntry* library) {
  uint32_t count = 0;
  for (const LibraryEntry* entry = library; entry; entry = entry->next) ++count;
  MemoryFileSystem memory = MakeMemoryFileSystem(true);
  memory.keepContents = false;
  const FileSystem fs = MemoryFileSystemInterface(&memory);
  InstallFailure failure{};
  int result = CopyLibraryFiles(fs, "C:\\Icons", library, count, CopyCallbacks{}, &failure);
  Check(result == 1 || failure.reason != InstallFailureReason::None);
  Check(memory.openFiles.empty());
  // Nothing is written outside the destination folder.
  for (const auto& [path, item] : memory.items)
    Check(path == "c:\\icons" || path.compare(0, 9, "c:\\icons\\") == 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PreviewRenderer memory = MemoryPreviewRenderer(&kWindow);
  const PreviewRenderer renderer{const_cast<PreviewRenderer*>(&memory), RenderAndCheck, ReleaseChecked};
  LibraryParseSummary summary{};
  LibraryEntry* library = ParseLibraryList(data, uint32_t(size), &summary);
  Check(!summary.outOfMemory);
  for (LibraryEntry* entry = library; entry; entry = entry->next) CheckEntry(*entry, renderer);
  Install(library);
  ReleaseLibraryList(library, renderer);
  return 0;
}
