/*
 * Checks an ICO file the way the installer lists it and counts how its images will be handled. The
 * header and directory bounds are checked first, then each record's data range. PNG images are
 * counted by their signature; the others are passed to the installer's own image reader and
 * counted when it reads them.
 */
#include "ico_check.h"

#include "library/ico_directory.h"
#include "library/read_icon_image.h"
#include "package/byte_order.h"
#include "png_decode.h"

bool CheckIcoFile(const uint8_t* ico, uint32_t size, IcoCheck* check, std::string* error) {
  *check = IcoCheck{};
  if (size < kIconDirSize || ReadLe16(ico) != 0 || ReadLe16(ico + 2) != 1) {
    *error = "not an ICO file (no icon directory)";
    return false;
  }
  uint32_t count = ReadLe16(ico + 4);
  if (count == 0) {
    *error = "the ICO file holds no images";
    return false;
  }
  if (CountIcoImages(ico, size) != count) {
    *error = "the ICO directory of " + std::to_string(count) + " images runs past the end of the file";
    return false;
  }
  check->images = count;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* record = ico + kIconDirSize + i * kIconDirEntrySize;
    uint32_t length = ReadLe32(record + 8);
    uint32_t offset = ReadLe32(record + 12);
    // Written as length > size - offset so that offset + length cannot wrap; for example size 100,
    // offset 90, length 20 fails.
    if (offset > size || length > size - offset || length == 0) {
      *error = "image " + std::to_string(i + 1) + " of the ICO directory lies outside the file";
      return false;
    }
    if (HasPngSignature(ico + offset, length)) {
      ++check->pngImages;
      continue;
    }
    ReadPosition position = StartReadPosition(ico, size);
    IconImage image{};
    if (CursorSet(&position, offset) && ReadIconImage(&position, &image)) ++check->drawnImages;
  }
  return true;
}
