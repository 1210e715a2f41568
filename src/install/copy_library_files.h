#pragma once
#include <cstddef>
#include <cstdint>

#include "install/entry_content.h"
#include "install/file_system.h"
#include "install/install_failure.h"
#include "library/library_entry.h"

// Progress of a copy run, reported on the caller's thread in this order: copyStarted once
// (after the destination folder exists), then per entry fileStarted and, once its file is
// written and closed, fileWritten. Any of them may be null.
struct CopyCallbacks {
  void* context;
  void (*copyStarted)(void* context);
  // The entry's own file name ("Star.ico"), even when it is then written under another name.
  void (*fileStarted)(void* context, const char* displayName);
  // percent = (100 * k) / entryCount after the k-th file; targetPath is where it went.
  void (*fileWritten)(void* context, uint32_t percent, const char* targetPath);
  // The entry's stored name as the file system spells names, into `out` of `outSize` bytes with
  // its NUL (the installer's: from the package's code page into UTF-8); false when it does not
  // fit. Null: names are taken as stored.
  bool (*fileSystemName)(void* context, const char* storedName, char* out, size_t outSize);
};

// Writes every entry into `destinationFolder` as name.ico (the stored data) or name.icns (the
// wrapper's Apple icon file), creating the folder path first and choosing 'name (2).ico' and
// so on for taken names; existing files are never opened. A path Windows would refuse (the
// folder over 247 UTF-16 units, an entry's file path over 259) is refused before anything is
// created. Stops at the first failure: a file whose write fell short is deleted, earlier files
// and created folders stay. 1 when every file
// is written, 0 otherwise; `failure` (may be null) then says why.
// The bytes come from `content`, or from the entries' data in memory when it is none; a piece that
// cannot be had ends the run as a short write does.
int CopyLibraryFiles(const FileSystem& fs, const char* destinationFolder, const LibraryEntry* entries,
                     uint32_t entryCount, const CopyCallbacks& callbacks, InstallFailure* failure,
                     const EntryContent* content = nullptr);

// Percent reported after the k-th of `entryCount` files, in 32-bit unsigned arithmetic.
uint32_t CopyProgressPercent(uint32_t k, uint32_t entryCount);
