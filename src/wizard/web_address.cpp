#include "wizard/web_address.h"

#include "language/ascii_case.h"

namespace {
constexpr const char* kSchemes[] = {"http://", "https://"};

// Length of the scheme `text` starts with, 0 when it starts with neither.
int SchemeLength(const char* text) {
  for (const char* scheme : kSchemes) {
    int i = 0;
    while (scheme[i] && AsciiLower(text[i]) == scheme[i]) ++i;
    if (!scheme[i]) return i;
  }
  return 0;
}

bool IsAddressCharacter(unsigned char c) { return c > ' ' && c != 0x7F && c != '"'; }
}  // namespace

bool IsWebAddress(const char* text) {
  if (!text) return false;
  int start = SchemeLength(text);
  if (start == 0 || !text[start]) return false;
  for (const char* p = text + start; *p; ++p)
    if (!IsAddressCharacter(static_cast<unsigned char>(*p))) return false;
  return true;
}
