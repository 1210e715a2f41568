#pragma once
#include <windows.h>

#include <cstdint>

#include "library/library_entry.h"
#include "package/byte_source.h"

// The copy page's installation run: writes every entry into `destinationFolder` (UTF-8) on the
// real file system, each under its name read in `nameCodePage`, while the page's file label and
// bar follow it, with the wait cursor and short pauses so that the user can see it happen. Pumps
// no message. The entries' bytes are inflated again from `package` (the installer file) as they are
// written; with none, they are the entries' data in memory. The page result: 1 when every file was
// written, 3 otherwise.
INT_PTR RunCopyOnPage(HWND page, const char* destinationFolder, const LibraryEntry* entries, uint32_t entryCount,
                      UINT nameCodePage, const ByteSource* package);

// The bar's range and position, as each step sets them.
void SetCopyProgress(HWND page, WPARAM position);
