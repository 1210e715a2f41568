#include "package/deflate_block.h"

#include <zlib.h>

#include "package/byte_order.h"
#include "package/package_reader.h"

// The page has zlib (compiled from the sources an npm package ships) and no libdeflate: levels
// above zlib's 9 are its 9, the smallest stream zlib makes. It runs on one thread, in one piece.
bool DeflatePackageBlock(const std::vector<uint8_t>& package, int level, std::vector<uint8_t>* block, unsigned,
                         const PieceProgress& progress) {
  if (level < kMinDeflateLevel || level > kMaxDeflateLevel || package.size() > UINT32_MAX) return false;
  if (progress) progress(0, 1);
  uLongf bound = compressBound(uLong(package.size()));
  block->assign(kBlockHeaderSize + bound, 0);
  int zlibLevel = level > Z_BEST_COMPRESSION ? Z_BEST_COMPRESSION : level;
  if (compress2(block->data() + kBlockHeaderSize, &bound, package.data(), uLong(package.size()), zlibLevel) != Z_OK)
    return false;
  if (bound > UINT32_MAX - kBlockFieldSize) return false;
  block->resize(kBlockHeaderSize + bound);
  WriteLe32(block->data(), uint32_t(kBlockFieldSize + bound));
  WriteLe32(block->data() + kBlockFieldSize, uint32_t(package.size()));
  if (progress) progress(1, 1);
  return true;
}
