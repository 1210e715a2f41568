#include "package/deflate_block.h"

#include <libdeflate.h>
#include <zlib.h>

#include <iterator>

#include "package/byte_order.h"
#include "package/package_reader.h"
#include "package/work_pool.h"

namespace {
// The empty stored block a sync flush writes: three bits 000 (not final, stored), padding to a
// byte, then LEN 0 and NLEN 0xFFFF. Put after a piece's last block, it ends the piece on a byte.
constexpr uint8_t kEmptyStoredBlockLengths[] = {0x00, 0x00, 0xFF, 0xFF};
constexpr int kRawDeflateWindowBits = -15;

struct DeflatedPiece {
  std::vector<uint8_t> bytes;  // raw deflate; for all but the last piece, joinable (see below)
  bool ok;
};

size_t PieceCount(size_t size) {
  return size <= kDeflatePieceSize ? 1 : (size + kDeflatePieceSize - 1) / kDeflatePieceSize;
}

// Where a piece's last block begins and where its data ends, in bits from its start: zlib's
// inflate stops after each block with Z_BLOCK and then says how many bits of the last byte it
// took are unused (data_type & 7), whether the block was the last (64) and that it stopped at a
// block's end (128). It also checks that the piece inflates to `inflatedSize` bytes.
bool FindLastBlock(const std::vector<uint8_t>& deflated, size_t inflatedSize, uint64_t* lastStart, uint64_t* end) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflateWindowBits) != Z_OK) return false;
  std::vector<uint8_t> scratch(inflatedSize + 1);
  stream.next_in = const_cast<Bytef*>(deflated.data());
  stream.avail_in = uInt(deflated.size());
  stream.next_out = scratch.data();
  stream.avail_out = uInt(scratch.size());
  uint64_t blockStart = 0;
  bool found = false;
  int result;
  while ((result = inflate(&stream, Z_BLOCK)) == Z_OK) {
    if (!(stream.data_type & 128)) continue;
    uint64_t bit = uint64_t(stream.total_in) * 8 - uint64_t(stream.data_type & 7);
    if (stream.data_type & 64) {
      *lastStart = blockStart;
      *end = bit;
      found = true;
    } else {
      blockStart = bit;
    }
  }
  bool whole = result == Z_STREAM_END && found && stream.total_out == inflatedSize;
  inflateEnd(&stream);
  return whole;
}

// A piece that other pieces follow: its last block no longer final, and an empty stored block
// after it, so that it ends on a byte and the next piece's first block can follow it.
bool MakeJoinable(std::vector<uint8_t>* deflated, size_t inflatedSize) {
  uint64_t lastStart = 0, end = 0;
  if (!FindLastBlock(*deflated, inflatedSize, &lastStart, &end)) return false;
  std::vector<uint8_t>& bytes = *deflated;
  bytes[size_t(lastStart / 8)] &= uint8_t(~(1u << (lastStart % 8)));
  size_t aligned = size_t((end + 3 + 7) / 8);  // the stored block's three header bits, padded
  bytes.resize(aligned, 0);
  if (end % 8) bytes[size_t(end / 8)] &= uint8_t((1u << (end % 8)) - 1);
  for (size_t i = size_t((end + 7) / 8); i < aligned; ++i) bytes[i] = 0;
  bytes.insert(bytes.end(), std::begin(kEmptyStoredBlockLengths), std::end(kEmptyStoredBlockLengths));
  return true;
}

DeflatedPiece DeflatePiece(const uint8_t* data, size_t size, int level, bool last) {
  DeflatedPiece piece{{}, false};
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  if (!compressor) return piece;
  piece.bytes.resize(libdeflate_deflate_compress_bound(compressor, size));
  size_t written = libdeflate_deflate_compress(compressor, data, size, piece.bytes.data(), piece.bytes.size());
  libdeflate_free_compressor(compressor);
  if (written == 0) return piece;
  piece.bytes.resize(written);
  piece.ok = last || MakeJoinable(&piece.bytes, size);
  piece.bytes.shrink_to_fit();
  return piece;
}

// The two bytes libdeflate's zlib streams begin with at `level` (its level hint differs by level).
bool ZlibHeader(int level, uint8_t header[2]) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  if (!compressor) return false;
  uint8_t empty[16];
  size_t written = libdeflate_zlib_compress(compressor, nullptr, 0, empty, sizeof empty);
  libdeflate_free_compressor(compressor);
  if (written < 2) return false;
  header[0] = empty[0];
  header[1] = empty[1];
  return true;
}

// The whole package in one libdeflate call.
bool DeflateWhole(const std::vector<uint8_t>& package, int level, std::vector<uint8_t>* block) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  if (!compressor) return false;
  size_t bound = libdeflate_zlib_compress_bound(compressor, package.size());
  block->assign(kBlockHeaderSize + bound, 0);
  size_t streamSize = libdeflate_zlib_compress(compressor, package.data(), package.size(),
                                               block->data() + kBlockHeaderSize, bound);
  libdeflate_free_compressor(compressor);
  if (streamSize == 0) return false;
  block->resize(kBlockHeaderSize + streamSize);
  return true;
}

// Header, the pieces in order, then the Adler-32 of the whole package.
bool DeflatePieces(const std::vector<uint8_t>& package, int level, size_t count, unsigned jobs,
                   const PieceProgress& progress, std::vector<uint8_t>* block) {
  std::vector<DeflatedPiece> pieces(count);
  RunOnWorkers(
      count, jobs,
      [&](size_t i) {
        size_t start = i * kDeflatePieceSize;
        size_t size = i + 1 < count ? kDeflatePieceSize : package.size() - start;
        pieces[i] = DeflatePiece(package.data() + start, size, level, i + 1 == count);
      },
      [&](size_t done) {
        if (progress) progress(done, count);
      });
  uint8_t header[2];
  if (!ZlibHeader(level, header)) return false;
  size_t streamSize = sizeof header + 4;
  for (const DeflatedPiece& piece : pieces) {
    if (!piece.ok) return false;
    streamSize += piece.bytes.size();
  }
  block->assign(kBlockHeaderSize, 0);
  block->reserve(kBlockHeaderSize + streamSize);
  block->insert(block->end(), header, header + sizeof header);
  for (DeflatedPiece& piece : pieces) {
    block->insert(block->end(), piece.bytes.begin(), piece.bytes.end());
    std::vector<uint8_t>().swap(piece.bytes);
  }
  uint32_t adler = libdeflate_adler32(1, package.data(), package.size());
  for (int shift = 24; shift >= 0; shift -= 8) block->push_back(uint8_t(adler >> shift));
  return true;
}
}  // namespace

bool DeflatePackageBlock(const std::vector<uint8_t>& package, int level, std::vector<uint8_t>* block, unsigned jobs,
                         const PieceProgress& progress) {
  if (level < kMinDeflateLevel || level > kMaxDeflateLevel || package.size() > UINT32_MAX) return false;
  size_t pieces = PieceCount(package.size());
  if (progress) progress(0, pieces);
  bool deflated = pieces == 1 ? DeflateWhole(package, level, block)
                              : DeflatePieces(package, level, pieces, jobs, progress, block);
  if (!deflated) return false;
  if (pieces == 1 && progress) progress(1, 1);
  size_t streamSize = block->size() - kBlockHeaderSize;
  if (streamSize > UINT32_MAX - kBlockFieldSize) return false;
  WriteLe32(block->data(), uint32_t(kBlockFieldSize + streamSize));
  WriteLe32(block->data() + kBlockFieldSize, uint32_t(package.size()));
  return true;
}
