/*
 * Turns a library argument into the texts, entries and installer bytes that a pack needs, with
 * messages that name where each faulty value came from. ResolvePackInput chooses between a
 * manifest and a bare folder, and PackInputCodePage fixes the code page. ReadPackTexts,
 * CollectPackItems and ReadPackEntries then fill the PackageSource, and ReadInstallerDetails
 * gathers the version details and icon. PrepareStub and JoinPackedInstaller produce the final
 * image. Texts given outside the manifest win over its own, key by key, through GivenOr.
 */
#include "authoring/pack_input.h"

#include <sys/stat.h>

#include "authoring/installer_resources.h"
#include "authoring/stub_resources.h"
#include "io/fail.h"
#include "io/file_io.h"
#include "pe/resource_writer.h"
#include "text/codepage.h"
#include "text/section_text.h"

namespace {
constexpr const char* kManifestName = "library.ini";
// The key under which a given version text is looked up in GivenTexts; the manifest keeps its own
// in LibraryManifest::version under another name.
constexpr const char* kVersionKey = "product-version";
constexpr const char* kIconKey = "installer-icon";

// Converts a one-line credit text. A NUL is refused before any conversion is tried, and either
// failure becomes "ORIGIN: why".
bool ConvertCredit(const std::string& utf8, int codePage, const std::string& origin, std::string* out,
                   std::string* error) {
  std::string why;
  if (utf8.find('\0') != std::string::npos) why = "the text holds a NUL character";
  else if (Utf8ToCodePage(utf8, codePage, out, &why)) return true;
  return Fail(error, origin + ": " + why);
}

// A sectioned text as written (UTF-8, a byte order mark allowed); `origin` names it.
bool ConvertSectioned(std::string utf8, int codePage, const std::string& origin, std::string* out,
                      std::string* error) {
  // utf8 is a copy, so dropping a leading UTF-8 byte order mark leaves the caller's text alone.
  // The NUL check and its reported position then count from after the mark.
  if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
  size_t nul = utf8.find('\0');
  std::string why;
  if (nul != std::string::npos) {
    return Fail(error, origin + ": " + DescribeUtf8Position(utf8, nul) + ": a NUL character ends the text early");
  }
  if (!EncodeSectionedText(utf8, codePage, out, &why)) return Fail(error, origin + ": " + why);
  return true;
}

// Reads the whole file and converts it as a sectioned text whose messages are named by the file's
// path. Read failures come straight from ReadWholeFile.
bool ReadTextFile(const std::string& path, int codePage, std::string* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  return ConvertSectioned(std::string(bytes.begin(), bytes.end()), codePage, path, out, error);
}

// A text as the author wrote it: given, else the manifest's.
std::string GivenOr(const GivenTexts& given, const std::string& key, const std::string& fromManifest) {
  // A given entry wins even when its value is empty, so a text cleared outside the manifest stays
  // cleared.
  auto found = given.find(key);
  return found == given.end() ? fromManifest : found->second.value;
}


}  // namespace

std::string CreditText(const GivenTexts& given, const LibraryManifest& manifest, PackageField field) {
  return GivenOr(given, FieldInfo(field).manifestKey, FieldOf(manifest.texts, field));
}

bool ResolvePackInput(const std::string& argument, PackInput* input, std::string* error) {
  std::string manifestPath = argument;
  // A folder holding a library.ini is read as that manifest. A folder without one, or whose
  // library.ini cannot be stat'ed, becomes a folder input, and any other argument is taken as the
  // manifest's own path. In folder mode the manifest is left as the caller made it.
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
    return Fail(error, manifest.file + ":" + std::to_string(manifest.keyLines.at("codepage")) + ": unknown code page " +
                       std::to_string(manifest.codePage));
  }
  return true;
}

void ReadPackTexts(const GivenTexts& given, const LibraryManifest& manifest, int codePage, PackageSource* source,
                   std::vector<std::string>* errors) {
  auto manifestOrigin = [&](const char* key) {
    return manifest.file + ":" + std::to_string(manifest.keyLines.at(key)) + ": " + key;
  };
  // Every field is handled even after a failure, so one run lists each unusable text. A failed
  // conversion leaves its message in errors, and the loop goes on.
  for (const PackageFieldInfo& info : kPackageFields) {
    const std::string& fromManifest = FieldOf(manifest.texts, info.field);
    std::string& stored = FieldOf(source->texts, info.field);
    auto found = given.find(info.manifestKey);
    const GivenText* text = found == given.end() ? nullptr : &found->second;
    std::string error;
    if (info.sectioned) {
      // A sectioned text typed in directly, rather than as a path, is converted as it is and named
      // by its given origin.
      if (text && !text->isPath) {
        if (!ConvertSectioned(text->value, codePage, text->origin, &stored, &error)) errors->push_back(error);
        continue;
      }
      std::string path = text ? text->value : fromManifest;
      // An empty path, whether given or from the manifest, leaves the field's stored text
      // untouched and is no error.
      if (path.empty() || ReadTextFile(path, codePage, &stored, &error)) continue;
      // ReadTextFile's message already names the file. Only a path from the manifest gets the
      // manifest's line and key put in front of it.
      errors->push_back(text ? error : manifestOrigin(info.manifestKey) + ": " + error);
      continue;
    }
    // The origin is the given text's own, else the manifest line that set the text, else "--key"
    // for a text nobody gave, which is then converted empty.
    std::string origin = text ? text->origin
                              : manifest.keyLines.count(info.manifestKey) ? manifestOrigin(info.manifestKey)
                                                                          : std::string("--") + info.manifestKey;
    if (!ConvertCredit(text ? text->value : fromManifest, codePage, origin, &stored, &error)) errors->push_back(error);
  }
}

bool CollectPackItems(const PackInput& input, std::vector<LibraryItem>* items, std::vector<std::string>* warnings,
                      std::string* error) {
  // A manifest input takes its item list from ManifestItems without looking at any files. Only a
  // folder is read here, and only a folder can fail.
  if (input.fromManifest) {
    *items = ManifestItems(input.manifest);
    return true;
  }
  return CollectFolderItems(input.folder, items, warnings, error);
}

bool ReadPackEntries(const std::vector<LibraryItem>& items, int codePage, unsigned jobs, const ItemProgress& progress,
                     PackageSource* source, PackedLibrary* library, std::vector<std::string>* warnings,
                     std::vector<std::string>* errors) {
  std::vector<std::string> refused;
  // Each refusal is kept in the order found. A summary line follows only when there are two or
  // more.
  if (!ReadLibraryItems(items, codePage, jobs, progress, library, warnings, &refused)) {
    errors->insert(errors->end(), refused.begin(), refused.end());
    if (refused.size() > 1) errors->push_back(RefusalSummary(refused.size(), items.size()));
    return false;
  }
  // The total is stored in 32 bits (totalSize), so a library past UINT32_MAX bytes is refused
  // rather than cut short.
  if (library->installedBytes > UINT32_MAX) {
    errors->push_back("the library is larger than 4 GiB");
    return false;
  }
  source->totalSize = uint32_t(library->installedBytes);
  // The entries are moved out, so library->entries is left empty while its reports and
  // installedBytes stay for the caller.
  source->entries = std::move(library->entries);
  return true;
}

bool ReadInstallerDetails(const GivenTexts& given, const LibraryManifest& manifest, const std::string& fileName,
                          VersionDetails* version, std::vector<uint8_t>* ico, std::vector<std::string>* warnings,
                          std::string* error) {
  // The title also makes the third detail, "<title> Setup", or an empty one without a title.
  std::string title = CreditText(given, manifest, PackageField::Title);
  *version = VersionDetails{title, CreditText(given, manifest, PackageField::Author),
                            title.empty() ? "" : title + " Setup", CreditText(given, manifest, PackageField::WebSite),
                            fileName, GivenOr(given, kVersionKey, manifest.version), {}};
  // A version text that neither source gives takes kDefaultProductVersion before parsing.
  if (version->versionText.empty()) version->versionText = kDefaultProductVersion;
  if (!ParseProductVersion(version->versionText, version->version)) {
    return Fail(error, "--product-version '" + version->versionText + "' is not X.Y, X.Y.Z or X.Y.Z.W (whole numbers to 65535)");
  }
  std::string icon = GivenOr(given, kIconKey, manifest.installerIcon);
  // No icon from either source is no error, and ico stays empty, so the stub keeps its own icon
  // group.
  if (icon.empty()) return true;
  if (ReadInstallerIcon(icon, ico, warnings, error)) return true;
  // Only an icon from the manifest gets "FILE:LINE: installer-icon: " put in front of
  // ReadInstallerIcon's message.
  if (!given.count(kIconKey))
    *error = manifest.file + ":" + std::to_string(manifest.keyLines.at(kIconKey)) + ": " + kIconKey + ": " + *error;
  return false;
}

bool PrepareStub(std::vector<uint8_t>* stub, const std::string& stubOrigin, const VersionDetails& version,
                 const std::vector<uint8_t>& ico, std::string* error) {
  std::vector<uint8_t> image;
  // The resources are written into a separate image, which is swapped in only on success, so on
  // failure *stub is unchanged.
  if (!WriteInstallerResources(*stub, version, ico, &image, error)) {
    return Fail(error, stubOrigin + ": resources: " + *error);
  }
  stub->swap(image);
  return true;
}

bool JoinPackedInstaller(const std::vector<uint8_t>& stub, const std::string& stubOrigin,
                         const std::vector<uint8_t>& block, std::vector<uint8_t>* installer, std::string* error) {
  PackageError joined = JoinInstaller(stub, block, installer);
  if (joined != PackageError::None) return Fail(error, stubOrigin + ": " + PackageErrorText(joined));
  // The checksum is set last, over the joined bytes, because the block appended after the stub is
  // part of the file the checksum covers.
  if (!SetPeChecksum(installer)) {
    return Fail(error, stubOrigin + ": the installer does not read as a program image, so its checksum cannot be set");
  }
  return true;
}
