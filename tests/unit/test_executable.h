#pragma once
#include <cstdint>
#include <vector>

#include "package/byte_order.h"

// A minimal PE file whose one section ends at `imageEnd`: enough for the block locator.
inline std::vector<uint8_t> MakeTestExecutable(uint32_t imageEnd) {
  const uint32_t peOffset = 0x80, sectionStart = 0x200;
  std::vector<uint8_t> file(imageEnd, 0xCC);
  std::fill(file.begin(), file.begin() + sectionStart, 0);
  file[0] = 'M';
  file[1] = 'Z';
  WriteLe32(&file[0x3C], peOffset);
  file[peOffset] = 'P';
  file[peOffset + 1] = 'E';
  file[peOffset + 6] = 1;   // one section
  file[peOffset + 20] = 0xE0;  // optional header size (PE32)
  uint32_t section = peOffset + 24 + 0xE0;
  WriteLe32(&file[section + 16], imageEnd - sectionStart);  // SizeOfRawData
  WriteLe32(&file[section + 20], sectionStart);             // PointerToRawData
  return file;
}
