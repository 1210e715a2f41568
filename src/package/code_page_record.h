#pragma once
#include <cstdint>

#include "package/package_reader.h"

// The code page a package's names and credit texts were written in. The installer steps over
// the three words after the title without looking at them; the tools keep this record there:
//   word 0  the tag "QVCP" (bytes 51 56 43 50)
//   word 1  the Windows code page, 1 to 65535
//   word 2  word 1 with every bit inverted
// Anything else in those words (zeros from older writers, stray values) is no record: such a
// package reads as code page 1252.
constexpr uint32_t kCodePageRecordTag = 0x50435651;  // "QVCP" read as a little-endian word
constexpr uint32_t kCodePageRecordSize = 12;
static_assert(kCodePageRecordSize == kTitleReservedWords, "the record fills the three words");

enum class CodePageRecordState { None, Valid, Damaged };  // Damaged: the tag without a valid value

void WriteCodePageRecord(uint8_t words[kCodePageRecordSize], uint32_t codePage);

// The recorded code page; 0 unless the state is Valid.
uint32_t ReadCodePageRecord(const uint8_t words[kCodePageRecordSize], CodePageRecordState* state = nullptr);

// The three words of a parsed package, right after the title's text field.
const uint8_t* TitleWords(const LoadedPackage& package);
