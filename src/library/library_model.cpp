/*
 * Turns the package's library list into a linked list of entries, each holding image records read
 * from its ICO directory, and frees them again. ParseLibraryList builds each entry with
 * NewLibraryEntry and lists its images with ParseIconDirectory. It keeps an entry only when at
 * least one image was listed. ReleaseLibraryEntry hands previews back to the renderer that made
 * them.
 */
#include "library/library_model.h"

#include <cstdlib>
#include <cstring>

#include "library/ico_directory.h"
#include "library/read_icon_image.h"
#include "package/byte_order.h"
#include "package/library_list.h"

namespace {
IconImage** ImageListTail(LibraryEntry* entry) {
  // Walks to the end of the image list, so that a parse appends after any records already there.
  IconImage** tail = &entry->images;
  while (*tail) tail = &(*tail)->next;
  return tail;
}

}  // namespace

// Copying a whole library again would cost as much memory, and about as much time, as inflating
// it: the data stay where they lie.
LibraryEntry* NewLibraryEntry(const PackageEntryView& view) {
  auto* entry = static_cast<LibraryEntry*>(std::calloc(1, sizeof(LibraryEntry)));
  if (!entry) return nullptr;
  std::memcpy(entry->name, view.name, sizeof entry->name);
  entry->formatCount = view.formatCount;
  entry->isIcns = view.isIcns ? 1 : 0;
  entry->data = view.data;
  entry->dataSize = view.dataSize;
  return entry;
}

void ParseIconDirectory(LibraryEntry* entry) {
  PackageEntryView view{};
  view.data = entry->data;
  view.dataSize = entry->dataSize;
  // LocateIcoFile works on a view, so one is rebuilt from the entry; for an icns wrapper it yields
  // the embedded ICO.
  view.isIcns = entry->isIcns != 0;
  const uint8_t* ico = nullptr;
  uint32_t icoSize = 0;
  if (!LocateIcoFile(view, &ico, &icoSize)) return;

  ReadPosition position = StartReadPosition(ico, icoSize);
  uint8_t iconDir[kIconDirSize];
  if (!CursorRead(&position, iconDir, kIconDirSize)) return;
  // Three records need 48 bytes after the 6-byte ICONDIR; since a count is at most 65535, every
  // record offset stays below 2^20.
  uint32_t count = ReadLe16(iconDir + 4);
  // A directory cut short means the file was damaged; none of its records is trusted.
  if (uint64_t(count) * kIconDirEntrySize > RemainingBytes(position)) return;

  IconImage** tail = ImageListTail(entry);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t record[kIconDirEntrySize];
    CursorSet(&position, kIconDirSize + i * kIconDirEntrySize);
    CursorRead(&position, record, kIconDirEntrySize);
    auto* image = static_cast<IconImage*>(std::calloc(1, sizeof(IconImage)));
    // A failed allocation drops only that record, and the records after it are still listed.
    if (!image) continue;
    // An image that cannot be read keeps its zeroed record: listed, never drawn.
    ReadPosition block = position;
    // Each block is sought from a copy of the directory cursor, which is set afresh for every
    // record.
    if (CursorSet(&block, ReadLe32(record + kImageOffsetField))) ReadIconImage(&block, image);
    *tail = image;
    tail = &image->next;
  }
}

LibraryEntry* ParseLibraryList(const uint8_t* list, uint32_t listSize, LibraryParseSummary* summary) {
  LibraryParseSummary local{};
  // A local summary stands in when none is passed, and either one is cleared first, so callers
  // read only this parse's counts.
  LibraryParseSummary& report = summary ? *summary : local;
  report = LibraryParseSummary{};
  LibraryListCursor cursor{};
  if (!list || !BeginLibraryList(list, listSize, &cursor)) {
    report.malformed = true;
    return nullptr;
  }
  LibraryEntry* head = nullptr;
  LibraryEntry** tail = &head;
  PackageEntryView view{};
  EntryRead read;
  while ((read = NextLibraryEntry(&cursor, &view)) == EntryRead::Entry) {
    LibraryEntry* entry = NewLibraryEntry(view);
    if (!entry) {
      report.outOfMemory = true;
      // Entries already linked are returned; malformed stays false, because the list was not read
      // to its end.
      return head;
    }
    ParseIconDirectory(entry);
    if (!entry->images) {
      ++report.droppedEntries;
      ReleaseLibraryEntry(entry, PreviewRenderer{});  // nothing was rendered for it yet
      continue;
    }
    *tail = entry;
    tail = &entry->next;
  }
  report.malformed = read == EntryRead::Malformed;
  return head;
}

void ReleaseLibraryEntry(LibraryEntry* entry, const PreviewRenderer& renderer) {
  if (!entry) return;
  IconImage* image = entry->images;
  while (image) {
    IconImage* next = image->next;
    if (image->bitmap) renderer.release(renderer.context, image->bitmap);
    std::free(image);
    image = next;
  }
  std::free(entry->keptBlock);
  std::free(entry);
}

void ReleaseLibraryList(LibraryEntry* list, const PreviewRenderer& renderer) {
  while (list) {
    LibraryEntry* next = list->next;
    ReleaseLibraryEntry(list, renderer);
    list = next;
  }
}
