#pragma once
#include <cstdint>

// Offsets, sizes and limits of the PE headers that the package reader, the certificate check and
// the tool's resource writer all read.
constexpr uint32_t kDosHeaderSize = 64;
constexpr uint32_t kLfanewOffset = 0x3C;           // e_lfanew: where "PE\0\0" starts
constexpr uint32_t kPeSignatureAndCoffSize = 24;   // "PE\0\0" and the file header
constexpr uint32_t kCoffSectionCountOffset = 6;    // from the signature
constexpr uint32_t kCoffOptionalSizeOffset = 20;   // from the signature
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kPeHeaderSearchLimit = 0x10000;  // e_lfanew beyond this is not a real program
constexpr uint32_t kMaxPeSections = 96;             // the loader's own limit

// "MZ" at the file's start, "PE\0\0" where e_lfanew points; `at` holds at least 2 or 4 bytes.
inline bool HasDosSignature(const uint8_t* at) { return at[0] == 'M' && at[1] == 'Z'; }
inline bool HasPeSignature(const uint8_t* at) { return at[0] == 'P' && at[1] == 'E' && at[2] == 0 && at[3] == 0; }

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

constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;

constexpr OptionalHeaderLayout kOptionalHeaderLayouts[] = {
    {kPe32Magic, 92, 96},       // PE32
    {kPe32PlusMagic, 108, 112},  // PE32+
};

// Data directories: RVA and size each, but the security directory holds a file offset.
constexpr uint32_t kDirectoryEntrySize = 8;
constexpr uint32_t kImportDirectory = 1;
constexpr uint32_t kResourceDirectory = 2;
constexpr uint32_t kSecurityDirectory = 4;
constexpr uint32_t kBaseRelocationDirectory = 5;
constexpr uint32_t kBoundImportDirectory = 11;  // a file offset into the headers, like its RVA
constexpr uint32_t kMaxDataDirectories = 16;    // the loader reads no more, whatever NumberOfRvaAndSizes says

// Section header fields, from its start.
constexpr uint32_t kSectionVirtualSizeOffset = 8;
constexpr uint32_t kSectionVirtualAddressOffset = 12;
constexpr uint32_t kSectionRawSizeOffset = 16;
constexpr uint32_t kSectionRawPointerOffset = 20;
constexpr uint32_t kSectionCharacteristicsOffset = 36;
constexpr uint32_t kSectionInitializedData = 0x40;     // IMAGE_SCN_CNT_INITIALIZED_DATA
constexpr uint32_t kSectionMemoryRead = 0x40000000;   // IMAGE_SCN_MEM_READ
constexpr uint32_t kSectionReadableData = kSectionInitializedData | kSectionMemoryRead;  // .rsrc, .rdata
