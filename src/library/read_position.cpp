/*
 * Bounds-checked moves of a ReadPosition; each one refuses a request that would leave the buffer
 * and then changes nothing.
 */
#include "library/read_position.h"

#include <cstring>

bool CursorRead(ReadPosition* position, void* destination, uint32_t length) {
  if (length > RemainingBytes(*position)) return false;
  std::memcpy(destination, position->base + position->offset, length);
  position->offset += length;
  return true;
}

bool CursorSet(ReadPosition* position, uint32_t offset) {
  if (offset > position->size) return false;
  position->offset = offset;
  return true;
}
