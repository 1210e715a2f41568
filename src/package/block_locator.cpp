/*
 * Finds where the package block begins in the installer by walking the PE headers. It checks the
 * DOS and PE signatures, reads each section header and keeps the largest end of any section's raw
 * data, which is where the overlay starts.
 */
#include "package/block_locator.h"

#include "package/byte_order.h"
#include "package/pe_format.h"

PackageError FindPackageBlockOffset(const ByteSource& file, uint64_t* offset) {
  uint8_t dos[kDosHeaderSize];
  if (!ReadExactly(file, 0, dos, sizeof dos) || !HasDosSignature(dos))
    return PackageError::NotExecutable;
  uint32_t peOffset = ReadLe32(dos + kLfanewOffset);
  // The PE header must lie past the DOS header and within the search limit, so a corrupt e_lfanew
  // cannot send the next read anywhere in the file.
  if (peOffset < kDosHeaderSize || peOffset > kPeHeaderSearchLimit) return PackageError::NotExecutable;

  uint8_t coff[kPeSignatureAndCoffSize];
  if (!ReadExactly(file, peOffset, coff, sizeof coff) || !HasPeSignature(coff))
    return PackageError::NotExecutable;
  uint32_t sectionCount = ReadLe16(coff + kCoffSectionCountOffset);
  uint32_t optionalHeaderSize = ReadLe16(coff + kCoffOptionalSizeOffset);
  if (sectionCount == 0 || sectionCount > kMaxPeSections) return PackageError::NotExecutable;

  // The section table follows the signature, the COFF header and the optional header of its stated
  // size; it is summed in 64 bits so no offset wraps.
  uint64_t sectionTable = uint64_t(peOffset) + kPeSignatureAndCoffSize + optionalHeaderSize;
  uint64_t imageEnd = 0;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    uint8_t section[kSectionHeaderSize];
    if (!ReadExactly(file, sectionTable + uint64_t(i) * kSectionHeaderSize, section, sizeof section))
      return PackageError::NotExecutable;
    uint32_t rawSize = ReadLe32(section + kSectionRawSizeOffset);
    uint32_t rawPointer = ReadLe32(section + kSectionRawPointerOffset);
    // A section with no raw data takes no file bytes and cannot mark the image's end.
    if (rawSize == 0) continue;
    uint64_t end = uint64_t(rawPointer) + rawSize;
    // A section at raw pointer 0x400 with 0x1000 bytes ends at 0x1400; a section whose end lies
    // past the file's size rejects the file.
    if (end > file.size) return PackageError::NotExecutable;
    if (end > imageEnd) imageEnd = end;
  }
  // If every section is empty, there is no image end to start from.
  if (imageEnd == 0) return PackageError::NotExecutable;
  *offset = imageEnd;
  return PackageError::None;
}
