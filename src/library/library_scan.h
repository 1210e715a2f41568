#pragma once
#include <atomic>
#include <cstdint>

#include "library/library_entry.h"
#include "library/library_model.h"
#include "library/preview_renderer.h"
#include "package/byte_source.h"
#include "package/package_inflater.h"
#include "package/package_reader.h"

// The installer's library read from its own file as the package inflates, so that the first page
// waits only for the package's head and the first entries, never for the whole library. Each
// entry keeps its name, counts, where its data lie in the package and a copy of the one image
// its welcome cell shows; nothing holds the whole package. The scan ends by inflating the rest of
// the stream, so that the Adler-32 at its end is checked before anything is installed.
//
// One thread scans (BeginLibraryScan, then ScanEntries or RunLibraryScan); others may read the
// published entries and the state at any time (ScannedEntry, ScanStatus).
enum class ScanStatus : int32_t {
  Reading,   // entries still to come
  Verified,  // every entry read and the whole stream checked
  Failed,    // the stream is damaged: nothing may be installed
  Stopped,   // StopLibraryScan asked for it
};

constexpr uint32_t kScanChunkEntries = 1024;  // entries per block of the index
// The fewest package bytes a listed entry takes: its record's three words and an ICONDIR with one
// ICONDIRENTRY. A stated count beyond what the list could hold is not believed.
constexpr uint32_t kMinListedEntryBytes = 12 + 6 + 16;

struct LibraryScan {
  PackageInflater* inflater;
  PackageHead head;       // the texts belong to the scan until TakeScanTexts
  int32_t previewSide;    // side in pixels of the welcome cell's picture
  uint32_t capacity;      // most entries the list can hold: the stated count, bounded
  int32_t recordsLeft;    // records still to read
  uint64_t listPosition;  // package offset of the next list byte
  // The package's first bytes, inflated to read the head; the list may start inside them.
  uint8_t* headBytes;
  uint32_t headSize;
  // One entry's data at a time, reused; as large as the largest entry.
  uint8_t* entryBuffer;
  uint32_t entryCapacity;
  LibraryParseSummary summary;
  LibraryEntry* entries;  // package order; complete once the status is Verified
  LibraryEntry** tail;
  LibraryEntry*** index;  // blocks of kScanChunkEntries entries, for ScannedEntry
  std::atomic<int32_t> ready;   // entries published
  std::atomic<int32_t> status;  // a ScanStatus
  std::atomic<bool> stop;
};

// Reads the package head (texts, total size, where the list starts) and the list's count from
// `file`, which must stay readable until EndLibraryScan. On failure everything is released.
PackageError BeginLibraryScan(const ByteSource& file, int32_t previewSide, LibraryScan* scan);

// Reads entries until `count` are published or the scan ends (as RunLibraryScan, but stopping
// early): for the cells on the first screen.
void ScanEntries(LibraryScan* scan, int32_t count);

// Reads every remaining entry, then checks the rest of the stream; ends Verified, Failed or
// Stopped.
void RunLibraryScan(LibraryScan* scan);

// Asks a running scan to end soon (from another thread).
inline void StopLibraryScan(LibraryScan* scan) { scan->stop.store(true, std::memory_order_relaxed); }

inline ScanStatus ScanStatusOf(const LibraryScan& scan) {
  return ScanStatus(scan.status.load(std::memory_order_acquire));
}
inline int32_t ScannedCount(const LibraryScan& scan) { return scan.ready.load(std::memory_order_acquire); }

// The entry at `position` once it is published; none before.
LibraryEntry* ScannedEntry(const LibraryScan& scan, int32_t position);

// The entry count the list states, as far as the list could hold it: what the welcome page shows
// until the scan ends.
inline int32_t StatedEntryCount(const LibraryScan& scan) { return int32_t(scan.capacity); }

// Frees what the scan holds: the inflater, its buffers, the texts it still owns, the entries and
// their previews (made by `renderer`). The scan must not be running.
void EndLibraryScan(LibraryScan* scan, const PreviewRenderer& renderer);
