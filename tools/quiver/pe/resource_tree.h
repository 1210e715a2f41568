#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pe/pe_image.h"

// A program's resources as a flat list: the three levels of the resource directory (type, name,
// language) and each leaf's data, copied out.
struct ResourceKey {
  std::u16string name;  // a named entry's UTF-16 name; empty for a numbered one
  uint16_t id;

  bool operator==(const ResourceKey& other) const { return name == other.name && id == other.id; }
};

struct PeResource {
  ResourceKey type, name;
  uint16_t language;
  uint32_t codePage;
  std::vector<uint8_t> data;
};

constexpr uint16_t kResourceIcon = 3;
constexpr uint16_t kResourceIconGroup = 14;
constexpr uint16_t kResourceVersion = 16;

// Limits on what is read, well above what a program carries: a hostile directory cannot make
// the reader copy without end.
constexpr size_t kMaxResources = 4096;
constexpr size_t kMaxResourceNameUnits = 256;

// The resources of an image whose resource directory starts `sectionRva` bytes into the address
// space, given the section's bytes. Every offset is checked against the section; data must lie in
// it. False with *error set when the directory does not read (a loop, an offset out of the
// section, more than kMaxResources leaves, a level deeper than three).
bool ReadResourceTree(const uint8_t* section, size_t size, uint32_t sectionRva, std::vector<PeResource>* resources,
                      std::string* error);

// The resource section for `resources` at `sectionRva`: directories sorted as the loader's
// binary search expects (named entries first, by name, then numbered ones by id), the name
// strings, the data entries, then the data, each aligned to 8 bytes. False with *error set when
// the section would not fit: an RVA past 4 GiB, more entries than a directory counts.
bool BuildResourceSection(const std::vector<PeResource>& resources, uint32_t sectionRva, std::vector<uint8_t>* section,
                          std::string* error);
