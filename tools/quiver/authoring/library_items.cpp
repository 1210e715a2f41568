#include "authoring/library_items.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>

#include "language/ascii_case.h"

namespace {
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
  std::transform(tail.begin(), tail.end(), tail.begin(), AsciiLower);
  return tail == wanted && path[path.size() - wanted.size() - 1] != '/';
}

bool IsIcnsPath(const std::string& path) { return HasExtension(path, ".icns"); }

bool CollectFolderItems(const std::string& folder, std::vector<LibraryItem>* items, std::vector<std::string>* warnings,
                        std::string* error) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    *error = folder + ": cannot open folder";
    return false;
  }
  std::vector<std::string> names, cursors;
  while (dirent* item = readdir(dir)) {
    if (HasExtension(item->d_name, ".ico") || HasExtension(item->d_name, ".icns")) names.push_back(item->d_name);
    if (HasExtension(item->d_name, ".cur") || HasExtension(item->d_name, ".ani")) cursors.push_back(item->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  std::sort(cursors.begin(), cursors.end());
  for (const std::string& name : cursors)
    warnings->push_back(folder + "/" + name + ": a cursor, not an icon; left out of the library");
  items->clear();
  for (const std::string& name : names) {
    std::string path = folder + "/" + name;
    items->push_back(LibraryItem{WithoutExtension(name), path, "", -1, path, PreviewSource::OwnImages, ""});
  }
  return true;
}

std::vector<LibraryItem> ManifestItems(const LibraryManifest& manifest) {
  std::vector<LibraryItem> items;
  for (const ManifestIcon& icon : manifest.icons) {
    auto format = manifest.formats.find(icon.name);
    LibraryItem item{icon.name, icon.path, "", format == manifest.formats.end() ? -1 : format->second.count,
                     manifest.file + ":" + std::to_string(icon.line), PreviewSource::OwnImages, ""};
    auto named = manifest.previews.find(icon.name);
    if (named != manifest.previews.end()) {
      item.previewPath = named->second.path;
      item.previewSource = PreviewSource::Named;
      item.previewOrigin = manifest.file + ":" + std::to_string(named->second.line);
    } else if (IsIcnsPath(icon.path)) {
      item.previewPath = PreviewBeside(icon.path);
      if (!item.previewPath.empty()) item.previewSource = PreviewSource::Beside;
    }
    items.push_back(item);
  }
  return items;
}
