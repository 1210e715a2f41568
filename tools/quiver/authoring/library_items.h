#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/icon_pictures.h"
#include "authoring/library_manifest.h"

// Where an .icns entry's preview comes from.
enum class PreviewSource {
  OwnImages,  // made from the icns file's own images
  Beside,     // the Name.ico beside a manifest's Name.icns
  Named,      // an ICO the manifest's [previews] names
};

// One icon file to pack, before it is read.
struct LibraryItem {
  std::string name;         // the entry's name, UTF-8
  std::string path;         // the .ico or .icns file
  std::string previewPath;  // for an .icns file with a preview ICO: that file; else empty
  int32_t formatCount;      // -1: the number of images
  std::string origin;       // where the item was named, for messages: "library.ini:12" or a path
  PreviewSource previewSource;
  std::string previewOrigin;  // where a named preview was named: "library.ini:20"
  PictureSet pictures = PictureSet::None;  // an icon made from an SVG or PNG pictures at `path`
  std::vector<uint32_t> sides;             // its image sizes; empty: the default
  std::string sidesOrigin;                 // where [sizes] named them: "library.ini:30"
};

bool IsIcnsItem(const LibraryItem& item);  // an .icns file, not an icon made from pictures

// A folder's icons sorted by file name (bytes), each an entry named after its file and installed:
// .ico and .icns files (an .icns file's preview made from its own images), .svg documents, and
// sets of PNG pictures, Name-16.png, Name-32.png, ... side by side or 16.png, 32.png, ... in a
// folder Name/, each set one icon. Cursor files (.cur, .ani) and PNG files without a size in
// their name are left out with a warning each.
bool CollectFolderItems(const std::string& folder, std::vector<LibraryItem>* items, std::vector<std::string>* warnings,
                        std::string* error);

// The refusal of a folder that holds none of the icons CollectFolderItems takes, naming what it
// takes: "icons: no icons to pack: pack takes .ico and .icns files, .svg documents and PNG ...".
std::string NoIconsInFolder(const std::string& folder);

// The manifest's [icons] in order, with [formats] applied; an .icns file's preview is the ICO
// that [previews] names for it, else the Name.ico beside it when there is one, else made from
// its own images. An .svg file, a folder or a PNG pattern is an icon made from pictures, its
// sizes those [sizes] gives, else [library] sizes, else the default.
std::vector<LibraryItem> ManifestItems(const LibraryManifest& manifest);
