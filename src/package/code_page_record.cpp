#include "package/code_page_record.h"

#include "package/byte_order.h"

namespace {
constexpr uint32_t kMaxCodePage = 65535;
constexpr uint32_t kTitleField = 8;  // the title's length word, first of the texts
}  // namespace

void WriteCodePageRecord(uint8_t words[kCodePageRecordSize], uint32_t codePage) {
  WriteLe32(words, kCodePageRecordTag);
  WriteLe32(words + 4, codePage);
  WriteLe32(words + 8, ~codePage);
}

uint32_t ReadCodePageRecord(const uint8_t words[kCodePageRecordSize], CodePageRecordState* state) {
  CodePageRecordState local;
  CodePageRecordState& result = state ? *state : local;
  result = CodePageRecordState::None;
  if (ReadLe32(words) != kCodePageRecordTag) return 0;
  uint32_t codePage = ReadLe32(words + 4);
  if (ReadLe32(words + 8) != ~codePage || codePage == 0 || codePage > kMaxCodePage) {
    result = CodePageRecordState::Damaged;
    return 0;
  }
  result = CodePageRecordState::Valid;
  return codePage;
}

const uint8_t* TitleWords(const LoadedPackage& package) {
  // ParsePackage has checked that the title and the words lie inside the buffer.
  return package.buffer + kTitleField + 4 + ReadLe32(package.buffer + kTitleField);
}
