#include "installer_reader.h"

#include "file_io.h"
#include "library/ico_directory.h"
#include "package/library_list.h"
#include "package/text_filter.h"

namespace {
bool HasImages(const PackageEntryView& entry) {
  const uint8_t* ico = nullptr;
  uint32_t icoSize = 0;
  return LocateIcoFile(entry, &ico, &icoSize) && CountIcoImages(ico, icoSize) > 0;
}
}  // namespace

bool ReadInstaller(const std::string& path, InstallerContents* contents, std::string* error) {
  std::vector<uint8_t> file;
  if (!ReadWholeFile(path, &file, error)) return false;
  MemoryByteSource memory{file.data(), file.size()};
  LoadedPackage package{};
  PackageError status = LoadPackageFrom(MakeMemoryByteSource(&memory), &package);
  if (status != PackageError::None) {
    *error = path + ": " + PackageErrorText(status);
    return false;
  }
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

  LibraryListCursor cursor{};
  BeginLibraryList(package.list, package.listSize, &cursor);
  PackageEntryView view{};
  EntryRead read;
  while ((read = NextLibraryEntry(&cursor, &view)) == EntryRead::Entry) {
    if (!HasImages(view)) {
      ++contents->droppedEntries;
      continue;
    }
    contents->entries.push_back(
        InstallerEntry{view.name, view.formatCount, view.isIcns, std::vector<uint8_t>(view.data, view.data + view.dataSize)});
  }
  contents->listMalformed = read == EntryRead::Malformed;
  ReleaseLoadedPackage(&package);
  return true;
}

void FilterInstallerTexts(InstallerContents* contents, LanguageCode language) {
  for (std::string* text : {&contents->informationText, &contents->agreementText}) {
    std::vector<char> buffer(text->begin(), text->end());
    buffer.push_back(0);
    FilterLanguageText(buffer.data(), language);
    *text = buffer.data();
  }
}
