#include "authoring/library_entries.h"

#include <locale.h>
#include <wctype.h>

#include <atomic>
#include <cstdio>
#include <map>

#include "io/fail.h"
#include "text/codepage.h"
#include "io/file_io.h"
#include "imaging/icns_images.h"
#include "authoring/icns_preview.h"
#include "authoring/icon_from_pictures.h"
#include "inspect/ico_check.h"
#include "install/entry_name.h"
#include "install/windows_names.h"
#include "package/library_list.h"
#include "package/work_pool.h"
#include "authoring/preview_ico.h"
#include "io/progress.h"
#include "text/utf8.h"

namespace {
constexpr size_t kMaxNameCharacters = kMaxEntryNameBytes - 1;

// Windows compares file names without regard to case; a name folded here collides when the
// installer would have to rename one of two entries.
std::u32string FoldedName(const std::string& utf8, const char* extension) {
  static locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  std::u32string folded;
  for (size_t i = 0; i < utf8.size();) {
    size_t length;
    long decoded = DecodeUtf8(utf8, i, &length);
    char32_t code = decoded < 0 ? char32_t(0xFFFD) : char32_t(decoded);
    i += length;
    folded += unicode ? char32_t(towlower_l(wint_t(code), unicode)) : (code < 0x80 ? char32_t(tolower(int(code))) : code);
  }
  for (const char* c = extension; *c; ++c) folded += char32_t(*c);
  return folded;
}

// Double-byte code pages (932, 936, 949, 950) have trail bytes equal to '\\' or '|', and the
// installer checks names byte by byte. The first character of `utf8` that converts to such
// bytes, described: "'ソ' (83 5C in code page 932)"; empty when there is none.
std::string ReservedTrailByte(const std::string& utf8, int codePage) {
  for (size_t i = 0; i < utf8.size();) {
    size_t length;
    DecodeUtf8(utf8, i, &length);
    std::string character = utf8.substr(i, length), bytes;
    ConversionFailure failure{};
    i += length;
    if (length == 1 || !ConvertUtf8ToCodePage(character, codePage, &bytes, &failure)) continue;
    if (bytes.find_first_of("\\|") == std::string::npos) continue;
    std::string hex;
    for (char byte : bytes) {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%s%02X", hex.empty() ? "" : " ", unsigned(uint8_t(byte)));
      hex += digits;
    }
    return "'" + character + "' (" + hex + " in code page " + std::to_string(codePage) + ")";
  }
  return "";
}

// "< > : \" / \\ | ? *", for messages: the characters the installer's own rule refuses.
std::string NamedForbiddenCharacters() {
  std::string named;
  for (const char* c = kForbiddenNameCharacters; *c; ++c) (named += named.empty() ? "" : " ") += *c;
  return named;
}

bool ConvertName(const LibraryItem& item, int codePage, std::string* name, std::string* error) {
  auto fail = [&](const std::string& why) {
    return Fail(error, item.origin + ": the name '" + item.name + "' " + why);
  };
  if (item.name.empty()) return Fail(error, item.origin + ": an entry needs a name");
  std::string why;
  if (!Utf8ToCodePage(item.name, codePage, name, &why)) return fail("does not convert: " + why);
  if (name->size() > kMaxNameCharacters)
    return fail("has " + std::to_string(name->size()) + " characters; the installer takes at most " +
                std::to_string(kMaxNameCharacters));
  // Only a converted name with a backslash or '|' byte in it can hold such a character.
  std::string clash;
  if (name->find_first_of("\\|") != std::string::npos) clash = ReservedTrailByte(item.name, codePage);
  if (!clash.empty()) return fail("holds " + clash + ", which the installer takes for a reserved character");
  if (name->find('\\') != std::string::npos || !IsSafeEntryName(name->c_str(), name->size() + 1))
    return fail("is not a file name Windows accepts (no " + NamedForbiddenCharacters() +
                " or control characters, no device name such as CON or COM1)");
  return true;
}

// Where an item's message belongs, the file named once: "library.ini:12: icons/x.ico" for a
// manifest's item, "icons/x.ico" in folder mode, where the origin is the file itself.
std::string Named(const LibraryItem& item) {
  return item.origin == item.path ? item.path : item.origin + ": " + item.path;
}

// The same for a message that already begins with the file's path.
std::string At(const LibraryItem& item, const std::string& messageWithPath) {
  return item.origin == item.path ? messageWithPath : item.origin + ": " + messageWithPath;
}

bool ReadIco(const LibraryItem& item, PackageEntrySource* entry, uint64_t* installed,
             std::vector<std::string>* warnings, std::string* error) {
  std::string why;
  if (!ReadWholeFile(item.path, &entry->data, &why)) return Fail(error, At(item, why));
  IcoCheck check{};
  if (entry->data.size() > UINT32_MAX || !CheckIcoFile(entry->data.data(), uint32_t(entry->data.size()), &check, &why)) {
    return Fail(error, Named(item) + ": " + (entry->data.size() > UINT32_MAX ? "larger than 4 GiB" : why));
  }
  if (check.drawnImages == 0)
    warnings->push_back(Named(item) + ": " + UndrawnReason(check) + "; the welcome page will show an empty cell for '" +
                        item.name + "'");
  entry->formatCount = item.formatCount >= 0 ? item.formatCount : int32_t(check.images);
  *installed = entry->data.size();
  return true;
}

// An icon made from an SVG or PNG pictures: the ICO file that quiver ico makes of them.
bool ReadPictures(const LibraryItem& item, PackageEntrySource* entry, uint64_t* installed, std::string* note,
                  std::vector<std::string>* warnings, std::string* error) {
  std::vector<IconPicture> pictures;
  std::string why, made;
  if (!ListIconPictures(item.path, item.pictures, &pictures, &why) ||
      !MakeIconFromPictures(pictures, item.sides, &entry->data, warnings, &why, &made)) {
    return Fail(error, At(item, why));
  }
  IcoCheck check{};
  if (!CheckIcoFile(entry->data.data(), uint32_t(entry->data.size()), &check, &why)) {
    return Fail(error, Named(item) + ": " + why);
  }
  if (check.drawnImages == 0)
    warnings->push_back(Named(item) + ": no image of 128 px or less, the sizes stored in the form the installer "
                        "draws; the welcome page will show an empty cell for '" + item.name + "'");
  *note = item.name + ".ico: " + made;
  entry->formatCount = item.formatCount >= 0 ? item.formatCount : int32_t(check.images);
  *installed = entry->data.size();
  return true;
}

// The drawable part of a preview ICO for an icns entry. False with *why set when the file cannot
// be read or holds no image the welcome page can draw.
bool ReadPreviewIco(const std::string& path, PreviewIco* preview, std::string* why) {
  std::vector<uint8_t> ico;
  if (!ReadWholeFile(path, &ico, why)) return false;
  IcoCheck check{};
  if (ico.size() > UINT32_MAX || !CheckIcoFile(ico.data(), uint32_t(ico.size()), &check, why)) {
    *why = path + ": " + *why;
    return false;
  }
  if (!TrimPreviewIco(ico, preview, why)) {
    *why = path + ": " + *why;
    return false;
  }
  return true;
}

std::string KeptImages(const PreviewIco& preview) {
  if (preview.kept == preview.images) return std::to_string(preview.images) + (preview.images == 1 ? " image" : " images");
  return std::to_string(preview.kept) + " of " + std::to_string(preview.images) + " images kept, " +
         FormatBytes(preview.ico.size());
}

bool ReadIcns(const LibraryItem& item, PackageEntrySource* entry, uint64_t* installed, std::string* note,
              std::vector<std::string>* warnings, std::string* error) {
  std::vector<uint8_t> icns, preview;
  std::string why;
  if (!ReadWholeFile(item.path, &icns, &why)) return Fail(error, At(item, why));
  std::vector<IcnsImageElement> images;
  if (!ListIcnsImages(icns.data(), icns.size(), &images, &why) || images.empty()) {
    return Fail(error, Named(item) + ": " + (why.empty() ? "the icns file holds no images" : why));
  }
  std::string from;
  if (item.previewSource != PreviewSource::OwnImages) {
    PreviewIco trimmed{};
    if (ReadPreviewIco(item.previewPath, &trimmed, &why)) {
      from = item.previewPath +
             (item.previewSource == PreviewSource::Beside ? " beside it" : " (named at " + item.previewOrigin + ")") +
             ", " + KeptImages(trimmed);
      preview = std::move(trimmed.ico);
    } else if (item.previewSource == PreviewSource::Named) {
      return Fail(error, item.previewOrigin + ": preview: " + why);
    } else {
      warnings->push_back(Named(item) + ": the ICO beside it is no preview (" + why + "); made from its own images");
    }
  }
  if (from.empty()) {
    std::string sources;
    if (!MakeIcnsPreview(icns, &preview, &why, &sources)) return Fail(error, Named(item) + ": no preview: " + why);
    from = "its own images, " + sources;
  }
  *note = "preview of " + item.path + ": " + from;
  entry->formatCount = item.formatCount >= 0 ? item.formatCount : int32_t(images.size());
  *installed = icns.size();
  entry->data = WrapIcns(preview, icns);
  return true;
}
// One item's outcome, kept in a slot of its own until every item is read.
struct ItemOutcome {
  PackageEntrySource entry;
  uint64_t installed = 0;
  std::string note;
  std::vector<std::string> warnings;
  std::string error;
  bool toRead = false;  // its name is sound: the file is read
};

// Reads one item whose name has been checked. Calls only what is safe on several threads at once:
// each call has its own buffers, librsvg handles and cairo surfaces, libpng and libicns state.
void ReadItem(const LibraryItem& item, ItemOutcome* outcome) {
  bool read = IsIcnsItem(item) ? ReadIcns(item, &outcome->entry, &outcome->installed, &outcome->note,
                                          &outcome->warnings, &outcome->error)
              : item.pictures != PictureSet::None
                  ? ReadPictures(item, &outcome->entry, &outcome->installed, &outcome->note, &outcome->warnings,
                                 &outcome->error)
                  : ReadIco(item, &outcome->entry, &outcome->installed, &outcome->warnings, &outcome->error);
  if (read) outcome->error.clear();
}
}  // namespace

bool ReadLibraryItems(const std::vector<LibraryItem>& items, int codePage, unsigned jobs, const ItemProgress& progress,
                      PackedLibrary* library, std::vector<std::string>* warnings, std::vector<std::string>* errors) {
  *library = PackedLibrary{};
  errors->clear();
  // Names first, in order: whether a name is taken depends on the items before it.
  std::vector<ItemOutcome> outcomes(items.size());
  std::map<std::u32string, const LibraryItem*> taken;
  for (size_t i = 0; i < items.size(); ++i) {
    const LibraryItem& item = items[i];
    ItemOutcome& outcome = outcomes[i];
    auto collision = taken.emplace(FoldedName(item.name, IsIcnsItem(item) ? ".icns" : ".ico"), &item);
    if (!item.sidesOrigin.empty() && item.pictures == PictureSet::None) {
      outcome.error = item.sidesOrigin + ": [sizes] names '" + item.name + "', made from " + item.path +
                      "; sizes are for icons made from an SVG or PNG pictures";
    } else if (!collision.second) {
      outcome.error = item.origin + ": the name '" + item.name + "' is taken by " + collision.first->second->origin +
                      " ('" + collision.first->second->name + "'); the installer would rename one of them";
    } else {
      outcome.toRead = ConvertName(item, codePage, &outcome.entry.name, &outcome.error);
    }
  }
  // Then the files, each into its own slot, on the workers.
  std::atomic<uint64_t> bytesRead{0};
  RunOnWorkers(
      items.size(), jobs,
      [&](size_t i) {
        ItemOutcome& outcome = outcomes[i];
        if (outcome.toRead) ReadItem(items[i], &outcome);
        if (outcome.error.empty()) bytesRead += outcome.entry.data.size();
      },
      [&](size_t done) {
        if (progress) progress(done, items.size(), bytesRead.load());
      });
  // What a serial loop gives: entries, warnings and refusals in item order.
  for (ItemOutcome& outcome : outcomes) {
    warnings->insert(warnings->end(), outcome.warnings.begin(), outcome.warnings.end());
    if (!outcome.error.empty()) {
      errors->push_back(outcome.error);
      continue;
    }
    library->reports.push_back(PackedEntryReport{outcome.installed, outcome.note});
    library->installedBytes += outcome.installed;
    library->entries.push_back(std::move(outcome.entry));
  }
  // What was read of the others is of no use once one is refused.
  if (!errors->empty()) *library = PackedLibrary{};
  return errors->empty();
}

std::string RefusalSummary(size_t refused, size_t items) {
  return std::to_string(refused) + " of " + std::to_string(items) + " icon files refused; no installer written";
}
