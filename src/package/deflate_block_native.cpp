#include "package/deflate_block.h"

#include <libdeflate.h>

#include "package/byte_order.h"
#include "package/package_reader.h"

bool DeflatePackageBlock(const std::vector<uint8_t>& package, int level, std::vector<uint8_t>* block) {
  if (level < kMinDeflateLevel || level > kMaxDeflateLevel || package.size() > UINT32_MAX) return false;
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  if (!compressor) return false;
  size_t bound = libdeflate_zlib_compress_bound(compressor, package.size());
  block->assign(kBlockHeaderSize + bound, 0);
  size_t streamSize = libdeflate_zlib_compress(compressor, package.data(), package.size(),
                                               block->data() + kBlockHeaderSize, bound);
  libdeflate_free_compressor(compressor);
  if (streamSize == 0 || streamSize > UINT32_MAX - kBlockFieldSize) return false;
  block->resize(kBlockHeaderSize + streamSize);
  WriteLe32(block->data(), uint32_t(kBlockFieldSize + streamSize));
  WriteLe32(block->data() + kBlockFieldSize, uint32_t(package.size()));
  return true;
}
