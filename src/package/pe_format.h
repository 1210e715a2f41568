#pragma once
#include <cstdint>

// Offsets and sizes of the PE headers that the package reader, the certificate check and the
// tool's resource writer all read.
constexpr uint32_t kDosHeaderSize = 64;
constexpr uint32_t kLfanewOffset = 0x3C;           // e_lfanew: where "PE\0\0" starts
constexpr uint32_t kPeSignatureAndCoffSize = 24;   // "PE\0\0" and the file header
constexpr uint32_t kCoffSectionCountOffset = 6;    // from the signature
constexpr uint32_t kCoffOptionalSizeOffset = 20;   // from the signature
constexpr uint32_t kSectionHeaderSize = 40;

// Optional header fields, from its start; the same in PE32 and PE32+ up to the checksum.
constexpr uint32_t kSizeOfInitializedDataOffset = 8;
constexpr uint32_t kSectionAlignmentOffset = 32;
constexpr uint32_t kFileAlignmentOffset = 36;
constexpr uint32_t kSizeOfImageOffset = 56;
constexpr uint32_t kSizeOfHeadersOffset = 60;
constexpr uint32_t kChecksumOffset = 64;

struct OptionalHeaderLayout {
  uint16_t magic;
  uint32_t directoryCountOffset;  // NumberOfRvaAndSizes
  uint32_t directoriesOffset;
};

constexpr OptionalHeaderLayout kOptionalHeaderLayouts[] = {
    {0x10B, 92, 96},    // PE32
    {0x20B, 108, 112},  // PE32+
};

// Data directories: RVA and size each, but the security directory holds a file offset.
constexpr uint32_t kDirectoryEntrySize = 8;
constexpr uint32_t kResourceDirectory = 2;
constexpr uint32_t kSecurityDirectory = 4;
constexpr uint32_t kBaseRelocationDirectory = 5;
constexpr uint32_t kMaxDataDirectories = 16;

// Section header fields, from its start.
constexpr uint32_t kSectionVirtualSizeOffset = 8;
constexpr uint32_t kSectionVirtualAddressOffset = 12;
constexpr uint32_t kSectionRawSizeOffset = 16;
constexpr uint32_t kSectionRawPointerOffset = 20;
constexpr uint32_t kSectionCharacteristicsOffset = 36;
constexpr uint32_t kSectionInitializedData = 0x40;
