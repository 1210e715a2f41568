#pragma once
#include <cstdint>
#include <string>

#include "package/code_page_record.h"

// What a package records about the code page of its names and credit texts.
struct RecordedCodePage {
  CodePageRecordState state;
  uint32_t codePage;  // 0 unless state is Valid
};

RecordedCodePage RecordedCodePageOf(const LoadedPackage& package);

// The code page a command reads names and credit texts in, and why that one.
struct CodePageReading {
  int codePage;
  const char* origin;  // "--codepage", "recorded" or "default"
};

// `override` (a --codepage value, 0 when not given) first, then a usable record, then 1252.
// *warning is set for a record that cannot be used: damaged, or a code page iconv does not know.
CodePageReading ChooseCodePage(const RecordedCodePage& recorded, int override, std::string* warning);
