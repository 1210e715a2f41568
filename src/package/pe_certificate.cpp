/*
 * Reads a PE file's headers just far enough to find the security data directory entry and the
 * CheckSum field, and zeroes both in an image held in memory. FindPeCertificateTable walks the DOS
 * header, the PE signature and COFF header, then the optional header whose magic matches one of
 * the two layouts. ClearPeCertificateEntry runs it over the image through a memory byte source and
 * writes through the file offsets it returns.
 */
#include "package/pe_certificate.h"

#include "package/byte_order.h"
#include "package/pe_format.h"

bool FindPeCertificateTable(const ByteSource& file, PeCertificateTable* table) {
  *table = PeCertificateTable{};
  uint8_t dos[kLfanewOffset + 4];
  if (!ReadExactly(file, 0, dos, sizeof dos) || !HasDosSignature(dos)) return false;
  uint32_t peOffset = ReadLe32(dos + kLfanewOffset);
  if (peOffset > kPeHeaderSearchLimit) return false;
  uint8_t coff[kPeSignatureAndCoffSize];
  if (!ReadExactly(file, peOffset, coff, sizeof coff) || !HasPeSignature(coff))
    return false;
  uint32_t optionalSize = ReadLe16(coff + kCoffOptionalSizeOffset);
  uint64_t optional = uint64_t(peOffset) + kPeSignatureAndCoffSize;
  uint8_t magicBytes[2];
  // Reading the magic needs two bytes of optional header; a smaller stated size means no readable
  // optional header.
  if (optionalSize < 2 || !ReadExactly(file, optional, magicBytes, 2)) return false;
  uint16_t magic = ReadLe16(magicBytes);
  for (const OptionalHeaderLayout& layout : kOptionalHeaderLayouts) {
    if (layout.magic != magic) continue;
    if (optionalSize < layout.directoriesOffset) return false;
    table->checksumField = optional + kChecksumOffset;
    uint8_t count[4];
    if (!ReadExactly(file, optional + layout.directoryCountOffset, count, 4)) return false;
    // Directory 4 ends at directoriesOffset + 5 * 8: 136 bytes into a PE32 optional header, 152
    // into a PE32+ one.
    uint32_t entryEnd = layout.directoriesOffset + (kSecurityDirectory + 1) * kDirectoryEntrySize;
    // Too few directories, or an optional header too short for entry 4, is still a readable PE
    // file: true, with directoryEntry left 0 but checksumField already set.
    if (ReadLe32(count) <= kSecurityDirectory || optionalSize < entryEnd) return true;  // no such entry
    table->directoryEntry = optional + layout.directoriesOffset + kSecurityDirectory * kDirectoryEntrySize;
    uint8_t entry[kDirectoryEntrySize];
    if (!ReadExactly(file, table->directoryEntry, entry, sizeof entry)) return false;
    table->offset = ReadLe32(entry);
    table->size = ReadLe32(entry + 4);
    return true;
  }
  return false;
}

void ClearPeCertificateEntry(std::vector<uint8_t>* image) {
  MemoryByteSource memory{image->data(), image->size()};
  PeCertificateTable table;
  if (!FindPeCertificateTable(MakeMemoryByteSource(&memory), &table)) return;
  // With no entry, or an entry already all zero, nothing is written, and the CheckSum is kept as
  // well.
  if (table.directoryEntry == 0 || (table.offset == 0 && table.size == 0)) return;
  uint8_t* entry = image->data() + table.directoryEntry;
  WriteLe32(entry, 0);
  WriteLe32(entry + 4, 0);
  WriteLe32(image->data() + table.checksumField, 0);
}
