#pragma once
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "library/library_entry.h"
#include "package/byte_order.h"

// LibraryEntry records for the copy engine tests: each owns its data here, and the records
// are linked in the order they were added.
struct TestLibrary {
  std::deque<std::vector<uint8_t>> data;
  std::deque<LibraryEntry> entries;

  LibraryEntry* Add(const std::string& name, const std::vector<uint8_t>& bytes, int32_t isIcns = 0) {
    data.push_back(bytes);
    LibraryEntry entry{};
    std::strncpy(entry.name, name.c_str(), sizeof entry.name - 1);
    entry.isIcns = isIcns;
    entry.data = data.back().data();
    entry.dataSize = uint32_t(data.back().size());
    entries.push_back(entry);
    if (entries.size() > 1) entries[entries.size() - 2].next = &entries.back();
    return &entries.back();
  }
  const LibraryEntry* Head() const { return entries.empty() ? nullptr : &entries.front(); }
  uint32_t Count() const { return uint32_t(entries.size()); }
};

// Recognisable bytes: `size` bytes counting up from `seed`.
inline std::vector<uint8_t> TestBytes(size_t size, uint8_t seed = 0) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i);
  return bytes;
}

// An icns wrapper: "icns", the preview's length, the preview, then the Apple icon file.
inline std::vector<uint8_t> TestIcnsWrapper(const std::vector<uint8_t>& preview, const std::vector<uint8_t>& icns,
                                            uint32_t statedPreviewSize) {
  std::vector<uint8_t> wrapper(8 + preview.size() + icns.size());
  std::memcpy(wrapper.data(), "icns", 4);
  WriteLe32(&wrapper[4], statedPreviewSize);
  std::copy(preview.begin(), preview.end(), wrapper.begin() + 8);
  std::copy(icns.begin(), icns.end(), wrapper.begin() + 8 + std::ptrdiff_t(preview.size()));
  return wrapper;
}
