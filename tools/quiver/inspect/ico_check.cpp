/*
 * Checks an ICO file the way the installer will read it and tallies its images by form.
 * CheckIcoFile turns away a PNG image or a cursor before testing for an icon directory, and has
 * CountIcoImages confirm that every record fits in the file. It then walks the records: a PNG
 * signature counts as PNG form, a block that does not open with the BMP-form header size counts as
 * other, and every other block is measured by MeasureIconBlock and tested by ImpossibleHeader
 * before it counts as drawn or other. UndrawnReason turns those counts into the message given when
 * no image is drawn.
 */
#include "inspect/ico_check.h"

#include "io/fail.h"
#include "library/icon_block.h"
#include "library/ico_directory.h"
#include "package/byte_order.h"
#include "imaging/png_decode.h"

namespace {
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;

std::string Pixels(int64_t width, int64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// The reason a BMP-form header cannot describe a real image, or empty when it can. The colour
// rows must fit in the image's block; the mask rows may run on into the bytes after it (the
// installer reads them there, and ignores them at 32 bits), but not past the end of the file.
// `layout` is the header's measure, none when it is not drawn.
std::string ImpossibleHeader(const uint8_t* header, const IconBlockLayout* layout, uint32_t length, uint32_t untilEnd) {
  int32_t width = int32_t(ReadLe32(header + 4));
  int32_t storedHeight = int32_t(ReadLe32(header + 8));
  int32_t bitCount = ReadLe16(header + 14);
  // The stored height covers the colour rows and the mask rows together, so half of it is the
  // picture's height; a 32 x 32 icon stores 64.
  if (storedHeight < 0) return "its header states a negative height (" + std::to_string(storedHeight) + ")";
  if (width < 1) return "its header states a width of " + std::to_string(width);
  if (width > kMaxIconSide || storedHeight / 2 > kMaxIconSide)
    return "its header states " + Pixels(width, storedHeight / 2) + " pixels, more than the " +
           std::to_string(kMaxIconSide) + " a side the installer reads";
  if (!layout) return "";  // a depth that is not drawn
  // Colour data ends after the header, 4 bytes per colour-table entry and one stride per row; with
  // 256 entries, a 32-byte stride and 32 rows, that is 1024 + 1024 bytes past the header.
  uint64_t colourEnd =
      kIconHeaderSize + 4ull * layout->tableEntries + uint64_t(layout->colourStride) * uint32_t(layout->height);
  // Colour rows are held to the record's own length, the whole block to the rest of the file; the
  // message quotes whichever of the two failed.
  if (colourEnd > length || layout->blockSize > untilEnd)
    return "its header states " + Pixels(width, layout->height) + " pixels at " + std::to_string(bitCount) +
           " bits, whose rows need " + std::to_string(colourEnd > length ? colourEnd : layout->blockSize) +
           " bytes; its block holds " + std::to_string(colourEnd > length ? length : untilEnd);
  return "";
}
}  // namespace

bool CheckIcoFile(const uint8_t* ico, uint32_t size, IcoCheck* check, std::string* error) {
  *check = IcoCheck{};
  if (HasPngSignature(ico, size)) {
    return Fail(error, "a PNG image, not an ICO file (web favicons are often PNG files named .ico)");
  }
  // Tested ahead of the general directory test so that a cursor gets its own message; the size
  // test keeps both reads inside the file.
  if (size >= 4 && ReadLe16(ico) == 0 && ReadLe16(ico + 2) == kCursorType) {
    return Fail(error, "a cursor (an ICO directory of type 2), not an icon file");
  }
  if (size < kIconDirSize || ReadLe16(ico) != 0 || ReadLe16(ico + 2) != kIconType) {
    return Fail(error, "not an ICO file (no icon directory)");
  }
  uint32_t count = ReadLe16(ico + 4);
  if (count == 0) return Fail(error, "the ICO file holds no images");
  // Any mismatch with the stated count is reported as a directory cut short.
  if (CountIcoImages(ico, size) != count) {
    return Fail(error, "the ICO directory of " + std::to_string(count) + " images runs past the end of the file");
  }
  check->images = count;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* record = ico + kIconDirSize + i * kIconDirEntrySize;
    uint32_t length = ReadLe32(record + kImageLengthField);
    uint32_t offset = ReadLe32(record + kImageOffsetField);
    std::string image = "image " + std::to_string(i + 1) + " of " + std::to_string(count);
    // Written as length > size - offset so the sum cannot wrap; offset is tested first, so the
    // subtraction cannot wrap either. A zero length also counts as outside.
    if (offset > size || length > size - offset || length == 0) return Fail(error, image + " lies outside the file");
    if (HasPngSignature(ico + offset, length)) {
      ++check->pngImages;
      continue;
    }
    // A block that does not open with the BMP-form header size is not an error, only an image the
    // installer will not draw.
    if (length < kIconHeaderSize || ReadLe32(ico + offset) != kIconHeaderSize) {
      ++check->otherImages;
      continue;
    }
    IconBlockLayout layout{};
    bool drawn = MeasureIconBlock(ico + offset, &layout) == IconBlockStatus::Ok;
    // size - offset is passed as the room left, so mask rows may run past the record but not past
    // the file.
    std::string impossible = ImpossibleHeader(ico + offset, drawn ? &layout : nullptr, length, size - offset);
    if (!impossible.empty()) return Fail(error, image + " is damaged: " + impossible);
    if (drawn)
      ++check->drawnImages;
    else
      ++check->otherImages;
  }
  return true;
}

std::string UndrawnReason(const IcoCheck& check) {
  if (check.pngImages == check.images) return "all its images are stored in PNG form";
  return "none of its images is in a form the installer draws (" + std::to_string(check.pngImages) +
         " in PNG form, " + std::to_string(check.otherImages) + " of a depth or header it does not read)";
}
