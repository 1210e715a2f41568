#include "package/deflate_block.h"

#include <emscripten.h>
#include <zlib.h>

#include <algorithm>

#include "package/byte_order.h"
#include "package/package_reader.h"

// The page has zlib (compiled from the sources an npm package ships) and no libdeflate: levels
// above zlib's 9 are its 9, the smallest stream zlib makes. A large library takes seconds at that
// level, so the input goes to deflate in slices and the page hears how far it got after each
// (Module.onDeflate, web/page_worker.js); zlib's stream does not depend on how its input is sliced.

// done and total in bytes of the package.
EM_JS(void, ReportDeflated, (double done, double total), {
  if (Module.onDeflate) Module.onDeflate(done, total);
});

namespace {
// Input between two reports: a few hundredths of a second at level 9.
constexpr size_t kDeflateSliceBytes = 256 * 1024;
}  // namespace

// It runs on one thread, in one piece, whatever the jobs asked for.
bool DeflatePackageBlock(const std::vector<uint8_t>& package, int level, std::vector<uint8_t>* block, unsigned,
                         const PieceProgress& progress) {
  if (level < kMinDeflateLevel || level > kMaxDeflateLevel || package.size() > UINT32_MAX) return false;
  if (progress) progress(0, 1);
  int zlibLevel = level > Z_BEST_COMPRESSION ? Z_BEST_COMPRESSION : level;
  z_stream stream{};
  if (deflateInit(&stream, zlibLevel) != Z_OK) return false;
  // The bound compress2 uses: every slice's output fits, and the last call can finish the stream.
  uLong bound = compressBound(uLong(package.size()));
  block->assign(kBlockHeaderSize + bound, 0);
  stream.next_out = block->data() + kBlockHeaderSize;
  stream.avail_out = uInt(bound);
  const double total = double(package.size());
  ReportDeflated(0, total);
  size_t offset = 0;
  int status = Z_OK;
  for (;;) {
    size_t slice = std::min(kDeflateSliceBytes, package.size() - offset);
    bool last = offset + slice == package.size();
    stream.next_in = const_cast<Bytef*>(package.data() + offset);
    stream.avail_in = uInt(slice);
    status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
    if (stream.avail_in != 0 || status != (last ? Z_STREAM_END : Z_OK)) break;
    offset += slice;
    ReportDeflated(double(offset), total);
    if (last) break;
  }
  uLong written = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END || written > UINT32_MAX - kBlockFieldSize) return false;
  block->resize(kBlockHeaderSize + written);
  WriteLe32(block->data(), uint32_t(kBlockFieldSize + written));
  WriteLe32(block->data() + kBlockFieldSize, uint32_t(package.size()));
  if (progress) progress(1, 1);
  return true;
}
