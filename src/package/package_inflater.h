#pragma once
#include <zlib.h>

#include <cstdint>

#include "package/byte_source.h"
#include "package/package_error.h"

// The package inflated piece by piece straight from the installer file, so that nothing ever
// holds the whole stream or the whole package. It accepts exactly what a one-call uncompress
// into U bytes accepts: at most U bytes of output, the stream's end (Adler-32 checked) reached
// within the block; a stream that ends before U bytes is fine.
constexpr uint32_t kInflateInputBytes = 64 * 1024;
constexpr uint32_t kInflateOutputBytes = 64 * 1024;

struct PackageInflater {
  z_stream zlib;
  bool zlibReady;
  ByteSource file;
  uint64_t nextInput;     // file offset of the stream bytes not yet read
  uint64_t inputEnd;      // file offset just past the block
  uint32_t statedSize;    // U
  uint64_t produced;      // bytes inflated so far
  bool ended;             // the stream's end was reached and its checksum matched
  PackageError error;     // set once; every later read fails
  const uint8_t* ready;   // inflated bytes not yet taken, inside `output`
  uint32_t readySize;
  uint8_t input[kInflateInputBytes];
  uint8_t output[kInflateOutputBytes];
};

// Finds the block in `file` and prepares to inflate it. The record is large: allocate it (see
// NewPackageInflater). On failure nothing needs ending.
PackageError BeginPackageInflate(const ByteSource& file, PackageInflater* inflater);

// A started inflater on the heap, or none (with *error saying why).
PackageInflater* NewPackageInflater(const ByteSource& file, PackageError* error);
void FreePackageInflater(PackageInflater* inflater);

// The next inflated bytes, at most `wanted` of them, without copying: *bytes points into the
// inflater and stays valid until the next call. 0 at the stream's end or on failure (see
// inflater->error and inflater->ended).
uint32_t NextInflated(PackageInflater* inflater, uint32_t wanted, const uint8_t** bytes);

// Copies exactly `length` bytes; false when the stream ends or fails first.
bool ReadInflated(PackageInflater* inflater, void* destination, uint32_t length);

// Passes over `length` bytes; false when the stream ends or fails first.
bool SkipInflated(PackageInflater* inflater, uint64_t length);

// Inflates the rest, checking it: true when the stream ends soundly.
bool FinishInflate(PackageInflater* inflater);

// Offset in the package of the next byte NextInflated gives.
inline uint64_t InflatedPosition(const PackageInflater& inflater) { return inflater.produced - inflater.readySize; }
