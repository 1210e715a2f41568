/*
 * Adapts a buffer already in memory to the ByteSource read callback.
 */
#include "package/byte_source.h"

#include <cstring>

static uint32_t ReadMemoryAt(void* context, uint64_t offset, void* destination, uint32_t length) {
  const MemoryByteSource* memory = static_cast<const MemoryByteSource*>(context);
  // An offset at or past the end yields 0 bytes. Otherwise the copy is cut to what remains: size
  // 100, offset 90, length 16 copies 10, which ReadExactly treats as failure.
  if (offset >= memory->size) return 0;
  uint64_t available = memory->size - offset;
  uint32_t count = available < length ? uint32_t(available) : length;
  std::memcpy(destination, memory->data + offset, count);
  return count;
}

ByteSource MakeMemoryByteSource(MemoryByteSource* memory) {
  return ByteSource{memory, ReadMemoryAt, memory->size};
}
