#pragma once
#include <cstdint>
#include <vector>

#include "package/byte_source.h"

// The Authenticode certificate table of a PE file: data directory 4 (the security directory)
// holds its file offset and size. Signing appends it after everything else in the file, so in
// a signed installer it follows the package block; the block itself does not move.
struct PeCertificateTable {
  uint32_t offset;          // file offset of the table; 0 when the file is not signed
  uint32_t size;            // bytes; 0 when the file is not signed
  uint64_t directoryEntry;  // file offset of the directory entry, 0 when the header has none
  uint64_t checksumField;   // file offset of the optional header's CheckSum
};

// False when the file is not a PE file whose optional header can be read.
bool FindPeCertificateTable(const ByteSource& file, PeCertificateTable* table);

// Clears the certificate directory entry and the checksum of a PE image in memory, so that a
// signed program can be reused as a stub without pointing at a certificate it no longer carries.
// Headers without such an entry are left alone.
void ClearPeCertificateEntry(std::vector<uint8_t>* image);
