#pragma once
#include <cstdint>

constexpr uint32_t kIconDirSize = 6;
constexpr uint32_t kIconDirEntrySize = 16;
// Fields within an ICONDIRENTRY.
constexpr uint32_t kImageLengthField = 8;   // dwBytesInRes
constexpr uint32_t kImageOffsetField = 12;  // dwImageOffset

// idCount of an ICO file, or 0 when the data cannot hold its ICONDIR and all its records:
// such a file has no images that could be listed.
uint32_t CountIcoImages(const uint8_t* ico, uint32_t icoSize);
