#include "pe/resource_writer.h"

#include <algorithm>
#include <cstring>

#include "io/fail.h"
#include "package/byte_order.h"
#include "package/pe_format.h"
#include "pe/pe_image.h"

namespace {
constexpr char kResourceSectionName[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
constexpr uint64_t kMaxImageBytes = UINT32_MAX;  // section offsets and sizes are 32-bit fields

// What each data directory holds, for the messages that refuse to move it.
constexpr const char* kDirectoryNames[kMaxDataDirectories] = {
    "export table",  "import table",      "resource table",    "exception table",
    "certificate table", "base relocation table", "debug directory", "architecture data",
    "global pointer", "TLS directory", "load configuration", "bound import table",
    "import address table", "delay import table", "CLR runtime header", "reserved directory"};

uint64_t AlignUp(uint64_t value, uint32_t alignment) { return (value + alignment - 1) & ~uint64_t(alignment - 1); }

uint32_t VirtualExtent(const PeSection& section) {
  return section.virtualSize ? section.virtualSize : section.rawSize;
}

// The section that holds the resource directory at its very start, -1 when the image has none.
bool FindResourceSection(const PeImage& image, int* index, std::string* error) {
  *index = -1;
  if (image.directoryCount <= kResourceDirectory || image.directories[kResourceDirectory].address == 0) return true;
  uint32_t rva = image.directories[kResourceDirectory].address;
  *index = SectionOfRva(image, rva);
  if (*index < 0 || image.sections[*index].virtualAddress != rva)
    return Fail(error, "the resource directory does not start a section");
  return true;
}

// True when the section holds the base relocations and nothing else a directory names (the
// certificate table is a file offset): it can move without touching code. A section that no
// directory names may be data that code addresses, and stays where it is.
bool HoldsOnlyRelocations(const PeImage& image, const PeSection& section) {
  auto inside = [&](uint32_t rva) {
    return rva >= section.virtualAddress && rva - section.virtualAddress < VirtualExtent(section);
  };
  if (image.directoryCount <= kBaseRelocationDirectory || image.directories[kBaseRelocationDirectory].address == 0 ||
      !inside(image.directories[kBaseRelocationDirectory].address))
    return false;
  for (uint32_t i = 0; i < image.directoryCount; ++i) {
    if (i == kSecurityDirectory || i == kBaseRelocationDirectory || image.directories[i].address == 0) continue;
    if (inside(image.directories[i].address)) return false;
  }
  return true;
}

// The rewrite replaces the resource section's bytes: a directory other than the resources' own
// that points into them (debug data, a TLS or load configuration directory a linker put there)
// would point at the new resources. The certificate table is a file offset and lies in the
// overlay, which the image leaves out.
bool RefuseDirectoriesInto(const PeImage& image, const PeSection& section, std::string* error) {
  uint64_t start = section.virtualAddress, end = start + VirtualExtent(section);
  for (uint32_t i = 0; i < image.directoryCount; ++i) {
    const PeDirectory& directory = image.directories[i];
    if (i == kResourceDirectory || i == kSecurityDirectory || directory.address == 0) continue;
    uint64_t last = uint64_t(directory.address) + (directory.size ? directory.size : 1);
    if (directory.address < end && last > start) {
      return Fail(error, std::string("the ") + kDirectoryNames[i] + " lies in the resource section, which is rewritten");
    }
  }
  return true;
}

// A new section header goes right after the table, into the headers' slack: that room must be
// zero (a linker or a packer may keep data there) and hold no bound-import table, which lies in
// the headers too.
bool HeaderRoomIsFree(const std::vector<uint8_t>& file, const PeImage& image, uint32_t header, std::string* error) {
  for (uint32_t i = 0; i < kSectionHeaderSize; ++i)
    if (file[header + i]) return Fail(error, "the headers' room for a new section header is not empty");
  if (image.directoryCount > kBoundImportDirectory) {
    const PeDirectory& bound = image.directories[kBoundImportDirectory];
    if (bound.address && bound.address < header + kSectionHeaderSize &&
        uint64_t(bound.address) + bound.size > header)
      return Fail(error, "the bound-import table lies where a new section header would go");
  }
  return true;
}
}  // namespace

bool ReadImageResources(const std::vector<uint8_t>& file, std::vector<PeResource>* resources, std::string* error) {
  resources->clear();
  PeImage image;
  int index;
  if (!ReadPeImage(file.data(), file.size(), &image, error) || !FindResourceSection(image, &index, error)) return false;
  if (index < 0) return true;
  const PeSection& section = image.sections[index];
  uint32_t size = std::min(section.rawSize, VirtualExtent(section));
  return ReadResourceTree(file.data() + section.rawPointer, size, section.virtualAddress, resources, error);
}

bool WriteImageResources(const std::vector<uint8_t>& file, const std::vector<PeResource>& resources,
                         std::vector<uint8_t>* out, std::string* error) {
  PeImage image;
  int index;
  if (!ReadPeImage(file.data(), file.size(), &image, error) || !FindResourceSection(image, &index, error)) return false;
  if (image.directoryCount <= kResourceDirectory) return Fail(error, "the image has no resource directory entry");
  if (image.imageEnd < image.sizeOfHeaders) return Fail(error, "the image has no section data");
  if (index >= 0 && !RefuseDirectoriesInto(image, image.sections[index], error)) return false;
  std::vector<uint8_t> result(file.begin(), file.begin() + std::ptrdiff_t(image.imageEnd));
  std::vector<PeSection> sections = image.sections;
  if (index < 0) {
    // A new last section: its header must fit before the first section's data.
    uint32_t header = image.sectionTable + uint32_t(sections.size()) * kSectionHeaderSize;
    if (sections.size() + 1 > kMaxPeSections || header + kSectionHeaderSize > image.sizeOfHeaders)
      return Fail(error, "no room in the headers for a resource section");
    for (const PeSection& section : sections)
      if (section.rawSize && section.rawPointer < header + kSectionHeaderSize)
        return Fail(error, "no room in the headers for a resource section");
    if (!HeaderRoomIsFree(file, image, header, error)) return false;
    uint32_t virtualEnd = 0;
    for (const PeSection& section : sections)
      virtualEnd = std::max<uint32_t>(virtualEnd, section.virtualAddress + VirtualExtent(section));
    uint64_t newAddress = AlignUp(virtualEnd, image.sectionAlignment);
    uint64_t rawEnd = AlignUp(image.imageEnd, image.fileAlignment);
    if (newAddress >= UINT32_MAX || rawEnd > kMaxImageBytes) return Fail(error, "the image grows beyond 4 GiB");
    result.resize(size_t(rawEnd), 0);
    std::memcpy(result.data() + header, kResourceSectionName, sizeof kResourceSectionName);
    sections.push_back(PeSection{header, uint32_t(newAddress), 0, uint32_t(rawEnd), 0, kSectionReadableData});
    WriteLe32(result.data() + header + kSectionCharacteristicsOffset, kSectionReadableData);
    WriteLe16(result.data() + image.optionalHeader - kPeSignatureAndCoffSize + kCoffSectionCountOffset,
              uint16_t(sections.size()));
    index = int(sections.size() - 1);
  }
  const PeSection resource = sections[index];
  // What follows the resource section in the address space moves with it; all of it must also
  // follow it in the file, and everything else must lie before it.
  std::vector<size_t> following;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (int(i) == index) continue;
    const PeSection& section = sections[i];
    if (section.virtualAddress > resource.virtualAddress) {
      if (!HoldsOnlyRelocations(image, section)) return Fail(error, "a section after the resources holds more than relocations");
      if (section.rawSize && section.rawPointer < resource.rawPointer + resource.rawSize)
        return Fail(error, "the sections after the resources are out of order in the file");
      following.push_back(i);
    } else if (section.rawSize && section.rawPointer + section.rawSize > resource.rawPointer) {
      return Fail(error, "a section before the resources lies after them in the file");
    }
  }
  std::sort(following.begin(), following.end(),
            [&](size_t a, size_t b) { return sections[a].virtualAddress < sections[b].virtualAddress; });
  std::vector<std::vector<uint8_t>> moved;
  for (size_t i : following) {
    const PeSection& section = sections[i];
    moved.emplace_back(result.begin() + section.rawPointer, result.begin() + section.rawPointer + section.rawSize);
  }

  std::vector<uint8_t> data;
  if (!BuildResourceSection(resources, resource.virtualAddress, &data, error)) return false;
  PeSection& rewritten = sections[index];
  // Its data go where they were, or after the image when it had none; never past the image's end,
  // where growing the file to them would leave a gap of anything up to 4 GiB.
  uint64_t imageEnd = AlignUp(image.imageEnd, image.fileAlignment);
  if (rewritten.rawPointer == 0) rewritten.rawPointer = uint32_t(std::min<uint64_t>(imageEnd, kMaxImageBytes));
  if (rewritten.rawPointer > imageEnd) return Fail(error, "the resource section's data lie past the image's end");
  uint64_t rawSize = AlignUp(data.size(), image.fileAlignment);
  uint64_t rawEnd = uint64_t(rewritten.rawPointer) + rawSize;
  if (rawEnd > kMaxImageBytes) return Fail(error, "the image grows beyond 4 GiB");
  uint32_t oldRawSize = rewritten.rawSize;
  rewritten.virtualSize = uint32_t(data.size());
  rewritten.rawSize = uint32_t(rawSize);
  uint64_t virtualEnd = uint64_t(rewritten.virtualAddress) + rewritten.virtualSize;
  int64_t growth = int64_t(rewritten.rawSize) - int64_t(oldRawSize);
  result.resize(size_t(rawEnd), 0);
  std::copy(data.begin(), data.end(), result.begin() + rewritten.rawPointer);
  std::fill(result.begin() + rewritten.rawPointer + data.size(), result.end(), 0);
  for (size_t k = 0; k < following.size(); ++k) {
    PeSection& section = sections[following[k]];
    uint64_t aligned = AlignUp(virtualEnd, image.sectionAlignment);
    if (aligned + VirtualExtent(section) > UINT32_MAX) return Fail(error, "the image grows beyond 4 GiB");
    uint32_t newAddress = uint32_t(aligned);
    if (image.directoryCount > kBaseRelocationDirectory) {
      PeDirectory& relocations = image.directories[kBaseRelocationDirectory];
      if (relocations.address >= section.virtualAddress &&
          relocations.address - section.virtualAddress < VirtualExtent(section))
        relocations.address = relocations.address - section.virtualAddress + newAddress;
    }
    section.virtualAddress = newAddress;
    virtualEnd = uint64_t(newAddress) + VirtualExtent(section);
    if (section.rawSize) {
      if (rawEnd + section.rawSize > kMaxImageBytes) return Fail(error, "the image grows beyond 4 GiB");
      section.rawPointer = uint32_t(rawEnd);
      result.insert(result.end(), moved[k].begin(), moved[k].end());
      rawEnd += section.rawSize;
    }
    if (virtualEnd > UINT32_MAX) return Fail(error, "the image grows beyond 4 GiB");
  }

  uint8_t* optional = result.data() + image.optionalHeader;
  uint32_t imageSize = 0;
  for (const PeSection& section : sections) {
    uint8_t* header = result.data() + section.headerOffset;
    WriteLe32(header + kSectionVirtualAddressOffset, section.virtualAddress);
    WriteLe32(header + kSectionVirtualSizeOffset, section.virtualSize);
    WriteLe32(header + kSectionRawPointerOffset, section.rawPointer);
    WriteLe32(header + kSectionRawSizeOffset, section.rawSize);
    uint64_t end = AlignUp(uint64_t(section.virtualAddress) + VirtualExtent(section), image.sectionAlignment);
    if (end > UINT32_MAX) return Fail(error, "the image grows beyond 4 GiB");
    imageSize = std::max(imageSize, uint32_t(end));
  }
  WriteLe32(optional + kSizeOfImageOffset, imageSize);
  if (resource.characteristics & kSectionInitializedData)
    WriteLe32(optional + kSizeOfInitializedDataOffset,
              uint32_t(int64_t(ReadLe32(optional + kSizeOfInitializedDataOffset)) + growth));
  image.directories[kResourceDirectory] = PeDirectory{rewritten.virtualAddress, uint32_t(data.size())};
  for (uint32_t i = 0; i < image.directoryCount; ++i) {
    uint8_t* entry = result.data() + image.directoriesOffset + i * kDirectoryEntrySize;
    WriteLe32(entry, image.directories[i].address);
    WriteLe32(entry + 4, image.directories[i].size);
  }
  WriteLe32(optional + kChecksumOffset, 0);
  out->swap(result);
  return true;
}

bool SetPeChecksum(std::vector<uint8_t>* file) {
  PeImage image;
  std::string error;
  if (!ReadPeImage(file->data(), file->size(), &image, &error)) return false;
  uint32_t field = image.optionalHeader + kChecksumOffset;
  WriteLe32(file->data() + field, PeChecksum(file->data(), file->size(), field));
  return true;
}
