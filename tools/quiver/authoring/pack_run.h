#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "authoring/library_entries.h"
#include "authoring/library_items.h"
#include "authoring/pack_input.h"

// A pack from the library and its texts to the installer's bytes, in one order of steps for
// whoever asks: quiver pack prints the result and writes the installer, the web page answers with
// it as JSON. Every refusal that can be found is found in one run, whatever became of the others.

// The package in, its block (B, U, the zlib stream) out; false when compression fails.
using PackCompressor = std::function<bool(const std::vector<uint8_t>& package, std::vector<uint8_t>* block)>;

struct PackRequest {
  std::string library;      // a library.ini, or a folder (holding one or not)
  GivenTexts given;         // texts given outside the manifest, which win over its own
  int codePage;             // 0: the manifest's, else the default
  std::string fileName;     // the installer's own name for its details; empty: after the title
  std::string stubPath;     // empty: the stub LoadStub finds
  unsigned jobs;            // as for ReadLibraryItems
  ItemProgress onItem;      // may be empty
  PackCompressor compress;  // empty: libdeflate at its highest level
};

struct PackResult {
  std::vector<std::string> errors;    // refusals in the order found; empty exactly when built
  std::vector<std::string> warnings;  // the items', the installer icon's and the stub's, in order
  // Renders of SVG documents were asked for that could not be had yet (the page's browser draws
  // them apart from the build): nothing was built; draw them and run again.
  bool drawingsWanted;
  LibraryManifest manifest;  // empty for a folder without one
  std::vector<LibraryItem> items;
  PackageSource source;  // the texts and entries packed
  std::vector<PackedEntryReport> reports;  // one per entry
  uint64_t installedBytes;
  std::string fileName;  // the name the installer's details carry
  size_t packageSize;
  size_t payloadSize;  // the zlib stream
  std::vector<uint8_t> installer;
};

// "<title> Setup.exe", the title without the characters Windows file names refuse, else
// "Setup.exe".
std::string InstallerFileNameForTitle(const std::string& title);

PackResult RunPackRequest(const PackRequest& request);
