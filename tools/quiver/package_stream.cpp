#include "package_stream.h"

#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "package/block_locator.h"
#include "package/byte_order.h"

namespace {
constexpr size_t kHugePage = size_t(2) << 20;

// A buffer for the inflated package, freed with free(). A large one starts on a huge-page
// boundary and asks for huge pages for its whole 2 MiB stretches (the short tail stays in small
// pages, so nothing is held beyond the buffer).
uint8_t* AllocatePackageBuffer(size_t size) {
  if (size < kHugePage) return static_cast<uint8_t*>(std::malloc(size));
  void* memory = nullptr;
  if (posix_memalign(&memory, kHugePage, size) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(memory, size & ~(kHugePage - 1), MADV_HUGEPAGE);  // only advice: small pages work as well
#endif
  return static_cast<uint8_t*>(memory);
}

// Inflates the stream of `streamSize` bytes at `offset` of the file into `out` (room for
// `expected` bytes) with the outcome of zlib's uncompress: the stream must end within `expected`
// bytes, its Adler-32 must match, and bytes after its end are not looked at.
PackageError InflatePieces(const ByteSource& file, uint64_t offset, uint32_t streamSize, uint8_t* out,
                           uint32_t expected, uint32_t pieceBytes, uint32_t* produced) {
  std::vector<uint8_t> piece(std::max<uint32_t>(1, std::min(pieceBytes, streamSize)));
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return PackageError::InflateFailed;
  stream.next_out = out;
  stream.avail_out = expected;
  uint32_t unread = streamSize;
  PackageError error = PackageError::None;
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.avail_in == 0 && unread > 0) {
      uint32_t length = std::min<uint32_t>(uint32_t(piece.size()), unread);
      if (file.readAt(file.context, offset + (streamSize - unread), piece.data(), length) != length) {
        error = PackageError::BlockTruncated;
        break;
      }
      unread -= length;
      stream.next_in = piece.data();
      stream.avail_in = length;
    }
    // Z_BUF_ERROR: no room left in `expected` bytes, or the stream ends before its end.
    status = inflate(&stream, Z_NO_FLUSH);
  }
  if (error == PackageError::None && status != Z_STREAM_END) error = PackageError::InflateFailed;
  *produced = uint32_t(stream.total_out);
  inflateEnd(&stream);
  return error;
}
}  // namespace

PackageError LoadPackageStreamed(const ByteSource& file, LoadedPackage* out, uint32_t pieceBytes) {
  *out = LoadedPackage{};
  uint64_t offset = 0;
  PackageError error = FindPackageBlockOffset(file, &offset);
  if (error != PackageError::None) return error;

  uint8_t sizeField[4];
  if (file.readAt(file.context, offset, sizeField, 4) != 4) return PackageError::NoBlock;
  uint32_t blockSize = ReadLe32(sizeField);
  if (blockSize < 4) return PackageError::BlockTooSmall;
  if (blockSize > file.size - offset - 4) return PackageError::BlockTruncated;
  uint8_t inflatedField[4];
  if (file.readAt(file.context, offset + 4, inflatedField, 4) != 4) return PackageError::BlockTruncated;
  uint32_t expected = ReadLe32(inflatedField), streamSize = blockSize - 4;
  if (!PlausibleInflatedSize(expected, streamSize)) return PackageError::SizeImplausible;

  uint8_t* package = AllocatePackageBuffer(size_t(expected) + kInflateSlack);
  if (!package) return PackageError::OutOfMemory;
  uint32_t produced = 0;
  error = InflatePieces(file, offset + 8, streamSize, package, expected, pieceBytes, &produced);
  if (error == PackageError::None) {
    // As the installer's buffer: nothing past what the stream produced is left unset.
    std::memset(package + produced, 0, size_t(expected) + kInflateSlack - produced);
    error = ParsePackage(package, produced, out);
  }
  if (error != PackageError::None) std::free(package);
  return error;
}
