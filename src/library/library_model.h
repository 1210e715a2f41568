#pragma once
#include <cstdint>

#include "library/library_entry.h"
#include "library/preview_renderer.h"

// What a parse left out, for tools that report it; the installer passes none.
struct LibraryParseSummary {
  uint32_t droppedEntries;  // entries whose ICO file yields no image record
  bool malformed;           // the list broke off at a record that leaves the list
  bool outOfMemory;         // an entry could not be allocated; the rest was not read
};

// Builds the library from the package's library list (`listSize` bytes): one entry per record
// whose ICO file lists at least one image, in package order, each with a copy of its name and
// its data where they lie in the list: the list (the inflated package) must outlive the
// library. No preview is rendered here: each is made when it is first asked for (ImagePreview).
// Parsing stops, keeping what was built, at a damaged record (nothing after it can be located) or
// when memory runs out. None for an empty library.
LibraryEntry* ParseLibraryList(const uint8_t* list, uint32_t listSize, LibraryParseSummary* summary = nullptr);

// A zeroed entry with a copy of the view's name and its data where they lie; none when memory runs
// out.
LibraryEntry* NewLibraryEntry(const PackageEntryView& view);

// Appends one image record per ICO directory record of the entry's data (the data itself, or the
// preview ICO of an icns wrapper), in directory order, whether or not that image could be read.
// Nothing is listed when the data cannot hold the ICONDIR and all of its records.
void ParseIconDirectory(LibraryEntry* entry);

// Frees an entry, its image records and the previews rendered for them, which `renderer` made;
// its data belong to the package. Safe on none.
void ReleaseLibraryEntry(LibraryEntry* entry, const PreviewRenderer& renderer);

// Frees every entry of a list.
void ReleaseLibraryList(LibraryEntry* list, const PreviewRenderer& renderer);
