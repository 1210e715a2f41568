#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "package/pe_format.h"

// The headers of a PE program image as the resource writer needs them, read with every offset
// checked against the file.
struct PeSection {
  uint32_t headerOffset;  // file offset of its section header
  uint32_t virtualAddress, virtualSize;
  uint32_t rawPointer, rawSize;
  uint32_t characteristics;
};

struct PeDirectory {
  uint32_t address;  // an RVA (a file offset for the security directory)
  uint32_t size;
};

struct PeImage {
  uint32_t optionalHeader;    // file offset
  uint32_t directoriesOffset;  // file offset of data directory 0
  uint32_t directoryCount;    // at most kMaxDataDirectories
  uint32_t sectionTable;      // file offset
  uint32_t sectionAlignment, fileAlignment, sizeOfHeaders;
  std::vector<PeSection> sections;  // in section-table order
  PeDirectory directories[kMaxDataDirectories];
  uint64_t imageEnd;  // where the sections' raw data ends: the overlay
};

// False with *error set when the bytes are not a PE32 or PE32+ image with an optional header,
// sane alignments and sections inside the file.
bool ReadPeImage(const uint8_t* file, size_t size, PeImage* image, std::string* error);

// The index of the section whose virtual range holds `rva`, or -1.
int SectionOfRva(const PeImage& image, uint32_t rva);

// The PE checksum of a whole file (CheckSumMappedFile's): the 16-bit folded sum of its words
// with the CheckSum field counted as zero, plus the file's length.
uint32_t PeChecksum(const uint8_t* file, size_t size, uint32_t checksumField);
