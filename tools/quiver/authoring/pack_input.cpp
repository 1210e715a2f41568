#include "authoring/pack_input.h"

#include <sys/stat.h>

#include "io/file_io.h"
#include "text/codepage.h"
#include "text/section_text.h"

namespace {
constexpr const char* kManifestName = "library.ini";

bool ConvertCredit(const std::string& utf8, int codePage, const std::string& origin, std::string* out,
                   std::string* error) {
  std::string why;
  if (utf8.find('\0') != std::string::npos) why = "the text holds a NUL character";
  else if (Utf8ToCodePage(utf8, codePage, out, &why)) return true;
  *error = origin + ": " + why;
  return false;
}

// A sectioned text as written (UTF-8, a byte order mark allowed); `origin` names it.
bool ConvertSectioned(std::string utf8, int codePage, const std::string& origin, std::string* out,
                      std::string* error) {
  if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
  size_t nul = utf8.find('\0');
  std::string why;
  if (nul != std::string::npos) {
    *error = origin + ": " + DescribeUtf8Position(utf8, nul) + ": a NUL character ends the text early";
    return false;
  }
  if (!EncodeSectionedText(utf8, codePage, out, &why)) {
    *error = origin + ": " + why;
    return false;
  }
  return true;
}

bool ReadTextFile(const std::string& path, int codePage, std::string* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  return ConvertSectioned(std::string(bytes.begin(), bytes.end()), codePage, path, out, error);
}
}  // namespace

bool ResolvePackInput(const std::string& argument, PackInput* input, std::string* error) {
  std::string manifestPath = argument;
  if (IsFolder(argument)) {
    manifestPath = argument + "/" + kManifestName;
    struct stat info;
    if (stat(manifestPath.c_str(), &info) != 0) {
      input->fromManifest = false;
      input->folder = argument;
      return true;
    }
  }
  input->fromManifest = true;
  return ReadLibraryManifest(manifestPath, &input->manifest, error);
}

bool PackInputCodePage(const PackInput& input, int* codePage, std::string* error) {
  const LibraryManifest& manifest = input.manifest;
  *codePage = manifest.codePage ? manifest.codePage : kDefaultCodePage;
  if (input.fromManifest && manifest.codePage && !IsKnownCodePage(manifest.codePage)) {
    *error = manifest.file + ":" + std::to_string(manifest.keyLines.at("codepage")) + ": unknown code page " +
             std::to_string(manifest.codePage);
    return false;
  }
  return true;
}

bool ReadPackTexts(const std::map<std::string, GivenText>& given, const LibraryManifest& manifest, int codePage,
                   PackageSource* source, std::string* error) {
  auto manifestOrigin = [&](const char* key) {
    return manifest.file + ":" + std::to_string(manifest.keyLines.at(key)) + ": " + key;
  };
  for (const PackageFieldInfo& info : kPackageFields) {
    const std::string& fromManifest = FieldOf(manifest.texts, info.field);
    std::string& stored = FieldOf(source->texts, info.field);
    auto found = given.find(info.manifestKey);
    const GivenText* text = found == given.end() ? nullptr : &found->second;
    if (info.sectioned) {
      if (text && !text->isPath) {
        if (ConvertSectioned(text->value, codePage, text->origin, &stored, error)) continue;
        return false;
      }
      std::string path = text ? text->value : fromManifest;
      if (path.empty() || ReadTextFile(path, codePage, &stored, error)) continue;
      if (!text) *error = manifestOrigin(info.manifestKey) + ": " + *error;
      return false;
    }
    std::string origin = text ? text->origin
                              : manifest.keyLines.count(info.manifestKey) ? manifestOrigin(info.manifestKey)
                                                                          : std::string("--") + info.manifestKey;
    if (!ConvertCredit(text ? text->value : fromManifest, codePage, origin, &stored, error)) return false;
  }
  return true;
}

bool CollectPackItems(const PackInput& input, std::vector<LibraryItem>* items, std::vector<std::string>* warnings,
                      std::string* error) {
  if (input.fromManifest) {
    *items = ManifestItems(input.manifest);
  } else if (!CollectFolderItems(input.folder, items, warnings, error)) {
    return false;
  }
  if (items->empty()) {
    *error = input.folder + ": no .ico or .icns files";
    return false;
  }
  return true;
}

bool ReadPackEntries(const std::vector<LibraryItem>& items, int codePage, const ItemProgress& progress,
                     PackageSource* source, PackedLibrary* library, std::vector<std::string>* warnings,
                     std::string* error) {
  if (!ReadLibraryItems(items, codePage, progress, library, warnings, error)) return false;
  if (library->installedBytes > UINT32_MAX) {
    *error = "the library is larger than 4 GiB";
    return false;
  }
  source->totalSize = uint32_t(library->installedBytes);
  source->entries = std::move(library->entries);
  return true;
}
