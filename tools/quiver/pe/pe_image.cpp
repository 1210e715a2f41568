/*
 * Reads the headers of a PE image into a PeImage, maps RVAs to sections and computes the PE
 * checksum. ReadPeImage moves from the DOS header to the PE signature, then the optional header
 * and its data directories, then every section header, checking each offset against the file
 * before reading. Later code trusts the offsets it records, so each refusal here guards a read
 * elsewhere.
 */
#include "pe/pe_image.h"

#include "io/fail.h"
#include "package/byte_order.h"
#include "package/pe_format.h"

namespace {
// This caps the section alignment at 64 KiB, and the file alignment may not exceed the section
// alignment.
constexpr uint32_t kMaxAlignment = 0x10000;

// Zero is refused. 0x200 passes because 0x200 & 0x1FF is 0.
bool IsPowerOfTwo(uint32_t value) { return value && !(value & (value - 1)); }
}  // namespace

bool ReadPeImage(const uint8_t* file, size_t size, PeImage* image, std::string* error) {
  *image = PeImage{};
  if (size < kDosHeaderSize || !HasDosSignature(file)) return Fail(error, "not a program (no MZ header)");
  // e_lfanew must point past the DOS header, stay below the search limit, and leave room for the
  // signature and COFF header.
  uint32_t pe = ReadLe32(file + kLfanewOffset);
  if (pe < kDosHeaderSize || pe > kPeHeaderSearchLimit || uint64_t(pe) + kPeSignatureAndCoffSize > size ||
      !HasPeSignature(file + pe))
    return Fail(error, "not a PE program");
  uint32_t sectionCount = ReadLe16(file + pe + kCoffSectionCountOffset);
  uint32_t optionalSize = ReadLe16(file + pe + kCoffOptionalSizeOffset);
  image->optionalHeader = pe + kPeSignatureAndCoffSize;
  // The section table follows the optional header at its declared size, whatever its magic.
  image->sectionTable = image->optionalHeader + optionalSize;
  if (sectionCount == 0 || sectionCount > kMaxPeSections) return Fail(error, "no sections, or too many");
  if (uint64_t(image->sectionTable) + uint64_t(sectionCount) * kSectionHeaderSize > size)
    return Fail(error, "the section table leaves the file");
  const uint8_t* optional = file + image->optionalHeader;
  const OptionalHeaderLayout* layout = nullptr;
  // A candidate matches only if the optional header reaches its directory array. When several
  // match, the last one wins.
  for (const OptionalHeaderLayout& candidate : kOptionalHeaderLayouts)
    if (optionalSize >= candidate.directoriesOffset && ReadLe16(optional) == candidate.magic) layout = &candidate;
  if (!layout) return Fail(error, "no PE32 or PE32+ optional header");
  image->sectionAlignment = ReadLe32(optional + kSectionAlignmentOffset);
  image->fileAlignment = ReadLe32(optional + kFileAlignmentOffset);
  image->sizeOfHeaders = ReadLe32(optional + kSizeOfHeadersOffset);
  if (!IsPowerOfTwo(image->sectionAlignment) || !IsPowerOfTwo(image->fileAlignment) ||
      image->sectionAlignment > kMaxAlignment || image->fileAlignment > image->sectionAlignment)
    return Fail(error, "unusual section or file alignment");
  // The declared header size must cover the whole section table and stay within the file.
  if (image->sizeOfHeaders < image->sectionTable + sectionCount * kSectionHeaderSize || image->sizeOfHeaders > size)
    return Fail(error, "the headers' size does not hold the section table");
  uint32_t count = ReadLe32(optional + layout->directoryCountOffset);
  uint32_t room = (optionalSize - layout->directoriesOffset) / kDirectoryEntrySize;
  // The directory count is the least of the stated count, the entries the optional header has room
  // for, and kMaxDataDirectories.
  image->directoryCount = count < room ? count : room;
  if (image->directoryCount > kMaxDataDirectories) image->directoryCount = kMaxDataDirectories;
  image->directoriesOffset = image->optionalHeader + layout->directoriesOffset;
  for (uint32_t i = 0; i < image->directoryCount; ++i) {
    const uint8_t* entry = file + image->directoriesOffset + i * kDirectoryEntrySize;
    image->directories[i] = PeDirectory{ReadLe32(entry), ReadLe32(entry + 4)};
  }
  for (uint32_t i = 0; i < sectionCount; ++i) {
    uint32_t at = image->sectionTable + i * kSectionHeaderSize;
    const uint8_t* header = file + at;
    PeSection section{at,
                      ReadLe32(header + kSectionVirtualAddressOffset),
                      ReadLe32(header + kSectionVirtualSizeOffset),
                      ReadLe32(header + kSectionRawPointerOffset),
                      ReadLe32(header + kSectionRawSizeOffset),
                      ReadLe32(header + kSectionCharacteristicsOffset)};
    uint64_t rawEnd = uint64_t(section.rawPointer) + section.rawSize;
    // A section without file data (rawSize 0) skips this check, so its rawPointer is never
    // validated.
    if (section.rawSize && (rawEnd > size || section.rawPointer < image->sizeOfHeaders))
      return Fail(error, "a section's data leaves the file");
    if (uint64_t(section.virtualAddress) + section.virtualSize > UINT32_MAX)
      return Fail(error, "a section leaves the address space");
    // imageEnd starts at 0 and becomes the furthest raw end of any section with data. Bytes past
    // it are the overlay.
    if (section.rawSize && rawEnd > image->imageEnd) image->imageEnd = rawEnd;
    image->sections.push_back(section);
  }
  return true;
}

int SectionOfRva(const PeImage& image, uint32_t rva) {
  for (size_t i = 0; i < image.sections.size(); ++i) {
    const PeSection& section = image.sections[i];
    // A zero virtual size falls back to the raw size.
    uint32_t extent = section.virtualSize ? section.virtualSize : section.rawSize;
    // The subtraction follows the `>=` test, so it cannot wrap. The first matching section in
    // table order wins.
    if (rva >= section.virtualAddress && rva - section.virtualAddress < extent) return int(i);
  }
  return -1;
}

uint32_t PeChecksum(const uint8_t* file, size_t size, uint32_t checksumField) {
  // The field's own four bytes count as zero, wherever they fall among the words.
  auto byteAt = [&](size_t i) -> uint32_t {
    // Bytes past the end count as zero, which pads an odd-length file's last word.
    return i >= size || (i >= checksumField && i - checksumField < 4) ? 0 : file[i];
  };
  uint64_t sum = 0;
  for (size_t i = 0; i < size; i += 2) {
    // Each step adds one little-endian word and folds the carry back in. For example, 0xFFFF +
    // 0x0002 = 0x10001 folds to 0x0002.
    sum += byteAt(i) | byteAt(i + 1) << 8;
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  // The length is added modulo 2^32.
  return uint32_t(sum) + uint32_t(size);
}
