#pragma once
#include <cstdint>

// Random-access read callback over the installer file: the package reader's only view of it.
// readAt copies up to `length` bytes from `offset` and returns how many arrived (short at the end).
struct ByteSource {
  void* context;
  uint32_t (*readAt)(void* context, uint64_t offset, void* destination, uint32_t length);
  uint64_t size;
};

// True when all `length` bytes at `offset` arrived.
inline bool ReadExactly(const ByteSource& file, uint64_t offset, void* destination, uint32_t length) {
  return file.readAt(file.context, offset, destination, length) == length;
}

struct MemoryByteSource {
  const uint8_t* data;
  uint64_t size;
};

// A ByteSource over bytes already in memory; `memory` must outlive the result.
ByteSource MakeMemoryByteSource(MemoryByteSource* memory);
