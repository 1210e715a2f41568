#pragma once
#include <cstdint>

// Walks the package's library list (entry count, then name / format count / data records)
// with every field checked against the list's length. Views point into the list.
constexpr uint32_t kMaxEntryNameBytes = 260;  // a 260-byte name must end with its NUL
constexpr uint32_t kIcnsTag = 0x736E6369;     // "icns" read as a little-endian word
constexpr uint32_t kIcnsHeaderSize = 8;       // tag and preview length

struct LibraryListCursor {
  const uint8_t* list;
  uint32_t size;
  uint32_t position;
  int32_t remaining;  // entries still to read
};

struct PackageEntryView {
  char name[kMaxEntryNameBytes];  // NUL-terminated copy of the stored name
  int32_t formatCount;
  const uint8_t* data;
  uint32_t dataSize;
  bool isIcns;
};

enum class EntryRead { Entry, End, Malformed };

// A record's name: at most 260 bytes, and a 260-byte name ends with its NUL.
inline bool EntryNameLengthFits(uint32_t length) { return length <= kMaxEntryNameBytes; }
inline bool EntryNameFits(const uint8_t* name, uint32_t length) {
  return EntryNameLengthFits(length) && (length < kMaxEntryNameBytes || name[length - 1] == 0);
}
// Fills a view from a record's fields (a name that fits; data of `dataSize` bytes).
void FillEntryView(const uint8_t* name, uint32_t nameLength, int32_t formatCount, const uint8_t* data,
                   uint32_t dataSize, PackageEntryView* entry);

// False when the list is too short to hold its count. A count of 0 or less is an empty list.
bool BeginLibraryList(const uint8_t* list, uint32_t size, LibraryListCursor* cursor);
// The next record; Malformed when a length runs past the list or a name breaks its limits.
// A malformed record ends the walk: nothing after it can be located.
EntryRead NextLibraryEntry(LibraryListCursor* cursor, PackageEntryView* entry);

// The ICO file inside an entry's data: the whole data, or the preview of an icns wrapper.
// False for an icns wrapper whose preview length leaves the data.
bool LocateIcoFile(const PackageEntryView& entry, const uint8_t** ico, uint32_t* icoSize);
// The Apple icon file of an icns wrapper (what gets installed). False when it is not one.
bool LocateIcnsPayload(const PackageEntryView& entry, const uint8_t** icns, uint32_t* icnsSize);
// The Apple icon file inside an icns wrapper's bytes (the tag is the caller's business): what
// follows the 8-byte head and the preview. False when the head or the preview leaves the data.
bool LocateIcnsInWrapper(const uint8_t* data, uint32_t dataSize, const uint8_t** icns, uint32_t* icnsSize);
