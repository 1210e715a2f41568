/*
 * Turns a folder listing or a parsed manifest into the list of LibraryItem values that packing
 * reads. CollectFolderItems walks the folder once and keys each icon by a file name in a std::map,
 * so the result comes out in byte order whatever order readdir returns. It gathers sized PNG files
 * by set name and adds one pattern item per set after the walk. ManifestItems keeps the order of
 * [icons] and adds to each entry the format count, sizes and preview that the manifest's other
 * sections give it.
 */
#include "authoring/library_items.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "io/fail.h"
#include "io/file_io.h"
#include "io/file_names.h"

namespace {
// The Name.ico beside Name.icns, when it exists.
std::string PreviewBeside(const std::string& icnsPath) {
  // For "art/Disk.icns" this tries "art/Disk.ico". An empty result leaves the item's preview made
  // from its own images.
  std::string candidate = WithoutExtension(icnsPath) + ".ico";
  return access(candidate.c_str(), R_OK) == 0 ? candidate : "";
}
}  // namespace

bool IsIcnsItem(const LibraryItem& item) {
  return item.pictures == PictureSet::None && FileKindOf(item.path) == FileKind::Icns;
}

bool CollectFolderItems(const std::string& folder, std::vector<LibraryItem>* items, std::vector<std::string>* warnings,
                        std::string* error) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return Fail(error, folder + ": cannot open folder");
  // A PNG set's key is its smallest file name, so the set sorts where that file would. emplace
  // keeps the first item given a key.
  std::map<std::string, LibraryItem> found;  // by the file name it sorts by
  std::map<std::string, std::string> pngSets;  // Name -> its first Name-N.png
  std::vector<std::string> leftOut;
  auto add = [&](const std::string& key, const std::string& name, const std::string& path, PictureSet pictures) {
    // The path also serves as the origin for messages. A formatCount of -1 and empty sides give
    // the defaults.
    found.emplace(key, LibraryItem{name, path, "", -1, path, PreviewSource::OwnImages, "", pictures, {}, ""});
  };
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name, path = folder + "/" + name, setName;
    uint32_t side = 0;
    if (name == "." || name == "..") continue;
    switch (FileKindOf(name)) {
      case FileKind::Ico:
      case FileKind::Icns:
        add(name, WithoutExtension(name), path, PictureSet::None);
        break;
      case FileKind::Svg:
        add(name, WithoutExtension(name), path, PictureSet::Svg);
        break;
      case FileKind::Png:
        // Byte order picks the set's key: after Disk-32.png and then Disk-128.png, the key is
        // "Disk-128.png", because '2' sorts before '6'.
        if (SplitSizedPngName(name, &setName, &side)) {
          auto first = pngSets.emplace(setName, name).first;
          if (name < first->second) first->second = name;
        } else {
          leftOut.push_back(path + ": a PNG picture without its size in the name (Name-48.png or Name/48.png); "
                                   "left out of the library");
        }
        break;
      case FileKind::Cursor:
        leftOut.push_back(path + ": a cursor, not an icon; left out of the library");
        break;
      case FileKind::Other:
        // A subfolder becomes an item only when ListIconPictures finds pictures in it. Otherwise
        // its message is dropped and the folder is skipped with no warning.
        if (IsFolder(path)) {
          std::vector<IconPicture> pictures;
          std::string none;
          if (ListIconPictures(path, PictureSet::PngFolder, &pictures, &none))
            add(name, name, path + "/", PictureSet::PngFolder);
        }
        break;
    }
  }
  closedir(dir);
  for (const auto& set : pngSets) {
    // For example "icons/Disk-*.png", which covers every size of the set.
    std::string pattern = folder + "/" + set.first + "-*.png";
    add(set.second, set.first, pattern, PictureSet::PngPattern);
  }
  // Sorting makes the warnings come out the same whatever order readdir returns.
  std::sort(leftOut.begin(), leftOut.end());
  warnings->insert(warnings->end(), leftOut.begin(), leftOut.end());
  // `items` is replaced only here; when the folder cannot be opened, it is left as it was.
  items->clear();
  for (const auto& item : found) items->push_back(item.second);
  return true;
}

std::string NoIconsInFolder(const std::string& folder) {
  return folder + ": no icons to pack: pack takes .ico and .icns files, .svg documents, and PNG pictures "
                  "named by their size (Name-16.png, Name-32.png, ... or a folder Name/ of 16.png, 32.png, ...)";
}

std::vector<LibraryItem> ManifestItems(const LibraryManifest& manifest) {
  std::vector<LibraryItem> items;
  for (const ManifestIcon& icon : manifest.icons) {
    auto format = manifest.formats.find(icon.name);
    LibraryItem item{icon.name, icon.path, "", format == manifest.formats.end() ? -1 : format->second.count,
                     manifest.file + ":" + std::to_string(icon.line), PreviewSource::OwnImages, "",
                     PictureSet::None, {}, ""};
    // The path's kind decides whether this is an icon made from pictures (SVG, folder or PNG
    // pattern) or a plain .ico or .icns file.
    item.pictures = PictureSetOf(icon.path);
    auto sizes = manifest.iconSizes.find(icon.name);
    // An entry of its own in [sizes] wins and records where it was given. The [library] sizes
    // apply only to icons made from pictures, so .ico and .icns items keep empty sides.
    if (sizes != manifest.iconSizes.end()) {
      item.sides = sizes->second.sides;
      item.sidesOrigin = manifest.file + ":" + std::to_string(sizes->second.line);
    } else if (item.pictures != PictureSet::None) {
      item.sides = manifest.sizes.sides;
    }
    // A preview named in [previews] comes first. CheckNamedEntries has already refused one named
    // for anything but an .icns file.
    auto named = manifest.previews.find(icon.name);
    if (named != manifest.previews.end()) {
      item.previewPath = named->second.path;
      item.previewSource = PreviewSource::Named;
      item.previewOrigin = manifest.file + ":" + std::to_string(named->second.line);
    } else if (FileKindOf(icon.path) == FileKind::Icns) {
      item.previewPath = PreviewBeside(icon.path);
      if (!item.previewPath.empty()) item.previewSource = PreviewSource::Beside;
    }
    items.push_back(item);
  }
  return items;
}
