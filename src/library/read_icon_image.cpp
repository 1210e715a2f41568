#include "library/read_icon_image.h"

#include "library/icon_block.h"

bool ReadIconImage(ReadPosition* position, IconImage* image) {
  if (!image) return false;
  ReadPosition peek = *position;  // the header is only looked at; the block starts with it
  uint8_t header[kIconHeaderSize];
  if (!CursorRead(&peek, header, kIconHeaderSize)) return false;
  IconBlockLayout layout{};
  if (MeasureIconBlock(header, &layout) != IconBlockStatus::Ok) return false;
  if (layout.blockSize > RemainingBytes(*position)) return false;

  image->width = layout.width;
  image->height = layout.height;
  image->bitCount = layout.bitCount;
  image->readable = 1;
  // The entry owns its data and never changes it, so the block is rendered where it lies.
  image->block = position->base + position->offset;
  image->blockSize = layout.blockSize;
  CursorSet(position, position->offset + layout.blockSize);
  return true;
}
