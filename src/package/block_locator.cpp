#include "package/block_locator.h"

#include "package/byte_order.h"

namespace {
constexpr uint32_t kDosHeaderSize = 64;
constexpr uint32_t kLfanewOffset = 0x3C;
constexpr uint32_t kPeSignatureAndCoffSize = 24;
constexpr uint32_t kSectionHeaderSize = 40;

bool ReadExactly(const ByteSource& file, uint64_t offset, void* destination, uint32_t length) {
  return file.readAt(file.context, offset, destination, length) == length;
}
}  // namespace

PackageError FindPackageBlockOffset(const ByteSource& file, uint64_t* offset) {
  uint8_t dos[kDosHeaderSize];
  if (!ReadExactly(file, 0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
    return PackageError::NotExecutable;
  uint32_t peOffset = ReadLe32(dos + kLfanewOffset);
  if (peOffset < kDosHeaderSize || peOffset > kPeHeaderSearchLimit) return PackageError::NotExecutable;

  uint8_t coff[kPeSignatureAndCoffSize];
  if (!ReadExactly(file, peOffset, coff, sizeof coff) || coff[0] != 'P' || coff[1] != 'E' || coff[2] != 0 ||
      coff[3] != 0)
    return PackageError::NotExecutable;
  uint32_t sectionCount = ReadLe16(coff + 6);
  uint32_t optionalHeaderSize = ReadLe16(coff + 20);
  if (sectionCount == 0 || sectionCount > kMaxPeSections) return PackageError::NotExecutable;

  uint64_t sectionTable = uint64_t(peOffset) + kPeSignatureAndCoffSize + optionalHeaderSize;
  uint64_t imageEnd = 0;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    uint8_t section[kSectionHeaderSize];
    if (!ReadExactly(file, sectionTable + uint64_t(i) * kSectionHeaderSize, section, sizeof section))
      return PackageError::NotExecutable;
    uint32_t rawSize = ReadLe32(section + 16);
    uint32_t rawPointer = ReadLe32(section + 20);
    if (rawSize == 0) continue;
    uint64_t end = uint64_t(rawPointer) + rawSize;
    if (end > file.size) return PackageError::NotExecutable;
    if (end > imageEnd) imageEnd = end;
  }
  if (imageEnd == 0) return PackageError::NotExecutable;
  *offset = imageEnd;
  return PackageError::None;
}
