#pragma once
#include <cstdint>

#include "package/byte_source.h"
#include "package/package_error.h"
#include "package/package_fields.h"

// Deflate cannot expand data by more than about 1032:1, so a stated inflated size beyond that
// ratio is a damaged or hostile block; refusing it keeps memory bounded by the file's size.
constexpr uint64_t kMaxDeflateRatio = 1032;
// The block begins with two words: B, the bytes that follow it, and U, the inflated size; the
// zlib stream comes after them.
constexpr uint32_t kBlockFieldSize = 4;   // B, and likewise U
constexpr uint32_t kBlockHeaderSize = 8;  // B and U
constexpr uint32_t kInflateSlack = 10;      // the result buffer holds U + 10 bytes
constexpr uint32_t kTitleReservedWords = 12;  // three words after the title, never interpreted

// The seven texts of a package, each its own NUL-terminated allocation (malloc), or null.
using PackageTexts = PackageTextSet<char*>;

// Frees every text of the set and leaves it null.
void FreePackageTexts(PackageTexts* texts);

// A loaded package: the inflated buffer (owned), its texts (owned) and the library list,
// which points into `buffer` and carries its own length.
struct LoadedPackage {
  uint8_t* buffer;
  uint32_t size;  // bytes the stream inflated to; nothing past this is read
  uint32_t totalSize;
  PackageTexts texts;
  const uint8_t* list;
  uint32_t listSize;
};

// Whether a stream of `streamSize` bytes may inflate to the `inflatedSize` that its block states.
inline bool PlausibleInflatedSize(uint32_t inflatedSize, uint32_t streamSize) {
  return inflatedSize <= UINT32_MAX - kInflateSlack &&
         uint64_t(inflatedSize) <= uint64_t(streamSize) * kMaxDeflateRatio;
}

// Inflates the B bytes after the block size field (U, then the zlib stream) into a new buffer
// of U + 10 bytes; *inflatedSize receives the bytes the stream produced. Null on failure.
uint8_t* InflatePackageBlock(const uint8_t* block, uint32_t blockSize, uint32_t* inflatedSize,
                             PackageError* error);

// The head of an inflated package: its texts (owned copies), where the list begins (8 + listOffset)
// and where the texts end.
struct PackageHead {
  uint32_t listOffset;
  uint32_t totalSize;
  PackageTexts texts;
  uint32_t textsEnd;
  uint8_t titleWords[kTitleReservedWords];  // the three words after the title
};

// Reads the head from the package's first `size` bytes. HeaderTruncated or TextOutOfBounds when
// they end too soon (more of the package may hold it); on failure `head` owns nothing.
PackageError ParsePackageHead(const uint8_t* data, uint32_t size, PackageHead* head);

// Reads the texts and locates the list in an inflated package. Takes ownership of `buffer`
// only on success; on failure the caller still owns it and `out` holds nothing.
PackageError ParsePackage(uint8_t* buffer, uint32_t size, LoadedPackage* out);

// Finds the package block: `offset` of its size field in the file, and B (`blockSize`), the
// bytes after that field (U, then the stream), at least 4 and all within the file.
PackageError LocatePackageBlock(const ByteSource& file, uint64_t* offset, uint32_t* blockSize);

// The whole load: find the block, read it, inflate it, parse it.
PackageError LoadPackageFrom(const ByteSource& file, LoadedPackage* out);

// Frees the texts and the buffer; safe on a zeroed or partly filled record.
void ReleaseLoadedPackage(LoadedPackage* package);
