/*
 * Decodes the library list record by record: BeginLibraryList reads the count and puts the cursor
 * after it, and each NextLibraryEntry checks the record's name length, name and data length
 * against what is left before it fills a view and advances. The Locate functions then split an
 * entry's data into the ICO file and, for an icns wrapper, the Apple icon file that follows the
 * preview.
 */
#include "package/library_list.h"

#include <cstring>

#include "package/byte_order.h"

void FillEntryView(const uint8_t* name, uint32_t nameLength, int32_t formatCount, const uint8_t* data,
                   uint32_t dataSize, PackageEntryView* entry) {
  std::memset(entry->name, 0, sizeof entry->name);
  // The caller has bounded nameLength to 260, the size of name, and a 260-byte name already
  // carries its NUL, so the zeroed tail ends every shorter name.
  std::memcpy(entry->name, name, nameLength);
  entry->formatCount = formatCount;
  entry->data = data;
  entry->dataSize = dataSize;
  // Data shorter than four bytes is never icns.
  entry->isIcns = dataSize >= 4 && ReadLe32(data) == kIcnsTag;
}

bool BeginLibraryList(const uint8_t* list, uint32_t size, LibraryListCursor* cursor) {
  if (size < 4) return false;
  int32_t count = int32_t(ReadLe32(list));
  *cursor = LibraryListCursor{list, size, 4, count > 0 ? count : 0};
  return true;
}

EntryRead NextLibraryEntry(LibraryListCursor* cursor, PackageEntryView* entry) {
  if (cursor->remaining <= 0) return EntryRead::End;
  const uint8_t* list = cursor->list;
  // position only advances past a record that was checked to fit, so it never passes size and this
  // cannot wrap.
  uint32_t left = cursor->size - cursor->position;
  if (left < 4) return EntryRead::Malformed;
  uint32_t nameLength = ReadLe32(list + cursor->position);
  // Comparing against left - 4, rather than adding to position, keeps the sum from wrapping.
  if (!EntryNameLengthFits(nameLength) || left - 4 < nameLength) return EntryRead::Malformed;
  const uint8_t* name = list + cursor->position + 4;
  if (!EntryNameFits(name, nameLength)) return EntryRead::Malformed;
  left -= 4 + nameLength;
  if (left < 8) return EntryRead::Malformed;
  const uint8_t* counts = name + nameLength;
  // After the name come the format count word, then the data size word, then the data.
  uint32_t dataSize = ReadLe32(counts + 4);
  if (left - 8 < dataSize) return EntryRead::Malformed;

  FillEntryView(name, nameLength, int32_t(ReadLe32(counts)), counts + 8, dataSize, entry);
  // The 12 is the name length word plus the two count words. Example: a 10-byte name and 100 data
  // bytes move position by 122.
  cursor->position += 12 + nameLength + dataSize;
  cursor->remaining -= 1;
  return EntryRead::Entry;
}

bool LocateIcoFile(const PackageEntryView& entry, const uint8_t** ico, uint32_t* icoSize) {
  if (!entry.isIcns) {
    *ico = entry.data;
    *icoSize = entry.dataSize;
    return true;
  }
  if (entry.dataSize < kIcnsHeaderSize) return false;
  // The wrapper's second word is the preview length, and the preview starts right after the 8-byte
  // head.
  uint32_t previewSize = ReadLe32(entry.data + 4);
  if (previewSize > entry.dataSize - kIcnsHeaderSize) return false;
  *ico = entry.data + kIcnsHeaderSize;
  *icoSize = previewSize;
  return true;
}

bool LocateIcnsPayload(const PackageEntryView& entry, const uint8_t** icns, uint32_t* icnsSize) {
  const uint8_t* preview = nullptr;
  uint32_t previewSize = 0;
  if (!entry.isIcns || !LocateIcoFile(entry, &preview, &previewSize)) return false;
  *icns = preview + previewSize;
  *icnsSize = entry.dataSize - kIcnsHeaderSize - previewSize;
  return true;
}

bool LocateIcnsInWrapper(const uint8_t* data, uint32_t dataSize, const uint8_t** icns, uint32_t* icnsSize) {
  if (dataSize < kIcnsHeaderSize) return false;
  uint32_t previewSize = ReadLe32(data + 4);
  if (previewSize > dataSize - kIcnsHeaderSize) return false;
  *icns = data + kIcnsHeaderSize + previewSize;
  *icnsSize = dataSize - kIcnsHeaderSize - previewSize;
  return true;
}
