#pragma once
#include <cstdint>

#include "install/install_failure.h"
#include "library/library_entry.h"
#include "package/byte_source.h"
#include "package/package_inflater.h"

// Where the bytes an entry installs come from, piece by piece: the entry's data in memory, or the
// package inflated again from the installer file, one entry after another in package order.
struct EntryContent {
  void* context;
  // Makes ready the bytes `entry` installs (all of an ICO file, the Apple icon file of an icns
  // wrapper): *size of them. None, or why they cannot be had.
  InstallFailureReason (*open)(void* context, const LibraryEntry& entry, uint32_t* size);
  // The next piece of them, at most `wanted` bytes, in the content's own memory until the next
  // call; 0 when the bytes cannot be had.
  uint32_t (*next)(void* context, uint32_t wanted, const uint8_t** bytes);
};

// The entries' data where they lie in memory: each entry's bytes come as one piece.
struct MemoryContentState {
  const uint8_t* bytes;
  uint32_t size;
};
EntryContent MemoryEntryContent(MemoryContentState* state);

// The package inflated from `file` as the copy goes: entries must be asked for in package order,
// each by its `dataOffset`. Memory stays at one inflater whatever the library's size.
struct StreamContentState {
  PackageInflater* inflater;
  uint32_t left;  // bytes of the opened entry still to come
};
// False when the package block cannot be found again (*error says why).
bool BeginStreamContent(const ByteSource& file, StreamContentState* state, PackageError* error);
EntryContent StreamEntryContent(StreamContentState* state);
void EndStreamContent(StreamContentState* state);
