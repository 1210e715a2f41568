// Package texts and entry names in (8-bit, any bytes): the tool's code-page conversions through
// iconv, both ways, and the sectioned texts read and written section by section. A code-page
// byte picks the table; single-byte tables must round-trip every text they can show without a
// replacement character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/codepage.h"
#include "text/section_text.h"

namespace {
// The code pages of the installer's languages and a few that `quiver info --codepage` accepts.
constexpr int kCodePages[] = {1252, 1251, 1250, 1253, 1255, 936, 932, 949, 950, 437, 866, 874};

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

bool IsSingleByte(int codePage) { return codePage != 936 && codePage != 932 && codePage != 949 && codePage != 950; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string utf8 = CodePageToUtf8(bytes, codePage);
  Check(IsUtf8(utf8));
  std::string back, error;
  bool converted = Utf8ToCodePage(utf8, codePage, &back, &error);
  if (IsSingleByte(codePage) && utf8.find("\xEF\xBF\xBD") == std::string::npos) {
    Check(converted);
    Check(back == bytes);
  }
  // Authors' texts: any bytes at all, refused with a reason or converted.
  std::string out;
  if (!Utf8ToCodePage(bytes, codePage, &out, &error)) Check(!error.empty());

  // Stored information texts, each section in its language's code page, and authors' texts.
  Check(IsUtf8(DecodeSectionedText(bytes, codePage)));
  error.clear();
  if (!EncodeSectionedText(bytes, codePage, &out, &error)) Check(!error.empty());
  for (LanguageCode language : {1, 12, 20}) Check(IsUtf8(FilteredSectionedText(bytes, codePage, language)));
  return 0;
}
