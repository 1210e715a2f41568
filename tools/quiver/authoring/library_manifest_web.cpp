#include "authoring/library_manifest.h"

// The page has no INI reader (inih is a system library of the tool's build): it takes the texts
// from its fields and the icons from what was dropped, and leaves a library.ini out, saying so.
bool ParseLibraryManifest(const std::string&, const std::string& path, LibraryManifest* manifest,
                          std::string* error) {
  *manifest = LibraryManifest{};
  *error = path + ": the page reads no library.ini; give the texts in its fields";
  return false;
}

bool ReadLibraryManifest(const std::string& path, LibraryManifest* manifest, std::string* error) {
  return ParseLibraryManifest("", path, manifest, error);
}
