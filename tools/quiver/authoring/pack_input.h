#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "authoring/library_entries.h"
#include "authoring/library_items.h"
#include "authoring/library_manifest.h"
#include "package/package_writer.h"

// What `quiver pack` and the web page share from a library to its package: the same input rules,
// the same texts and the same messages, whoever gives the texts.

// A library: a library.ini, or a folder (holding a library.ini or not).
struct PackInput {
  bool fromManifest;
  LibraryManifest manifest;
  std::string folder;  // the folder of icons, without a manifest
};

bool ResolvePackInput(const std::string& argument, PackInput* input, std::string* error);

// The manifest's code page, else the default. False with *error set when the manifest names one
// that is not known.
bool PackInputCodePage(const PackInput& input, int* codePage, std::string* error);

// A text given outside the manifest, by its field's manifest key: `value` is the text itself, or
// for a sectioned field in the tool, the path of its file (`isPath`). `origin` names it in messages.
struct GivenText {
  std::string value;
  std::string origin;
  bool isPath;
};

// The credit, information and agreement texts: each from `given` when it is there, else from the
// manifest, converted to `codePage`. False with *error set to "ORIGIN: what is wrong".
bool ReadPackTexts(const std::map<std::string, GivenText>& given, const LibraryManifest& manifest, int codePage,
                   PackageSource* source, std::string* error);

// The library's items: the manifest's, else the folder's (warnings for what is left out). False
// with *error set when there are none or the folder cannot be read.
bool CollectPackItems(const PackInput& input, std::vector<LibraryItem>* items, std::vector<std::string>* warnings,
                      std::string* error);

// Reads the items into source's entries and total size; *library keeps the per-entry reports.
bool ReadPackEntries(const std::vector<LibraryItem>& items, int codePage, const ItemProgress& progress,
                     PackageSource* source, PackedLibrary* library, std::vector<std::string>* warnings,
                     std::string* error);
