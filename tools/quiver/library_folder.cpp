/*
 * Turns a folder's .ico files into package entries. It lists names ending in ".ico" in any letter
 * case and sorts them by byte value. For each one it converts the name, without the extension,
 * into the given code page and reads the file whole. Any failure stops collection with *error
 * naming the file, and entries pushed before it stay in *entries.
 */
#include "library_folder.h"

#include <dirent.h>

#include <algorithm>

#include "codepage.h"
#include "file_io.h"
#include "library/ico_directory.h"

namespace {
// Applied to the converted name's size, so the limit counts code-page bytes.
constexpr size_t kMaxNameCharacters = 259;

bool HasIcoExtension(const std::string& name) {
  // A name that is only ".ico" would leave nothing for an entry name.
  if (name.size() <= 4) return false;
  std::string extension = name.substr(name.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  return extension == ".ico";
}
}  // namespace

bool CollectFolderEntries(const std::string& folder, int codePage, std::vector<PackageEntrySource>* entries,
                          std::string* error) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    *error = folder + ": cannot open folder";
    return false;
  }
  std::vector<std::string> names;
  while (dirent* item = readdir(dir))
    if (HasIcoExtension(item->d_name)) names.push_back(item->d_name);
  closedir(dir);
  // Sorting makes the entry order independent of the order readdir returns.
  std::sort(names.begin(), names.end());

  for (const std::string& fileName : names) {
    std::string path = folder + "/" + fileName;
    PackageEntrySource entry{};
    std::string conversionError;
    if (!Utf8ToCodePage(fileName.substr(0, fileName.size() - 4), codePage, &entry.name, &conversionError)) {
      *error = path + ": file name: " + conversionError;
      return false;
    }
    if (entry.name.size() > kMaxNameCharacters) {
      *error = path + ": name longer than " + std::to_string(kMaxNameCharacters) + " characters";
      return false;
    }
    if (!ReadWholeFile(path, &entry.data, error)) return false;
    // The size is clamped to 32 bits for CountIcoImages; a file whose ICO directory lists no image
    // is refused.
    uint32_t images = CountIcoImages(entry.data.data(), uint32_t(std::min<size_t>(entry.data.size(), UINT32_MAX)));
    if (images == 0) {
      *error = path + ": not an ICO file with at least one image";
      return false;
    }
    entry.formatCount = int32_t(images);
    entries->push_back(std::move(entry));
  }
  return true;
}
