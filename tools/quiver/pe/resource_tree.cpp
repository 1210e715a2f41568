/*
 * Converts between a PE resource directory and the flat PeResource list. ReadResourceTree walks
 * the tree depth-first through ReadDirectory, and a shared TreeReader carries the section bounds
 * plus budgets that cap entries and copied bytes. BuildResourceSection sorts the list, groups it
 * into type, name and language nodes, and sizes every part in 64 bits before allocating. It then
 * fills one zeroed buffer with directories, name strings, data entries and data. The two functions
 * share the key order and record sizes defined here.
 */
#include "pe/resource_tree.h"

#include <algorithm>
#include <map>

#include "io/fail.h"
#include "package/byte_order.h"

namespace {
constexpr uint32_t kDirectoryHeaderSize = 16;
constexpr uint32_t kResourceDirectoryEntrySize = 8;
constexpr uint32_t kDataEntrySize = 16;
// In a name field this bit marks an offset to a string; in a target field it marks a subdirectory.
constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint32_t kLevels = 3;
// The entry budget is four times the leaf limit, bounding the work that a tree full of directories
// can cause.
constexpr uint32_t kMaxResourceEntries = 4 * kMaxResources;
constexpr size_t kMaxDirectoryEntries = 0xFFFF;  // a directory counts its entries in 16 bits

struct TreeReader {
  const uint8_t* section;
  size_t size;
  uint32_t rva;
  std::vector<PeResource>* resources;
  std::string* error;
  uint32_t entriesLeft;  // directory entries still to be visited
  uint64_t bytesLeft;    // data still to be copied: the section's size, as no two leaves share bytes
};

// A fault in the tree read, named as one: "resource directory: a name leaves the section".
bool Fail(TreeReader* reader, const char* why) { return ::Fail(reader->error, std::string("resource directory: ") + why); }

// Written so nothing overflows. With size 100, offset 96 and length 8, the test 8 <= 4 fails.
bool Inside(const TreeReader& reader, uint64_t offset, uint64_t length) {
  return offset <= reader.size && length <= reader.size - offset;
}

bool ReadKey(TreeReader* reader, uint32_t nameField, ResourceKey* key) {
  *key = ResourceKey{};
  if (!(nameField & kHighBit)) {
    // A numbered id above 16 bits is refused rather than truncated.
    if (nameField > 0xFFFF) return Fail(reader, "an entry's id is above 65535");
    key->id = uint16_t(nameField);
    return true;
  }
  // A named entry points at a 16-bit count of UTF-16 code units followed by the units.
  uint32_t offset = nameField & ~kHighBit;
  if (!Inside(*reader, offset, 2)) return Fail(reader, "a name leaves the section");
  uint32_t units = ReadLe16(reader->section + offset);
  if (units == 0 || units > kMaxResourceNameUnits) return Fail(reader, "a name is empty or too long");
  if (!Inside(*reader, uint64_t(offset) + 2, uint64_t(units) * 2)) return Fail(reader, "a name leaves the section");
  for (uint32_t i = 0; i < units; ++i) key->name.push_back(char16_t(ReadLe16(reader->section + offset + 2 + 2 * i)));
  return true;
}

// One directory at `offset`, level 0 (types) to 2 (languages); `path` holds the keys above it.
// Directories are entered only deeper, so a loop would need more than three levels.
bool ReadDirectory(TreeReader* reader, uint32_t offset, uint32_t level, ResourceKey path[2]) {
  if (!Inside(*reader, offset, kDirectoryHeaderSize)) return Fail(reader, "a directory leaves the section");
  const uint8_t* header = reader->section + offset;
  // Named and numbered entries are counted together; whether the named ones come first is not
  // checked.
  uint32_t entries = uint32_t(ReadLe16(header + 12)) + ReadLe16(header + 14);
  if (!Inside(*reader, uint64_t(offset) + kDirectoryHeaderSize, uint64_t(entries) * kResourceDirectoryEntrySize))
    return Fail(reader, "a directory's entries leave the section");
  // A directory reached from several entries is charged each time, so shared subtrees soon exhaust
  // the budget.
  if (entries > reader->entriesLeft) return Fail(reader, "too many entries");
  reader->entriesLeft -= entries;
  for (uint32_t i = 0; i < entries; ++i) {
    const uint8_t* entry = header + kDirectoryHeaderSize + i * kResourceDirectoryEntrySize;
    uint32_t nameField = ReadLe32(entry), target = ReadLe32(entry + 4);
    ResourceKey key;
    if (!ReadKey(reader, nameField, &key)) return false;
    bool isDirectory = target & kHighBit;
    // At levels 0 and 1 every entry must point to a directory; at level 2, every entry must point
    // to a data entry.
    if (isDirectory != (level + 1 < kLevels)) return Fail(reader, "the tree is not three levels deep");
    if (isDirectory) {
      // Each entry overwrites its level's slot before descending, so a sibling never inherits a
      // stale key.
      path[level] = key;
      if (!ReadDirectory(reader, target & ~kHighBit, level + 1, path)) return false;
      continue;
    }
    if (reader->resources->size() >= kMaxResources) return Fail(reader, "too many resources");
    if (!key.name.empty()) return Fail(reader, "a language is named, not numbered");
    if (!Inside(*reader, target, kDataEntrySize)) return Fail(reader, "a data entry leaves the section");
    const uint8_t* data = reader->section + target;
    uint32_t dataRva = ReadLe32(data), dataSize = ReadLe32(data + 4);
    // Refusing `dataRva` below the section's RVA first keeps the subtraction from wrapping.
    if (dataRva < reader->rva || !Inside(*reader, uint64_t(dataRva) - reader->rva, dataSize))
      return Fail(reader, "resource data lies outside the section");
    // Only the running sum is checked. In a 0x1000-byte section, two leaves of 0x900 bytes fail at
    // the second, while smaller overlapping leaves pass.
    if (dataSize > reader->bytesLeft) return Fail(reader, "resources share their data");
    reader->bytesLeft -= dataSize;
    const uint8_t* bytes = reader->section + (dataRva - reader->rva);
    reader->resources->push_back(
        PeResource{path[0], path[1], key.id, ReadLe32(data + 8), std::vector<uint8_t>(bytes, bytes + dataSize)});
  }
  return true;
}

// The loader's order: named entries before numbered ones, names compared by code unit.
bool KeyLess(const ResourceKey& a, const ResourceKey& b) {
  if (a.name.empty() != b.name.empty()) return !a.name.empty();
  if (!a.name.empty()) return a.name < b.name;
  return a.id < b.id;
}

// 13 rounds to 16, while 16 stays 16.
uint64_t Align8(uint64_t value) { return (value + 7) & ~uint64_t(7); }

struct LanguageNode {
  uint16_t language;
  // The value comes from `order`, which holds positions in `input`, so it indexes `input`
  // directly.
  size_t resource;  // index into the sorted list
};
struct NameNode {
  ResourceKey key;
  std::vector<LanguageNode> languages;
};
struct TypeNode {
  ResourceKey key;
  std::vector<NameNode> names;
};

void PutDirectoryHeader(std::vector<uint8_t>* out, uint32_t at, uint32_t named, uint32_t numbered) {
  // Only the counts are written; the header's other fields keep the buffer's zeros.
  WriteLe16(out->data() + at + 12, uint16_t(named));
  WriteLe16(out->data() + at + 14, uint16_t(numbered));
}

template <typename Node>
void CountKeys(const std::vector<Node>& nodes, uint32_t* named, uint32_t* numbered) {
  *named = *numbered = 0;
  for (const Node& node : nodes) ++(node.key.name.empty() ? *numbered : *named);
}
}  // namespace

bool ReadResourceTree(const uint8_t* section, size_t size, uint32_t sectionRva, std::vector<PeResource>* resources,
                      std::string* error) {
  resources->clear();
  TreeReader reader{section, size, sectionRva, resources, error, kMaxResourceEntries, size};
  ResourceKey path[2];
  return ReadDirectory(&reader, 0, 0, path);
}

bool BuildResourceSection(const std::vector<PeResource>& input, uint32_t sectionRva, std::vector<uint8_t>* section,
                          std::string* error) {
  // Indices are sorted rather than the resources themselves, so no data is copied. The stable sort
  // keeps duplicates of one type, name and language in input order.
  std::vector<size_t> order(input.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const PeResource &x = input[a], &y = input[b];
    if (!(x.type == y.type)) return KeyLess(x.type, y.type);
    if (!(x.name == y.name)) return KeyLess(x.name, y.name);
    return x.language < y.language;
  });
  std::vector<TypeNode> types;
  for (size_t index : order) {
    const PeResource& resource = input[index];
    // Grouping consecutive equal keys works only because the list is sorted by those keys.
    if (types.empty() || !(types.back().key == resource.type)) types.push_back(TypeNode{resource.type, {}});
    std::vector<NameNode>& names = types.back().names;
    if (names.empty() || !(names.back().key == resource.name)) names.push_back(NameNode{resource.name, {}});
    std::vector<LanguageNode>& languages = names.back().languages;
    // One leaf per language: of duplicates the first given stays.
    if (!languages.empty() && languages.back().language == resource.language) continue;
    languages.push_back(LanguageNode{resource.language, index});
  }

  // Layout: every directory with its entries, then the names, then the data entries, then the
  // data. Counted in 64 bits: every offset, added to the section's RVA, must stay a 32-bit RVA.
  if (types.size() > kMaxDirectoryEntries) return Fail(error, "more than 65535 resource types");
  // This sizes the root directory, and the loop below adds each type and name directory. Two
  // types, one with three single-language names and one with a single two-language name, give 32 +
  // 64 + 104 = 200 bytes and 5 leaves.
  uint64_t directories = kDirectoryHeaderSize + uint64_t(types.size()) * kResourceDirectoryEntrySize;
  uint64_t leaves = 0;
  for (const TypeNode& type : types) {
    if (type.names.size() > kMaxDirectoryEntries) return Fail(error, "more than 65535 resources of one type");
    directories += kDirectoryHeaderSize + uint64_t(type.names.size()) * kResourceDirectoryEntrySize;
    for (const NameNode& name : type.names) {
      if (name.languages.size() > kMaxDirectoryEntries) return Fail(error, "more than 65535 languages of one resource");
      directories += kDirectoryHeaderSize + uint64_t(name.languages.size()) * kResourceDirectoryEntrySize;
      leaves += name.languages.size();
    }
  }
  // The map writes a name used by several keys only once, and places the strings in sorted order.
  std::map<std::u16string, uint32_t> nameOffsets;
  for (const TypeNode& type : types) {
    if (!type.key.name.empty()) nameOffsets.emplace(type.key.name, 0);
    for (const NameNode& name : type.names)
      if (!name.key.name.empty()) nameOffsets.emplace(name.key.name, 0);
  }
  uint64_t names = directories;
  for (auto& entry : nameOffsets) {
    // Checking before narrowing keeps every name offset a valid 32-bit value.
    if (entry.first.size() > kMaxResourceNameUnits || names > UINT32_MAX) return Fail(error, "a resource name is too long");
    entry.second = uint32_t(names);
    names += 2 + 2 * uint64_t(entry.first.size());
  }
  // Continuing the example, data entries start at 200 and data at Align8(200 + 5 × 16) = 280.
  uint64_t dataEntries = Align8(names);
  uint64_t data = Align8(dataEntries + leaves * kDataEntrySize);
  uint64_t end = data;
  for (const TypeNode& type : types)
    for (const NameNode& name : type.names)
      for (const LanguageNode& language : name.languages) end = Align8(end + input[language.resource].data.size());
  // Every data RVA, sectionRva plus an offset, must still fit in 32 bits.
  if (end > UINT32_MAX - uint64_t(sectionRva)) return Fail(error, "the resources would reach past 4 GiB of address space");

  // The buffer is zero-filled, so padding and unwritten header fields read as zero.
  std::vector<uint8_t> out(size_t(end), 0);
  for (const auto& entry : nameOffsets) {
    WriteLe16(out.data() + entry.second, uint16_t(entry.first.size()));
    for (size_t i = 0; i < entry.first.size(); ++i) WriteLe16(out.data() + entry.second + 2 + 2 * i, entry.first[i]);
  }
  auto keyField = [&](const ResourceKey& key) {
    // `at` cannot miss here, since every type and resource name was added to the map above.
    return key.name.empty() ? uint32_t(key.id) : (kHighBit | nameOffsets.at(key.name));
  };
  // Directories are claimed in preorder, each type's directory followed by its names' directories,
  // matching the sum computed above.
  uint32_t nextDirectory = kDirectoryHeaderSize + uint32_t(types.size()) * kResourceDirectoryEntrySize;
  uint32_t nextDataEntry = uint32_t(dataEntries), nextData = uint32_t(data);
  uint32_t named, numbered;
  CountKeys(types, &named, &numbered);
  PutDirectoryHeader(&out, 0, named, numbered);
  for (size_t t = 0; t < types.size(); ++t) {
    const TypeNode& type = types[t];
    uint32_t typeDirectory = nextDirectory;
    nextDirectory += kDirectoryHeaderSize + uint32_t(type.names.size()) * kResourceDirectoryEntrySize;
    WriteLe32(out.data() + kDirectoryHeaderSize + t * kResourceDirectoryEntrySize, keyField(type.key));
    WriteLe32(out.data() + kDirectoryHeaderSize + t * kResourceDirectoryEntrySize + 4, kHighBit | typeDirectory);
    CountKeys(type.names, &named, &numbered);
    PutDirectoryHeader(&out, typeDirectory, named, numbered);
    for (size_t n = 0; n < type.names.size(); ++n) {
      const NameNode& name = type.names[n];
      uint32_t nameDirectory = nextDirectory;
      nextDirectory += kDirectoryHeaderSize + uint32_t(name.languages.size()) * kResourceDirectoryEntrySize;
      uint8_t* nameEntry = out.data() + typeDirectory + kDirectoryHeaderSize + n * kResourceDirectoryEntrySize;
      WriteLe32(nameEntry, keyField(name.key));
      WriteLe32(nameEntry + 4, kHighBit | nameDirectory);
      // A language directory holds only numbered entries.
      PutDirectoryHeader(&out, nameDirectory, 0, uint32_t(name.languages.size()));
      for (size_t l = 0; l < name.languages.size(); ++l) {
        const PeResource& resource = input[name.languages[l].resource];
        uint8_t* languageEntry = out.data() + nameDirectory + kDirectoryHeaderSize + l * kResourceDirectoryEntrySize;
        WriteLe32(languageEntry, resource.language);
        // Without the high bit, this target is the offset of a data entry rather than a
        // subdirectory.
        WriteLe32(languageEntry + 4, nextDataEntry);
        uint8_t* dataEntry = out.data() + nextDataEntry;
        // A data entry holds an RVA, not a section offset, along with the unpadded size and the
        // code page. Its last word stays zero.
        WriteLe32(dataEntry, sectionRva + nextData);
        WriteLe32(dataEntry + 4, uint32_t(resource.data.size()));
        WriteLe32(dataEntry + 8, resource.codePage);
        std::copy(resource.data.begin(), resource.data.end(), out.begin() + nextData);
        nextDataEntry += kDataEntrySize;
        // This rounds in 64 bits, then narrows; the earlier check on `end` guarantees the result
        // fits.
        nextData = uint32_t(Align8(nextData + uint64_t(resource.data.size())));
      }
    }
  }
  // *section is replaced only on success; every earlier failure leaves it untouched.
  section->swap(out);
  return true;
}
