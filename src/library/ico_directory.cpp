/*
 * Reads the image count from an ICO file's ICONDIR and refuses a file too short to hold every
 * record.
 */
#include "library/ico_directory.h"

#include "package/byte_order.h"

uint32_t CountIcoImages(const uint8_t* ico, uint32_t icoSize) {
  if (icoSize < kIconDirSize) return 0;
  uint32_t count = ReadLe16(ico + 4);
  if (uint64_t(icoSize) < kIconDirSize + uint64_t(count) * kIconDirEntrySize) return 0;
  return count;
}
