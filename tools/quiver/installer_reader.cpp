/*
 * Reads an installer file whole into memory, loads its package with LoadPackageFrom, and walks the
 * library list with the installer's own parser to build the tool's view of it. ReadInstaller
 * copies each kept entry's name, data and image sizes out before it releases the library and the
 * package, so what it returns owns its bytes. LoadInstallerLibrary instead hands the parsed list
 * to the caller. FilterInstallerTexts runs the language filter over the information and agreement
 * texts in place.
 */
#include "installer_reader.h"

#include "file_io.h"
#include "library/library_model.h"
#include "package/text_filter.h"

namespace {
// On failure *error reads "path: reason", with the reason coming from ReadWholeFile or from
// PackageErrorText.
bool LoadInstallerPackage(const std::string& path, LoadedPackage* package, std::string* error) {
  std::vector<uint8_t> file;
  if (!ReadWholeFile(path, &file, error)) return false;
  MemoryByteSource memory{file.data(), file.size()};
  PackageError status = LoadPackageFrom(MakeMemoryByteSource(&memory), package);
  if (status != PackageError::None) {
    *error = path + ": " + PackageErrorText(status);
    return false;
  }
  return true;
}

std::vector<InstallerImage> ImagesOf(const LibraryEntry& entry) {
  std::vector<InstallerImage> images;
  for (const IconImage* image = entry.images; image; image = image->next)
    images.push_back({image->width, image->height, image->bitCount, image->readable != 0});
  return images;
}
}  // namespace

bool ReadInstaller(const std::string& path, InstallerContents* contents, std::string* error) {
  LoadedPackage package{};
  if (!LoadInstallerPackage(path, &package, error)) return false;
  *contents = InstallerContents{};
  contents->totalSize = package.totalSize;
  const PackageTexts& texts = package.texts;
  contents->title = texts.title;
  contents->subtitle = texts.subtitle;
  contents->author = texts.author;
  contents->webSite = texts.webSite;
  contents->description = texts.description;
  contents->informationText = texts.informationText;
  contents->agreementText = texts.agreementText;

  // The installer's own library model decides which entries are kept.
  LibraryParseSummary summary{};
  // The same renderer value goes to ReleaseLibraryList below, which pairs each list with the
  // renderer that built it.
  const PreviewRenderer renderer = NoPreviewRenderer();
  LibraryEntry* library = ParseLibraryList(package.list, package.listSize, renderer, &summary);
  // The entry data are copied into vectors here because the package, which holds those bytes, is
  // released below.
  for (const LibraryEntry* entry = library; entry; entry = entry->next)
    contents->entries.push_back(InstallerEntry{entry->name, entry->formatCount, entry->isIcns != 0,
                                               std::vector<uint8_t>(entry->data, entry->data + entry->dataSize),
                                               ImagesOf(*entry)});
  contents->droppedEntries = summary.droppedEntries;
  contents->listMalformed = summary.malformed;
  ReleaseLibraryList(library, renderer);
  ReleaseLoadedPackage(&package);
  // The check comes after both releases, so the library and the package are freed on this path
  // too.
  if (summary.outOfMemory) {
    *error = path + ": not enough memory for the library";
    return false;
  }
  return true;
}

bool LoadInstallerLibrary(const std::string& path, const PreviewRenderer& renderer, LibraryEntry** library,
                          std::string* error) {
  LoadedPackage package{};
  if (!LoadInstallerPackage(path, &package, error)) return false;
  LibraryParseSummary summary{};
  *library = ParseLibraryList(package.list, package.listSize, renderer, &summary);
  ReleaseLoadedPackage(&package);
  // The partial list is freed and *library set to null, so the caller holds nothing to release.
  if (summary.outOfMemory) {
    ReleaseLibraryList(*library, renderer);
    *library = nullptr;
    *error = path + ": not enough memory for the library";
    return false;
  }
  return true;
}

void FilterInstallerTexts(InstallerContents* contents, LanguageCode language) {
  // Each text is copied into a NUL-terminated buffer for the C-string filter, then rebuilt up to
  // the first NUL, so any shortening the filter makes is kept.
  for (std::string* text : {&contents->informationText, &contents->agreementText}) {
    std::vector<char> buffer(text->begin(), text->end());
    buffer.push_back(0);
    FilterLanguageText(buffer.data(), language);
    *text = buffer.data();
  }
}
