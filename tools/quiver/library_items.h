#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "library_manifest.h"

// One icon file to pack, before it is read.
struct LibraryItem {
  std::string name;         // the entry's name, UTF-8
  std::string path;         // the .ico or .icns file
  std::string previewPath;  // for an .icns file: the Name.ico beside it, or empty
  int32_t formatCount;      // -1: the number of images
  std::string origin;       // where the item was named, for messages: "library.ini:12" or a path
};

bool HasExtension(const std::string& path, const char* extension);  // ASCII case ignored
bool IsIcnsPath(const std::string& path);

// A folder's .ico and .icns files sorted by file name (bytes), each named after its file. An
// .ico file beside an .icns file of the same name is that file's preview, not an entry.
bool CollectFolderItems(const std::string& folder, std::vector<LibraryItem>* items, std::string* error);

// The manifest's [icons] in order, with [formats] applied and the Name.ico beside each .icns
// file taken as its preview when there is one.
std::vector<LibraryItem> ManifestItems(const LibraryManifest& manifest);
