/*
 * Builds the list of icon files to pack, either from a folder listing or from a parsed manifest.
 * For an .icns file it looks for an .ico with the same stem to serve as its preview. In a folder
 * it searches the listing itself, which also removes that .ico from the entries. For a manifest it
 * asks the file system whether Name.ico is readable.
 */
#include "library_items.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace {
// With no dot, npos keeps the whole path; a dot in a folder name is cut at as well, so "a.b/c"
// gives "a".
std::string WithoutExtension(const std::string& path) { return path.substr(0, path.find_last_of('.')); }

// The Name.ico beside Name.icns, when it exists.
std::string PreviewBeside(const std::string& icnsPath) {
  std::string candidate = WithoutExtension(icnsPath) + ".ico";
  return access(candidate.c_str(), R_OK) == 0 ? candidate : "";
}
}  // namespace

bool HasExtension(const std::string& path, const char* extension) {
  std::string wanted(extension);
  if (path.size() <= wanted.size()) return false;
  std::string tail = path.substr(path.size() - wanted.size());
  // Only the path's tail is lowered, so the extension argument must already be lower case to
  // match.
  std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
  // The character before the extension must not be '/', so "dir/.ico" has no extension.
  return tail == wanted && path[path.size() - wanted.size() - 1] != '/';
}

bool IsIcnsPath(const std::string& path) { return HasExtension(path, ".icns"); }

bool CollectFolderItems(const std::string& folder, std::vector<LibraryItem>* items, std::string* error) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    *error = folder + ": cannot open folder";
    return false;
  }
  std::vector<std::string> names;
  while (dirent* item = readdir(dir))
    if (HasExtension(item->d_name, ".ico") || HasExtension(item->d_name, ".icns")) names.push_back(item->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());

  // Stems of every .icns name are gathered first, so an .ico is recognised as a preview wherever
  // it falls in the sorted order.
  std::set<std::string> icnsStems;
  for (const std::string& name : names)
    if (IsIcnsPath(name)) icnsStems.insert(WithoutExtension(name));
  items->clear();
  for (const std::string& name : names) {
    std::string path = folder + "/" + name;
    bool icns = IsIcnsPath(name);
    // With "a.icns" and "a.ico", "a.ico" is skipped here and becomes a.icns's previewPath below.
    if (!icns && icnsStems.count(WithoutExtension(name))) continue;  // an icns file's preview
    std::string preview;
    if (icns) {
      // The preview is looked up by its exact name in the sorted listing.
      auto match = std::find(names.begin(), names.end(), WithoutExtension(name) + ".ico");
      if (match != names.end()) preview = folder + "/" + *match;
    }
    // A folder item takes -1 as its format count (the number of images) and uses its path as its
    // origin.
    items->push_back(LibraryItem{WithoutExtension(name), path, preview, -1, path});
  }
  return true;
}

std::vector<LibraryItem> ManifestItems(const LibraryManifest& manifest) {
  std::vector<LibraryItem> items;
  for (const ManifestIcon& icon : manifest.icons) {
    auto format = manifest.formats.find(icon.name);
    // formatCount comes from [formats] by entry name, or -1 when the name is absent; origin is
    // "file:line".
    items.push_back(LibraryItem{icon.name, icon.path, IsIcnsPath(icon.path) ? PreviewBeside(icon.path) : "",
                                format == manifest.formats.end() ? -1 : format->second.count,
                                manifest.file + ":" + std::to_string(icon.line)});
  }
  return items;
}
