#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "package/package_fields.h"

// library.ini: what an author writes to describe an installer.
//   [library]  title, subtitle, author, website, description (texts); info, license (paths to
//              UTF-8 text files); codepage (of the texts outside language sections);
//              installer-icon (the installer's own icon: an .ico, .icns or .svg file or PNG
//              pictures); version (the product version its file properties show, X.Y[.Z[.W]])
//   [icons]    Entry Name = path/to/file.ico or .icns, one per entry, in install order
//   [formats]  Entry Name = N, the format count the welcome page shows
//   [previews] Entry Name = path/to/preview.ico, for an .icns entry: the ICO its welcome-page
//              cell is drawn from (by default the Name.ico beside the .icns file, else its own
//              images)
//   [sizes]    Entry Name = 16, 32, 48, 256: the image sizes of an icon made from an SVG or PNG
//              pictures; [library] sizes gives them for every such icon
// An [icons] file may be an .svg document, a folder of PNG pictures named by their size
// (icons/Trash/ with 16.png, 32.png, ...) or a PNG pattern whose * stands for the size
// (icons/Trash-*.png); each becomes one ICO entry.
// Paths are relative to the manifest's folder unless absolute. Texts are UTF-8.

struct ManifestIcon {
  std::string name;  // UTF-8, as written
  std::string path;  // resolved
  int line;
};

struct ManifestFormatCount {
  int32_t count;
  int line;
};

struct ManifestPreview {
  std::string path;  // resolved
  int line;
};

struct ManifestSizes {
  std::vector<uint32_t> sides;
  int line;
};

struct LibraryManifest {
  std::string file;  // the manifest's own path, for messages
  // The [library] keys of kPackageFields: the credit texts as written, and for the information
  // and agreement texts (the sectioned ones) the resolved path of their file; empty when not given.
  PackageTextSet<std::string> texts;
  int codePage;  // 0 when not given
  std::map<std::string, int> keyLines;  // [library] key (license for licence too) -> its line
  std::vector<ManifestIcon> icons;
  std::map<std::string, ManifestFormatCount> formats;  // by entry name
  std::map<std::string, ManifestPreview> previews;      // by entry name
  ManifestSizes sizes;                                  // [library] sizes; no sides when not given
  std::string installerIcon;                            // [library] installer-icon, resolved; empty when not given
  std::string version;                                  // [library] version as written; empty when not given
  std::map<std::string, ManifestSizes> iconSizes;       // [sizes], by entry name
};

// Reads and checks a manifest. False with *error set to "FILE:LINE: what is wrong" (FILE alone
// when the file cannot be read) for the first mistake: a line that is not a section, a
// key = value pair or a comment; an unknown section or key; a key given twice; an [icons] name
// without a file; a [formats] count that is not a whole number or names no icon; a [previews]
// line that names no .icns entry or no file, or an entry given twice; sizes that are not
// whole numbers from 1 to 256, each once, or a [sizes] name that [icons] does not list; an indented
// line (which INI reads as the continuation of the previous value); a line longer than the INI
// reader takes. The files themselves are not looked at here.
bool ReadLibraryManifest(const std::string& path, LibraryManifest* manifest, std::string* error);

// Same, from text already in memory; `path` names it in messages and anchors relative paths.
bool ParseLibraryManifest(const std::string& text, const std::string& path, LibraryManifest* manifest,
                          std::string* error);
