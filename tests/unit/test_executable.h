#pragma once
#include <cstdint>
#include <vector>

#include "package/byte_order.h"
#include "package/pe_format.h"

constexpr uint32_t kTestPeOffset = 0x80;  // where MakeTestExecutable puts "PE\0\0"
// PE32's optional header with its 16 data directories.
constexpr uint32_t kTestOptionalHeaderSize = kOptionalHeaderLayouts[0].directoriesOffset + kMaxDataDirectories * kDirectoryEntrySize;

// A minimal PE file whose one section ends at `imageEnd`: enough for the block locator.
inline std::vector<uint8_t> MakeTestExecutable(uint32_t imageEnd) {
  const uint32_t peOffset = kTestPeOffset, sectionStart = 0x200;
  std::vector<uint8_t> file(imageEnd, 0xCC);
  std::fill(file.begin(), file.begin() + sectionStart, 0);
  file[0] = 'M';
  file[1] = 'Z';
  WriteLe32(&file[kLfanewOffset], peOffset);
  file[peOffset] = 'P';
  file[peOffset + 1] = 'E';
  file[peOffset + kCoffSectionCountOffset] = 1;
  file[peOffset + kCoffOptionalSizeOffset] = kTestOptionalHeaderSize;
  uint32_t section = peOffset + kPeSignatureAndCoffSize + kTestOptionalHeaderSize;
  WriteLe32(&file[section + kSectionRawSizeOffset], imageEnd - sectionStart);
  WriteLe32(&file[section + kSectionRawPointerOffset], sectionStart);
  return file;
}
