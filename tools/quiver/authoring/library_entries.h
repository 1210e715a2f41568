#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "authoring/library_items.h"
#include "package/package_writer.h"

// What one entry installs, and where its pictures came from (empty for a plain ICO file).
struct PackedEntryReport {
  uint64_t installedBytes;
  std::string note;
};

// The entries of a package, read and checked.
struct PackedLibrary {
  std::vector<PackageEntrySource> entries;
  uint64_t installedBytes;  // what the installer writes: ICO files, icns files without their wrappers
  std::vector<PackedEntryReport> reports;  // one per entry, in order
};

// After each item is read: items done, items in all, bytes read so far.
using ItemProgress = std::function<void(size_t done, size_t total, uint64_t bytesRead)>;

// Reads every item into a package entry: names converted to `codePage` and checked (at most 259
// characters, a file name Windows accepts, no two that the installer would rename), ICO files
// checked as the installer reads them, SVG and PNG pictures made into ICO files, .icns files
// wrapped with their preview (the drawable part of the ICO the item names, else one made from
// their own images). Every item is read whatever became of the ones before it, as a compiler
// reports all its errors: false when any cannot be used, with one line per refusal in *errors,
// "ORIGIN: what is wrong", in item order. *warnings receives one line per entry the welcome page
// will show as an empty cell, and per image left out of an ICO file made into an icon.
// The files are read on up to `jobs` threads (1: on the calling thread); everything this returns is
// the same, in the same order, whatever the number. `progress` is called on the calling thread.
bool ReadLibraryItems(const std::vector<LibraryItem>& items, int codePage, unsigned jobs, const ItemProgress& progress,
                      PackedLibrary* library, std::vector<std::string>* warnings, std::vector<std::string>* errors);

// The line that closes a list of several refusals: "4 of 9 icon files refused; no installer
// written".
std::string RefusalSummary(size_t refused, size_t items);
