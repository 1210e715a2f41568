#include "library/library_scan.h"

#include <cstdlib>
#include <cstring>

#include "library/block_pack.h"
#include "library/choose_best_image.h"
#include "package/byte_order.h"
#include "package/library_list.h"

namespace {
enum class RecordRead { Entry, End, Broken, OutOfMemory };

void ResetScan(LibraryScan* scan, int32_t previewSide) {
  scan->inflater = nullptr;
  scan->head = PackageHead{};
  scan->previewSide = previewSide;
  scan->capacity = 0;
  scan->recordsLeft = 0;
  scan->listPosition = 0;
  scan->headBytes = nullptr;
  scan->headSize = 0;
  scan->entryBuffer = nullptr;
  scan->entryCapacity = 0;
  scan->summary = LibraryParseSummary{};
  scan->entries = nullptr;
  scan->tail = &scan->entries;
  scan->index = nullptr;
  scan->ready.store(0, std::memory_order_relaxed);
  scan->status.store(int32_t(ScanStatus::Reading), std::memory_order_relaxed);
  scan->stop.store(false, std::memory_order_relaxed);
}

bool WantsMoreHead(PackageError error) {
  return error == PackageError::HeaderTruncated || error == PackageError::TextOutOfBounds;
}

// Inflates the package's first bytes until its texts can be read: the head grows by doubling, so
// a long licence costs a few more passes, not a pass per piece.
PackageError ReadHead(LibraryScan* scan) {
  PackageInflater* inflater = scan->inflater;
  uint32_t capacity = 0;
  for (;;) {
    uint32_t grown = capacity < kInflateOutputBytes ? kInflateOutputBytes : capacity;
    if (grown > UINT32_MAX - capacity) return PackageError::OutOfMemory;
    auto* bytes = static_cast<uint8_t*>(std::realloc(scan->headBytes, size_t(capacity) + grown));
    if (!bytes) return PackageError::OutOfMemory;
    scan->headBytes = bytes;
    capacity += grown;
    while (scan->headSize < capacity) {
      const uint8_t* piece = nullptr;
      uint32_t taken = NextInflated(inflater, capacity - scan->headSize, &piece);
      if (taken == 0) break;
      std::memcpy(scan->headBytes + scan->headSize, piece, taken);
      scan->headSize += taken;
    }
    if (inflater->error != PackageError::None) return inflater->error;
    PackageError error = ParsePackageHead(scan->headBytes, scan->headSize, &scan->head);
    if (error == PackageError::None || !WantsMoreHead(error) || inflater->ended) return error;
  }
}

// The list's bytes in order: first those the head already holds, then the stream's.
bool ReadList(LibraryScan* scan, void* destination, uint32_t length) {
  if (length == 0) return true;  // an empty entry has no buffer yet
  auto* out = static_cast<uint8_t*>(destination);
  if (scan->listPosition < scan->headSize) {
    uint64_t held = scan->headSize - scan->listPosition;
    uint32_t taken = held < length ? uint32_t(held) : length;
    std::memcpy(out, scan->headBytes + scan->listPosition, taken);
    scan->listPosition += taken;
    out += taken;
    length -= taken;
  }
  if (length == 0) return true;
  if (!ReadInflated(scan->inflater, out, length)) return false;
  scan->listPosition += length;
  return true;
}

PackageError ListError(const LibraryScan& scan) {
  return scan.inflater->error != PackageError::None ? scan.inflater->error : PackageError::ListOutOfBounds;
}

// Moves to the list and reads its count; the count is believed only as far as the rest of the
// stated package could hold that many entries.
PackageError BeginList(LibraryScan* scan) {
  uint64_t listStart = 8 + uint64_t(scan->head.listOffset);
  if (listStart > scan->headSize && !SkipInflated(scan->inflater, listStart - scan->headSize)) return ListError(*scan);
  scan->listPosition = listStart;
  uint8_t count[4];
  if (!ReadList(scan, count, sizeof count)) return ListError(*scan);
  int32_t stated = int32_t(ReadLe32(count));
  scan->recordsLeft = stated > 0 ? stated : 0;
  uint64_t listBytes = scan->inflater->statedSize > scan->listPosition ? scan->inflater->statedSize - scan->listPosition : 0;
  uint64_t room = listBytes / kMinListedEntryBytes;
  scan->capacity = uint32_t(uint64_t(scan->recordsLeft) < room ? uint64_t(scan->recordsLeft) : room);
  if (scan->capacity == 0) return PackageError::None;
  uint32_t blocks = (scan->capacity + kScanChunkEntries - 1) / kScanChunkEntries;
  scan->index = static_cast<LibraryEntry***>(std::calloc(blocks, sizeof(LibraryEntry**)));
  return scan->index ? PackageError::None : PackageError::OutOfMemory;
}

bool HoldEntryData(LibraryScan* scan, uint32_t size) {
  if (size <= scan->entryCapacity) return true;
  auto* buffer = static_cast<uint8_t*>(std::realloc(scan->entryBuffer, size));
  if (!buffer) return false;
  scan->entryBuffer = buffer;
  scan->entryCapacity = size;
  return true;
}

// Reads one record into `view`; its data lie in the scan's entry buffer until the next record.
RecordRead ReadRecord(LibraryScan* scan, PackageEntryView* view, uint32_t* dataOffset) {
  if (scan->recordsLeft <= 0) return RecordRead::End;
  uint8_t word[4];
  if (!ReadList(scan, word, 4)) return RecordRead::Broken;
  uint32_t nameLength = ReadLe32(word);
  uint8_t name[kMaxEntryNameBytes];
  if (!EntryNameLengthFits(nameLength) || !ReadList(scan, name, nameLength) || !EntryNameFits(name, nameLength))
    return RecordRead::Broken;
  uint8_t counts[8];
  if (!ReadList(scan, counts, sizeof counts)) return RecordRead::Broken;
  uint32_t dataSize = ReadLe32(counts + 4);
  // Data past the package's stated size cannot be there: no buffer is made for them.
  if (dataSize > scan->inflater->statedSize - scan->listPosition) return RecordRead::Broken;
  *dataOffset = uint32_t(scan->listPosition);
  if (!HoldEntryData(scan, dataSize)) return RecordRead::OutOfMemory;
  if (!ReadList(scan, scan->entryBuffer, dataSize)) return RecordRead::Broken;
  FillEntryView(name, nameLength, int32_t(ReadLe32(counts)), scan->entryBuffer, dataSize, view);
  scan->recordsLeft -= 1;
  return RecordRead::Entry;
}

// Copies a block, packed (block_pack.h) when that makes it smaller (an icon's picture with its
// transparent margins and flat colours packs to half or less), so that a library of thousands of
// icons costs a few kilobytes a cell until a cell is drawn. None when memory runs out.
uint8_t* KeepBlock(const uint8_t* block, uint32_t size, uint32_t* packedSize) {
  *packedSize = 0;
  auto* packed = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  size_t packedBytes = packed && size > 1 ? PackBlock(block, size, packed, size - 1) : 0;
  if (packedBytes) {
    auto* fitted = static_cast<uint8_t*>(std::realloc(packed, packedBytes));
    *packedSize = uint32_t(packedBytes);
    return fitted ? fitted : packed;
  }
  std::free(packed);
  auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (copy) std::memcpy(copy, block, size);
  return copy;
}

// Keeps the one image the welcome cell shows, its block copied out of the entry's data; the
// entry then holds nothing of the package but where its data lie.
void TrimToPreview(LibraryEntry* entry, int32_t side) {
  auto* kept = const_cast<IconImage*>(ChooseBestImageForSide(entry->images, side, kWelcomeDepthIndex));
  if (!kept) kept = entry->images;
  for (IconImage* image = entry->images; image;) {
    IconImage* next = image->next;
    if (image != kept) std::free(image);
    image = next;
  }
  kept->next = nullptr;
  entry->images = kept;
  entry->data = nullptr;
  if (!kept->readable) return;
  entry->keptBlock = KeepBlock(kept->block, kept->blockSize, &kept->packedSize);
  if (!entry->keptBlock) kept->readable = 0;  // a cell without a picture, rather than no library
  kept->block = entry->keptBlock;
}

bool Publish(LibraryScan* scan, LibraryEntry* entry) {
  int32_t position = scan->ready.load(std::memory_order_relaxed);
  if (uint32_t(position) >= scan->capacity) return false;
  LibraryEntry**& block = scan->index[uint32_t(position) / kScanChunkEntries];
  if (!block) block = static_cast<LibraryEntry**>(std::calloc(kScanChunkEntries, sizeof(LibraryEntry*)));
  if (!block) return false;
  block[uint32_t(position) % kScanChunkEntries] = entry;
  *scan->tail = entry;
  scan->tail = &entry->next;
  scan->ready.store(position + 1, std::memory_order_release);
  return true;
}

void EndWith(LibraryScan* scan, ScanStatus status) {
  std::free(scan->headBytes);
  scan->headBytes = nullptr;
  scan->headSize = 0;
  std::free(scan->entryBuffer);
  scan->entryBuffer = nullptr;
  scan->entryCapacity = 0;
  scan->status.store(int32_t(status), std::memory_order_release);
}

// Inflates what follows the list, so that the stream's end and its checksum are reached.
void VerifyRest(LibraryScan* scan) {
  const uint8_t* bytes = nullptr;
  while (NextInflated(scan->inflater, kInflateOutputBytes, &bytes) > 0) {
    if (scan->stop.load(std::memory_order_relaxed)) return EndWith(scan, ScanStatus::Stopped);
  }
  bool sound = scan->inflater->ended && scan->inflater->error == PackageError::None;
  EndWith(scan, sound ? ScanStatus::Verified : ScanStatus::Failed);
}

// One record: published, dropped (its ICO file lists no image), or the end of the list.
bool ScanNext(LibraryScan* scan) {
  PackageEntryView view{};
  uint32_t dataOffset = 0;
  RecordRead read = ReadRecord(scan, &view, &dataOffset);
  if (read == RecordRead::Broken && scan->inflater->error != PackageError::None) {
    EndWith(scan, ScanStatus::Failed);
    return false;
  }
  if (read != RecordRead::Entry) {
    scan->summary.malformed = read == RecordRead::Broken;
    scan->summary.outOfMemory = read == RecordRead::OutOfMemory;
    VerifyRest(scan);
    return false;
  }
  LibraryEntry* entry = NewLibraryEntry(view);
  if (entry) {
    entry->dataOffset = dataOffset;
    ParseIconDirectory(entry);
    if (!entry->images) {
      ++scan->summary.droppedEntries;
      ReleaseLibraryEntry(entry, PreviewRenderer{});
      return true;
    }
    TrimToPreview(entry, scan->previewSide);
    if (Publish(scan, entry)) return true;
    ReleaseLibraryEntry(entry, PreviewRenderer{});
  }
  scan->summary.outOfMemory = true;
  VerifyRest(scan);
  return false;
}

bool Running(const LibraryScan& scan) {
  return ScanStatusOf(scan) == ScanStatus::Reading;
}
}  // namespace

PackageError BeginLibraryScan(const ByteSource& file, int32_t previewSide, LibraryScan* scan) {
  ResetScan(scan, previewSide);
  PackageError error = PackageError::None;
  scan->inflater = NewPackageInflater(file, &error);
  if (!scan->inflater) return error;
  error = ReadHead(scan);
  if (error == PackageError::None) error = BeginList(scan);
  if (error != PackageError::None) {
    EndWith(scan, ScanStatus::Failed);
    EndLibraryScan(scan, PreviewRenderer{});
  }
  return error;
}

void ScanEntries(LibraryScan* scan, int32_t count) {
  while (Running(*scan) && ScannedCount(*scan) < count) {
    if (scan->stop.load(std::memory_order_relaxed)) return EndWith(scan, ScanStatus::Stopped);
    ScanNext(scan);
  }
}

void RunLibraryScan(LibraryScan* scan) { ScanEntries(scan, INT32_MAX); }

LibraryEntry* ScannedEntry(const LibraryScan& scan, int32_t position) {
  if (position < 0 || position >= ScannedCount(scan)) return nullptr;
  return scan.index[uint32_t(position) / kScanChunkEntries][uint32_t(position) % kScanChunkEntries];
}

void EndLibraryScan(LibraryScan* scan, const PreviewRenderer& renderer) {
  FreePackageInflater(scan->inflater);
  scan->inflater = nullptr;
  std::free(scan->headBytes);
  std::free(scan->entryBuffer);
  FreePackageTexts(&scan->head.texts);
  ReleaseLibraryList(scan->entries, renderer);
  if (scan->index) {
    for (uint32_t block = 0; block < (scan->capacity + kScanChunkEntries - 1) / kScanChunkEntries; ++block)
      std::free(scan->index[block]);
    std::free(scan->index);
  }
  int32_t status = scan->status.load(std::memory_order_relaxed);
  ResetScan(scan, 0);
  scan->status.store(status, std::memory_order_relaxed);
}
