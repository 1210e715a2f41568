// Package texts and entry names in (8-bit, any bytes): the tool's code-page conversions through
// iconv, both ways. A code-page byte picks the table; single-byte tables must round-trip every
// text they can show without a replacement character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "codepage.h"

namespace {
constexpr int kCodePages[] = {1252, 1251, 1250, 936, 932};

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    uint8_t lead = uint8_t(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t j = 1; j < length; ++j)
      if ((uint8_t(text[i + j]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string utf8 = CodePageToUtf8(bytes, codePage);
  Check(IsUtf8(utf8));
  std::string back, error;
  bool converted = Utf8ToCodePage(utf8, codePage, &back, &error);
  if (codePage != 936 && codePage != 932 && utf8.find("\xEF\xBF\xBD") == std::string::npos) {
    Check(converted);
    Check(back == bytes);
  }
  // Authors' texts: any bytes at all, refused with a reason or converted.
  std::string out;
  if (!Utf8ToCodePage(bytes, codePage, &out, &error)) Check(!error.empty());
  return 0;
}
