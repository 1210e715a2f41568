/*
 * Inflates the package in 64 KiB steps straight from the file. BeginPackageInflate locates the
 * block, checks the stated size and starts zlib. NextInflated hands out bytes from the output
 * buffer and calls Refill when it is empty; Refill reads input in 64 KiB pieces through ReadInput.
 * ReadInflated, SkipInflated and FinishInflate are loops over NextInflated, and after the first
 * failure every call gives nothing.
 */
#include "package/package_inflater.h"

#include <cstdlib>
#include <cstring>

#include "package/byte_order.h"
#include "package/package_reader.h"

namespace {
bool Fail(PackageInflater* inflater, PackageError error) {
  // Clearing readySize sends the next NextInflated to Refill, which refuses once error is set.
  if (inflater->error == PackageError::None) inflater->error = error;
  inflater->readySize = 0;
  return false;
}

bool ReadInput(PackageInflater* inflater) {
  uint64_t left = inflater->inputEnd - inflater->nextInput;
  // Example: with 100 000 stream bytes left, one read takes 65 536 and the next takes 34 464.
  uint32_t wanted = left < kInflateInputBytes ? uint32_t(left) : kInflateInputBytes;
  if (!ReadExactly(inflater->file, inflater->nextInput, inflater->input, wanted))
    return Fail(inflater, PackageError::BlockTruncated);
  inflater->nextInput += wanted;
  inflater->zlib.next_in = inflater->input;
  inflater->zlib.avail_in = wanted;
  return true;
}

// Inflates into the empty output buffer until some bytes come out or the stream ends. The
// output room never exceeds what is left of U, so a stream that would make more fails here, as
// it fails uncompress.
bool Refill(PackageInflater* inflater) {
  if (inflater->ended || inflater->error != PackageError::None) return false;
  z_stream& zlib = inflater->zlib;
  // Example: with U of 100 000 and 65 536 already produced, outRoom is 34 464. Once produced
  // reaches U, outRoom is 0, so a stream that wants more makes no progress.
  uint64_t room = inflater->statedSize - inflater->produced;
  uint32_t outRoom = room < kInflateOutputBytes ? uint32_t(room) : kInflateOutputBytes;
  zlib.next_out = inflater->output;
  zlib.avail_out = outRoom;
  for (;;) {
    // Input is read only when zlib has used up what it had and the block still has bytes.
    if (zlib.avail_in == 0 && inflater->nextInput < inflater->inputEnd && !ReadInput(inflater)) return false;
    uInt inBefore = zlib.avail_in, outBefore = zlib.avail_out;
    int result = inflate(&zlib, Z_NO_FLUSH);
    uint32_t made = outRoom - zlib.avail_out;
    // Z_BUF_ERROR only means no progress was possible on this call; the check below decides
    // whether that is fatal.
    if (result == Z_STREAM_END) inflater->ended = true;
    else if (result != Z_OK && result != Z_BUF_ERROR) return Fail(inflater, PackageError::InflateFailed);
    if (made > 0 || inflater->ended) {
      inflater->ready = inflater->output;
      inflater->readySize = made;
      inflater->produced += made;
      // At the end with nothing new it returns false, and ended lets FinishInflate tell this case
      // from a failure.
      return made > 0;
    }
    // If input is merely used up and the block still has bytes, the loop reads more and tries
    // again.
    if (zlib.avail_in == inBefore && zlib.avail_out == outBefore) {
      // No progress: the block ran out before the stream's end, or the stream wants more than U.
      if (zlib.avail_in != 0 || inflater->nextInput >= inflater->inputEnd)
        return Fail(inflater, PackageError::InflateFailed);
    }
  }
}
}  // namespace

PackageError BeginPackageInflate(const ByteSource& file, PackageInflater* inflater) {
  // Cleared first so that FreePackageInflater never ends a zlib stream that an early return left
  // unstarted.
  inflater->zlibReady = false;
  uint64_t offset = 0;
  uint32_t blockSize = 0;
  PackageError error = LocatePackageBlock(file, &offset, &blockSize);
  if (error != PackageError::None) return error;
  uint8_t stated[kBlockFieldSize];
  // The word after the block size is the stated inflated size U, and the zlib stream follows it.
  if (blockSize < kBlockFieldSize || !ReadExactly(file, offset + kBlockFieldSize, stated, kBlockFieldSize))
    return PackageError::BlockTooSmall;
  uint32_t streamSize = blockSize - kBlockFieldSize;
  inflater->statedSize = ReadLe32(stated);
  // Checked before any zlib state is set up, so this failure needs no cleanup.
  if (!PlausibleInflatedSize(inflater->statedSize, streamSize)) return PackageError::SizeImplausible;
  inflater->file = file;
  inflater->nextInput = offset + kBlockHeaderSize;
  inflater->inputEnd = inflater->nextInput + streamSize;
  inflater->produced = 0;
  inflater->ended = false;
  inflater->error = PackageError::None;
  inflater->ready = inflater->output;
  inflater->readySize = 0;
  // inflateInit needs zalloc, zfree, opaque, next_in and avail_in set first; zero selects zlib's
  // own allocator and no input yet.
  std::memset(&inflater->zlib, 0, sizeof inflater->zlib);
  if (inflateInit(&inflater->zlib) != Z_OK) return PackageError::OutOfMemory;
  inflater->zlibReady = true;
  return PackageError::None;
}

PackageInflater* NewPackageInflater(const ByteSource& file, PackageError* error) {
  // The record holds two 64 KiB buffers. malloc leaves them uncleared, and only ready and
  // readySize decide which output bytes are read.
  auto* inflater = static_cast<PackageInflater*>(std::malloc(sizeof(PackageInflater)));
  if (!inflater) {
    *error = PackageError::OutOfMemory;
    return nullptr;
  }
  *error = BeginPackageInflate(file, inflater);
  if (*error == PackageError::None) return inflater;
  // Any failure in BeginPackageInflate leaves zlibReady false, so freeing the memory is enough.
  std::free(inflater);
  return nullptr;
}

void FreePackageInflater(PackageInflater* inflater) {
  if (!inflater) return;
  // Only a stream that inflateInit started is ended.
  if (inflater->zlibReady) inflateEnd(&inflater->zlib);
  std::free(inflater);
}

uint32_t NextInflated(PackageInflater* inflater, uint32_t wanted, const uint8_t** bytes) {
  if (inflater->readySize == 0 && !Refill(inflater)) return 0;
  // Example: asking for 10 bytes with 30 ready gives 10 and leaves ready pointing at the other 20.
  uint32_t taken = wanted < inflater->readySize ? wanted : inflater->readySize;
  *bytes = inflater->ready;
  inflater->ready += taken;
  inflater->readySize -= taken;
  return taken;
}

bool ReadInflated(PackageInflater* inflater, void* destination, uint32_t length) {
  auto* out = static_cast<uint8_t*>(destination);
  while (length > 0) {
    const uint8_t* bytes = nullptr;
    uint32_t taken = NextInflated(inflater, length, &bytes);
    if (taken == 0) return false;
    std::memcpy(out, bytes, taken);
    out += taken;
    length -= taken;
  }
  return true;
}

bool SkipInflated(PackageInflater* inflater, uint64_t length) {
  while (length > 0) {
    const uint8_t* bytes = nullptr;
    // The cap keeps each request within 32 bits; NextInflated gives at most what is ready anyway.
    uint32_t wanted = length < kInflateOutputBytes ? uint32_t(length) : kInflateOutputBytes;
    uint32_t taken = NextInflated(inflater, wanted, &bytes);
    if (taken == 0) return false;
    length -= taken;
  }
  return true;
}

bool FinishInflate(PackageInflater* inflater) {
  const uint8_t* bytes = nullptr;
  // Drains the output 64 KiB at a time until the stream ends or fails.
  while (NextInflated(inflater, kInflateOutputBytes, &bytes) > 0) {
  }
  // A stream that ends before U still counts as sound.
  return inflater->ended && inflater->error == PackageError::None;
}
