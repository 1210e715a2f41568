#pragma once
// Small PE32 program images for the tests of the code that reads and rewrites them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "package/byte_order.h"
#include "package/pe_format.h"

constexpr uint32_t kPeOffset = 0x80;
constexpr uint32_t kOptional = kPeOffset + kPeSignatureAndCoffSize;
constexpr OptionalHeaderLayout kPe32Layout = kOptionalHeaderLayouts[0];
constexpr uint32_t kDirectories = kOptional + kPe32Layout.directoriesOffset;  // file offset of directory 0
constexpr uint32_t kOptionalSize = kPe32Layout.directoriesOffset + kMaxDataDirectories * kDirectoryEntrySize;
constexpr uint16_t kMachineI386 = 0x14C;
constexpr uint32_t kFileAlignment = 0x200, kSectionAlignment = 0x1000;

struct SectionSpec {
  const char* name;
  uint32_t virtualAddress;
  uint8_t fill;  // the section's bytes, so that a move shows
};

// A PE32 image whose sections are each one file-alignment block; directories: resources at the
// section named .rsrc (empty: none) and base relocations at .reloc, `extraDirectory` (imports)
// at the section named .idata when there is one.
inline std::vector<uint8_t> MakeImage(const std::vector<SectionSpec>& sections) {
  uint32_t headers = kFileAlignment;
  std::vector<uint8_t> file(headers + sections.size() * kFileAlignment, 0);
  file[0] = 'M';
  file[1] = 'Z';
  WriteLe32(&file[kLfanewOffset], kPeOffset);
  std::memcpy(&file[kPeOffset], "PE\0\0", 4);
  WriteLe16(&file[kPeOffset + 4], kMachineI386);
  WriteLe16(&file[kPeOffset + kCoffSectionCountOffset], uint16_t(sections.size()));
  WriteLe16(&file[kPeOffset + kCoffOptionalSizeOffset], kOptionalSize);
  WriteLe16(&file[kOptional], kPe32Layout.magic);
  WriteLe32(&file[kOptional + kSectionAlignmentOffset], kSectionAlignment);
  WriteLe32(&file[kOptional + kFileAlignmentOffset], kFileAlignment);
  WriteLe32(&file[kOptional + kSizeOfHeadersOffset], headers);
  WriteLe32(&file[kOptional + kPe32Layout.directoryCountOffset], kMaxDataDirectories);
  uint32_t table = kOptional + kOptionalSize;
  for (size_t i = 0; i < sections.size(); ++i) {
    uint8_t* header = &file[table + i * kSectionHeaderSize];
    std::memcpy(header, sections[i].name, std::strlen(sections[i].name));
    uint32_t raw = headers + uint32_t(i) * kFileAlignment;
    WriteLe32(header + kSectionVirtualSizeOffset, kFileAlignment);
    WriteLe32(header + kSectionVirtualAddressOffset, sections[i].virtualAddress);
    WriteLe32(header + kSectionRawSizeOffset, kFileAlignment);
    WriteLe32(header + kSectionRawPointerOffset, raw);
    WriteLe32(header + kSectionCharacteristicsOffset, kSectionInitializedData);
    std::memset(&file[raw], sections[i].fill, kFileAlignment);
    uint32_t directory = std::strcmp(sections[i].name, ".rsrc") == 0    ? kResourceDirectory
                         : std::strcmp(sections[i].name, ".reloc") == 0 ? kBaseRelocationDirectory
                         : std::strcmp(sections[i].name, ".idata") == 0 ? kImportDirectory
                                                                        : 0;
    if (directory == 0) continue;
    WriteLe32(&file[kDirectories + directory * kDirectoryEntrySize], sections[i].virtualAddress);
    WriteLe32(&file[kDirectories + directory * kDirectoryEntrySize + 4], 16);
    if (directory == kResourceDirectory) std::memset(&file[raw], 0, kFileAlignment);  // an empty directory
  }
  uint32_t last = sections.empty() ? 0 : sections.back().virtualAddress + kFileAlignment;
  WriteLe32(&file[kOptional + kSizeOfImageOffset], (last + kSectionAlignment - 1) & ~(kSectionAlignment - 1));
  return file;
}
