/*
 * Finds the pictures an icon is drawn from and parses the sizes asked for. PictureSetOf tells an
 * SVG, a PNG pattern and a folder apart. ListIconPictures then lists the one SVG, or the PNG files
 * whose names carry a size, sorted by that size. ParseIconSides checks a comma-separated list of
 * sides. ParseSideDigits is the size syntax shared by ListIconPictures, ParseIconSides and
 * SplitSizedPngName.
 */
#include "authoring/icon_pictures.h"

#include <dirent.h>

#include <algorithm>

#include "imaging/ico_writer.h"
#include "io/fail.h"
#include "io/file_io.h"

namespace {
// Four digits hold at most 9999, so std::stoul cannot overflow a uint32_t.
constexpr size_t kMaxSideDigits = 4;

// A size written in a file name: digits only, no leading zero, at most kMaxSideDigits of them.
bool ParseSideDigits(const std::string& text, uint32_t* side) {
  // A leading zero is refused, so "016.png" is not a picture and "0" alone never parses; sides
  // above 256 still pass here.
  if (text.empty() || text.size() > kMaxSideDigits || text[0] == '0' ||
      text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *side = uint32_t(std::stoul(text));
  return true;
}
}  // namespace

PictureSet PictureSetOf(const std::string& path) {
  FileKind kind = FileKindOf(path);
  if (kind == FileKind::Svg) return PictureSet::Svg;
  if (kind == FileKind::Png && FileNameOf(path).find('*') != std::string::npos) return PictureSet::PngPattern;
  if (!path.empty() && (path.back() == '/' || IsFolder(path))) return PictureSet::PngFolder;
  return PictureSet::None;
}

bool SplitSizedPngName(const std::string& fileName, std::string* name, uint32_t* side) {
  if (FileKindOf(fileName) != FileKind::Png) return false;
  std::string stem = fileName.substr(0, fileName.size() - 4);
  size_t dash = stem.find_last_of('-');
  // The last dash splits name and size, and a leading dash is refused: "Icon-Dark-48.png" gives
  // "Icon-Dark" and 48, while "-48.png" gives false.
  if (dash == std::string::npos || dash == 0 || !ParseSideDigits(stem.substr(dash + 1), side)) return false;
  *name = stem.substr(0, dash);
  return true;
}

bool ListIconPictures(const std::string& path, PictureSet set, std::vector<IconPicture>* pictures, std::string* error) {
  pictures->clear();
  if (set == PictureSet::Svg) {
    pictures->push_back(IconPicture{path, FileKind::Svg, 0});
    return true;
  }
  std::string folder = path, prefix, suffix;
  if (set == PictureSet::PngPattern) {
    folder = FolderOf(path);
    std::string pattern = FileNameOf(path);
    prefix = pattern.substr(0, pattern.find('*'));
    suffix = pattern.substr(pattern.find('*') + 1);
  } else {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    suffix = ".png";
  }
  DIR* dir = opendir(folder.c_str());
  if (!dir) return Fail(error, folder + ": cannot open folder");
  while (dirent* item = readdir(dir)) {
    std::string name = item->d_name;
    uint32_t side = 0;
    // A name must hold at least one character between prefix and suffix, and that middle must be a
    // size; "." and ".." fail on the length test.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        !HasExtension(name, suffix.c_str()) ||
        !ParseSideDigits(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), &side))
      continue;
    pictures->push_back(IconPicture{folder + "/" + name, FileKind::Png, side});
  }
  closedir(dir);
  std::sort(pictures->begin(), pictures->end(),
            [](const IconPicture& a, const IconPicture& b) { return a.namedSide < b.namedSide; });
  if (pictures->empty()) {
    return Fail(error, set == PictureSet::PngPattern ? path + ": no PNG file matches, with a size in place of the *"
                       : path + ": no PNG pictures named by their size (16.png, 32.png, ...)");
  }
  return true;
}

bool ParseIconSides(const std::string& text, std::vector<uint32_t>* sides, std::string* error) {
  sides->clear();
  size_t start = 0;
  // The "<=" lets an empty text or a trailing comma yield one empty part, which is refused;
  // "16,,32" fails on its middle part.
  while (start <= text.size()) {
    size_t comma = std::min(text.find(',', start), text.size());
    std::string part = text.substr(start, comma - start);
    part.erase(0, part.find_first_not_of(" \t"));
    part.erase(part.find_last_not_of(" \t") + 1);
    uint32_t side = 0;
    if (!ParseSideDigits(part, &side) || side == 0) {
      return Fail(error, "'" + part + "' is not a size in pixels (sizes are written 16, 24, 32, 48, 256)");
    }
    if (side > kLargestIcoSide) return Fail(error, "size " + part + " is above 256, the largest an ICO image can be");
    if (std::find(sides->begin(), sides->end(), side) != sides->end()) {
      return Fail(error, "size " + part + " is given twice");
    }
    sides->push_back(side);
    start = comma + 1;
  }
  return true;
}
