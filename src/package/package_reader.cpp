/*
 * Turns the installer's package block into a parsed package in memory. LoadPackageFrom locates the
 * block, reads it whole, inflates it with a single uncompress call into a buffer of the stated
 * size, and parses it into a head holding the list offset and total size, seven NUL-ended texts
 * copied to their own allocations, and the library list, which stays inside the buffer. On success
 * the buffer and texts belong to LoadedPackage until ReleaseLoadedPackage, and on failure
 * everything allocated on the way is freed.
 */
#include "package/package_reader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "package/block_locator.h"
#include "package/byte_order.h"

uint8_t* InflatePackageBlock(const uint8_t* block, uint32_t blockSize, uint32_t* inflatedSize,
                             PackageError* error) {
  // block starts after the block size field: the U word, then the zlib stream.
  if (blockSize < kBlockFieldSize) {
    *error = PackageError::BlockTooSmall;
    return nullptr;
  }
  uint32_t streamSize = blockSize - kBlockFieldSize;
  uint32_t expected = ReadLe32(block);
  if (!PlausibleInflatedSize(expected, streamSize)) {
    *error = PackageError::SizeImplausible;
    return nullptr;
  }
  // Zeroed, so that a stream ending before U leaves no uninitialised bytes behind.
  uint8_t* result = static_cast<uint8_t*>(std::calloc(size_t(expected) + kInflateSlack, 1));
  if (!result) {
    *error = PackageError::OutOfMemory;
    return nullptr;
  }
  // uncompress reads produced as the room and writes back how much it made, so a stream that ends
  // early gives a smaller size, while one that needs more than U fails.
  uLongf produced = expected;
  if (uncompress(result, &produced, block + kBlockFieldSize, streamSize) != Z_OK) {
    std::free(result);
    *error = PackageError::InflateFailed;
    return nullptr;
  }
  *inflatedSize = uint32_t(produced);
  *error = PackageError::None;
  return result;
}

namespace {
struct PackageCursor {
  const uint8_t* data;
  uint32_t size;
  uint32_t position;
};

PackageError ReadTextField(PackageCursor* cursor, char** text) {
  // position never passes size, so this subtraction cannot wrap.
  if (cursor->size - cursor->position < 4) return PackageError::TextOutOfBounds;
  uint32_t length = ReadLe32(cursor->data + cursor->position);
  cursor->position += 4;
  // A field holds at least its NUL, so a length of 0 is rejected. Comparing against what is left
  // keeps the sum from wrapping.
  if (length == 0 || length > cursor->size - cursor->position) return PackageError::TextOutOfBounds;
  const uint8_t* bytes = cursor->data + cursor->position;
  if (bytes[length - 1] != 0) return PackageError::TextNotTerminated;
  // The copy keeps the NUL, so each text is a C string of its own, apart from the buffer.
  char* copy = static_cast<char*>(std::malloc(length));
  if (!copy) return PackageError::OutOfMemory;
  std::memcpy(copy, bytes, length);
  *text = copy;
  cursor->position += length;
  return PackageError::None;
}

}  // namespace

void FreePackageTexts(PackageTexts* texts) {
  for (const PackageFieldInfo& info : kPackageFields) {
    // free does nothing with a null pointer, so a partly filled set is freed the same way.
    char*& text = FieldOf(*texts, info.field);
    std::free(text);
    text = nullptr;
  }
}

PackageError ParsePackageHead(const uint8_t* data, uint32_t size, PackageHead* head) {
  *head = PackageHead{};
  // The first 8 bytes are the list offset and the total size, and the texts start after them.
  if (size < 8) return PackageError::HeaderTruncated;
  PackageTexts texts{};
  PackageCursor cursor{data, size, 8};
  PackageError error = PackageError::None;
  for (const PackageFieldInfo& info : kPackageFields) {
    error = ReadTextField(&cursor, &FieldOf(texts, info.field));
    if (error != PackageError::None) break;
    if (info.field == PackageField::Title) {
      // Title is followed by kTitleReservedWords bytes, copied into head->titleWords once they are
      // known to fit.
      if (size - cursor.position < kTitleReservedWords) {
        error = PackageError::TextOutOfBounds;
        break;
      }
      std::memcpy(head->titleWords, data + cursor.position, kTitleReservedWords);
      cursor.position += kTitleReservedWords;
    }
  }
  if (error != PackageError::None) {
    // Texts read before the failure are freed here, and head keeps none of them.
    FreePackageTexts(&texts);
    return error;
  }
  // listOffset, totalSize and texts are stored only after every field has parsed.
  head->listOffset = ReadLe32(data);
  head->totalSize = ReadLe32(data + 4);
  head->texts = texts;
  head->textsEnd = cursor.position;
  return PackageError::None;
}

PackageError ParsePackage(uint8_t* buffer, uint32_t size, LoadedPackage* out) {
  *out = LoadedPackage{};
  PackageHead head;
  PackageError error = ParsePackageHead(buffer, size, &head);
  if (error != PackageError::None) return error;
  // The list needs at least its entry count inside the inflated data.
  if (head.listOffset > size - 8 || size - 8 - head.listOffset < 4) {
    // listOffset counts from the end of the 8-byte head. Example: size 1000 with listOffset 980
    // leaves 12 bytes, enough for the count, but listOffset 990 leaves 2 and fails. Testing
    // listOffset > size - 8 first keeps the subtraction from wrapping; ParsePackageHead has
    // already ensured size is at least 8.
    FreePackageTexts(&head.texts);
    return PackageError::ListOutOfBounds;
  }
  out->buffer = buffer;
  out->size = size;
  // totalSize is passed on as stored, with no check against size here.
  out->totalSize = head.totalSize;
  out->texts = head.texts;
  out->list = buffer + 8 + head.listOffset;
  out->listSize = size - 8 - head.listOffset;
  return PackageError::None;
}

PackageError LocatePackageBlock(const ByteSource& file, uint64_t* offset, uint32_t* blockSize) {
  PackageError error = FindPackageBlockOffset(file, offset);
  if (error != PackageError::None) return error;
  uint8_t sizeField[kBlockFieldSize];
  if (!ReadExactly(file, *offset, sizeField, kBlockFieldSize)) return PackageError::NoBlock;
  *blockSize = ReadLe32(sizeField);
  if (*blockSize < kBlockFieldSize) return PackageError::BlockTooSmall;
  // blockSize counts the bytes after the size field, the U word and the stream, and must fit in
  // what the file holds past that field; it is written as a subtraction so it cannot overflow.
  if (*blockSize > file.size - *offset - kBlockFieldSize) return PackageError::BlockTruncated;
  return PackageError::None;
}

PackageError LoadPackageFrom(const ByteSource& file, LoadedPackage* out) {
  *out = LoadedPackage{};
  uint64_t offset = 0;
  uint32_t blockSize = 0;
  PackageError error = LocatePackageBlock(file, &offset, &blockSize);
  if (error != PackageError::None) return error;

  // Unlike PackageInflater, this holds the whole block at once and frees it as soon as inflation
  // is done, whether it worked or not.
  uint8_t* block = static_cast<uint8_t*>(std::malloc(blockSize));
  if (!block) return PackageError::OutOfMemory;
  uint32_t inflatedSize = 0;
  uint8_t* package = nullptr;
  if (!ReadExactly(file, offset + kBlockFieldSize, block, blockSize))
    error = PackageError::BlockTruncated;
  else
    package = InflatePackageBlock(block, blockSize, &inflatedSize, &error);
  std::free(block);
  if (!package) return error;

  error = ParsePackage(package, inflatedSize, out);
  // On success the buffer belongs to out, so only a parse failure frees it here.
  if (error != PackageError::None) std::free(package);
  return error;
}

void ReleaseLoadedPackage(LoadedPackage* package) {
  // Clearing the record afterwards makes a second release free nothing.
  FreePackageTexts(&package->texts);
  std::free(package->buffer);
  *package = LoadedPackage{};
}
