/*
 * Supplies the two EntryContent backends: one hands out entry data already held in memory, the
 * other inflates the package again from the installer file and reads each entry at its dataOffset.
 * A caller calls open for an entry, which positions the backend and reports the byte count, then
 * calls next until that count is used up. The stream backend only moves forward, so entries must
 * be opened in increasing dataOffset order. Its state is set up by BeginStreamContent and released
 * by EndStreamContent.
 */
#include "install/entry_content.h"

#include "package/byte_order.h"
#include "package/library_list.h"

namespace {
// Only isIcns equal to 1 selects the wrapper path; any other value installs the data as it stands.
InstallFailureReason OpenInMemory(void* context, const LibraryEntry& entry, uint32_t* size) {
  auto* state = static_cast<MemoryContentState*>(context);
  if (entry.isIcns == 1) {
    if (!LocateIcnsInWrapper(entry.data, entry.dataSize, &state->bytes, &state->size))
      return InstallFailureReason::BadIcnsWrapper;
  } else {
    state->bytes = entry.data;
    state->size = entry.dataSize;
  }
  *size = state->size;
  return InstallFailureReason::None;
}

// Hands out the current pointer and moves past what it gave. With size 100 and wanted 64, the
// calls return 64, then 36, then 0, and every later call returns 0.
uint32_t NextInMemory(void* context, uint32_t wanted, const uint8_t** bytes) {
  auto* state = static_cast<MemoryContentState*>(context);
  uint32_t taken = wanted < state->size ? wanted : state->size;
  *bytes = state->bytes;
  state->bytes += taken;
  state->size -= taken;
  return taken;
}

// Moves the stream to the entry's data, and past an icns wrapper's head and preview.
InstallFailureReason OpenInStream(void* context, const LibraryEntry& entry, uint32_t* size) {
  auto* state = static_cast<StreamContentState*>(context);
  PackageInflater* inflater = state->inflater;
  // An entry behind the inflated position cannot be reached and reads as unreadable. Bytes left
  // unread from an earlier entry are simply skipped.
  uint64_t position = InflatedPosition(*inflater);
  if (entry.dataOffset < position || !SkipInflated(inflater, entry.dataOffset - position))
    return InstallFailureReason::PackageUnreadable;
  state->left = entry.dataSize;
  if (entry.isIcns == 1) {
    uint8_t head[kIcnsHeaderSize];
    // The length is checked before the header is read, so a short entry is never read past its
    // end.
    if (entry.dataSize < kIcnsHeaderSize) return InstallFailureReason::BadIcnsWrapper;
    if (!ReadInflated(inflater, head, kIcnsHeaderSize)) return InstallFailureReason::PackageUnreadable;
    // The preview's length is read little-endian from byte 4 of the header.
    uint32_t previewSize = ReadLe32(head + 4);
    // Checked against what follows the header; the subtraction cannot wrap because dataSize was
    // checked against kIcnsHeaderSize just above.
    if (previewSize > entry.dataSize - kIcnsHeaderSize) return InstallFailureReason::BadIcnsWrapper;
    if (!SkipInflated(inflater, previewSize)) return InstallFailureReason::PackageUnreadable;
    state->left = entry.dataSize - kIcnsHeaderSize - previewSize;
  }
  *size = state->left;
  return InstallFailureReason::None;
}

uint32_t NextInStream(void* context, uint32_t wanted, const uint8_t** bytes) {
  auto* state = static_cast<StreamContentState*>(context);
  // Clamping to left keeps next from reading into the following entry. Once the entry is used up,
  // it returns 0 without touching the inflater.
  if (wanted > state->left) wanted = state->left;
  if (wanted == 0) return 0;
  // NextInflated may give fewer bytes than asked, so left drops by what actually came.
  uint32_t taken = NextInflated(state->inflater, wanted, bytes);
  state->left -= taken;
  return taken;
}
}  // namespace

EntryContent MemoryEntryContent(MemoryContentState* state) { return EntryContent{state, OpenInMemory, NextInMemory}; }

bool BeginStreamContent(const ByteSource& file, StreamContentState* state, PackageError* error) {
  // left starts at 0, so a next before any open returns 0.
  state->left = 0;
  state->inflater = NewPackageInflater(file, error);
  return state->inflater != nullptr;
}

EntryContent StreamEntryContent(StreamContentState* state) { return EntryContent{state, OpenInStream, NextInStream}; }

void EndStreamContent(StreamContentState* state) {
  // The pointer is cleared after it is freed, so a later use finds null rather than freed memory.
  FreePackageInflater(state->inflater);
  state->inflater = nullptr;
}
