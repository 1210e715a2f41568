#include "inspect/package_stream.h"

#include <libdeflate.h>
#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "package/byte_order.h"

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
constexpr uint32_t kZlibHeaderSize = 2;   // RFC 1950: CMF, FLG
constexpr uint32_t kZlibTrailerSize = 4;  // the Adler-32 of the inflated data, most significant byte first
constexpr int kRawDeflate = -MAX_WBITS;   // zlib's inflate on the deflate data alone, 32 KiB window

// A buffer for the inflated package, freed with free(). A large one is taken in whole huge pages,
// asked for as such: a few faults instead of one per 4 KiB, at the cost of less than one huge
// page beyond the package.
uint8_t* AllocatePackageBuffer(size_t size) {
  if (size < kHugePage) return static_cast<uint8_t*>(std::malloc(size));
  if (size > SIZE_MAX - (kHugePage - 1)) return nullptr;  // with a 32-bit size_t the rounding would wrap
  const size_t whole = (size + kHugePage - 1) & ~(kHugePage - 1);
  void* memory = nullptr;
  if (posix_memalign(&memory, kHugePage, whole) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(memory, whole, MADV_HUGEPAGE);  // only advice: small pages work as well
#endif
  return static_cast<uint8_t*>(memory);
}

// What zlib's inflate accepts as a header: deflate, a window of at most 32 KiB, the check bits
// right, no preset dictionary (which uncompress cannot supply).
bool AcceptableZlibHeader(const uint8_t header[kZlibHeaderSize]) {
  const unsigned method = header[0] & 0x0F, windowBits = (header[0] >> 4) + 8, presetDictionary = header[1] & 0x20;
  return method == Z_DEFLATED && windowBits <= MAX_WBITS && (header[0] * 256u + header[1]) % 31 == 0 &&
         !presetDictionary;
}

// Reads the stream of a block piece by piece; the position counts from the stream's first byte.
struct StreamReader {
  const ByteSource* file;
  uint64_t offset;  // of the stream in the file
  uint32_t size;
  uint32_t position;

  // InflateFailed when the stream holds fewer bytes (as zlib finds a stream cut short),
  // BlockTruncated when the file gives fewer than it should.
  PackageError Read(uint8_t* destination, uint32_t length) {
    if (length > size - position) return PackageError::InflateFailed;
    bool complete = ReadExactly(*file, offset + position, destination, length);
    position += length;
    return complete ? PackageError::None : PackageError::BlockTruncated;
  }
};

// Inflates the block's zlib stream into `out` (room for `expected` bytes) with the outcome of
// zlib's uncompress: a sound header, a stream that ends within `expected` bytes, its Adler-32
// matching; bytes after the stream are not looked at. The deflate data go through zlib's inflate
// a piece at a time; the checksum is libdeflate's, which is several times faster than zlib's.
PackageError InflatePieces(StreamReader* stream, uint8_t* out, uint32_t expected, uint32_t pieceBytes,
                           uint32_t* produced) {
  uint8_t header[kZlibHeaderSize];
  PackageError error = stream->Read(header, kZlibHeaderSize);
  if (error != PackageError::None) return error;
  if (!AcceptableZlibHeader(header)) return PackageError::InflateFailed;
  std::vector<uint8_t> piece(std::max<uint32_t>(kZlibTrailerSize, std::min(pieceBytes, stream->size)));
  z_stream inflater{};
  if (inflateInit2(&inflater, kRawDeflate) != Z_OK) return PackageError::InflateFailed;
  // The input lies in the piece from the start, empty until a read fills it: a stream that ends
  // with its header leaves no null pointer for inflate or the trailer's copy.
  inflater.next_in = piece.data();
  inflater.avail_in = 0;
  inflater.next_out = out;
  inflater.avail_out = expected;
  uint32_t adler = 1;
  int status = Z_OK;
  while (status == Z_OK) {
    if (inflater.avail_in == 0 && stream->position < stream->size) {
      uint32_t length = std::min<uint32_t>(uint32_t(piece.size()), stream->size - stream->position);
      if ((error = stream->Read(piece.data(), length)) != PackageError::None) {
        inflateEnd(&inflater);
        return error;
      }
      inflater.next_in = piece.data();
      inflater.avail_in = length;
    }
    uint8_t* from = inflater.next_out;
    // Z_BUF_ERROR: no room left in `expected` bytes, or the stream ends before its end.
    status = inflate(&inflater, Z_NO_FLUSH);
    adler = libdeflate_adler32(adler, from, size_t(inflater.next_out - from));
  }
  *produced = uint32_t(inflater.total_out);
  // The trailer follows the deflate data, in what is left of the piece and then in the file.
  uint8_t trailer[kZlibTrailerSize];
  uint32_t held = std::min<uint32_t>(inflater.avail_in, kZlibTrailerSize);
  std::memcpy(trailer, inflater.next_in, held);
  inflateEnd(&inflater);
  if (status != Z_STREAM_END) return PackageError::InflateFailed;
  if (held < kZlibTrailerSize && (error = stream->Read(trailer + held, kZlibTrailerSize - held)) != PackageError::None)
    return error;
  return ReadBe32(trailer) == adler ? PackageError::None : PackageError::InflateFailed;
}
}  // namespace

PackageError LoadPackageStreamed(const ByteSource& file, LoadedPackage* out, uint32_t pieceBytes) {
  *out = LoadedPackage{};
  uint64_t offset = 0;
  uint32_t blockSize = 0;
  PackageError error = LocatePackageBlock(file, &offset, &blockSize);
  if (error != PackageError::None) return error;
  uint8_t inflatedField[kBlockFieldSize];
  if (!ReadExactly(file, offset + kBlockFieldSize, inflatedField, kBlockFieldSize))
    return PackageError::BlockTruncated;
  uint32_t expected = ReadLe32(inflatedField), streamSize = blockSize - kBlockFieldSize;
  if (!PlausibleInflatedSize(expected, streamSize)) return PackageError::SizeImplausible;

  uint8_t* package = AllocatePackageBuffer(size_t(expected) + kInflateSlack);
  if (!package) return PackageError::OutOfMemory;
  StreamReader stream{&file, offset + kBlockHeaderSize, streamSize, 0};
  uint32_t produced = 0;
  error = InflatePieces(&stream, package, expected, pieceBytes, &produced);
  if (error == PackageError::None) {
    // As the installer's buffer: nothing past what the stream produced is left unset.
    std::memset(package + produced, 0, size_t(expected) + kInflateSlack - produced);
    error = ParsePackage(package, produced, out);
  }
  if (error != PackageError::None) std::free(package);
  return error;
}
