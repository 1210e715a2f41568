#pragma once
// Random bytes seldom survive zlib's checks, so half of the mutations of an installer file are
// made to its inflated package, which is then compressed again: the readers behind zlib see
// damaged packages in sound streams.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "package/block_locator.h"
#include "package/byte_order.h"
#include "package/deflate_block.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// The inflated package of a file, or false when the file carries no readable block.
inline bool InflateFromFile(const uint8_t* data, size_t size, uint64_t* blockOffset, std::vector<uint8_t>* package) {
  MemoryByteSource memory{data, size};
  if (FindPackageBlockOffset(MakeMemoryByteSource(&memory), blockOffset) != PackageError::None) return false;
  if (size - *blockOffset < 8) return false;
  const uint8_t* block = data + *blockOffset;
  uint32_t blockSize = ReadLe32(block);
  if (blockSize < 4 || blockSize > size - *blockOffset - 4) return false;
  uLongf produced = ReadLe32(block + 4);
  if (produced > 1u << 22) return false;
  package->resize(produced ? produced : 1);
  if (uncompress(package->data(), &produced, block + 8, blockSize - 4) != Z_OK) return false;
  package->resize(produced);
  return true;
}

inline size_t MutateInstallerFile(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  uint64_t blockOffset = 0;
  std::vector<uint8_t> package;
  if (seed % 2 == 0 || !InflateFromFile(data, size, &blockOffset, &package))
    return LLVMFuzzerMutate(data, size, maxSize);

  size_t packageSize = package.size();
  package.resize(packageSize * 2 + 64);
  packageSize = LLVMFuzzerMutate(package.data(), packageSize, package.size());
  package.resize(packageSize);

  std::vector<uint8_t> block;
  if (!DeflatePackageBlock(package, int(seed / 2 % 10), &block)) return LLVMFuzzerMutate(data, size, maxSize);
  size_t newSize = size_t(blockOffset) + block.size();
  if (newSize > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data + blockOffset, block.data(), block.size());
  return newSize;
}
