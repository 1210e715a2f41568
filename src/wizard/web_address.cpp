#include "wizard/web_address.h"

#include <type_traits>

namespace {
constexpr const char* kSchemes[] = {"http://", "https://"};

template <typename Char>
Char Lower(Char c) {
  return c >= 'A' && c <= 'Z' ? Char(c - 'A' + 'a') : c;
}

// Length of the scheme `text` starts with, 0 when it starts with neither.
template <typename Char>
int SchemeLength(const Char* text) {
  for (const char* scheme : kSchemes) {
    int i = 0;
    while (scheme[i] && Lower(text[i]) == Char(scheme[i])) ++i;
    if (!scheme[i]) return i;
  }
  return 0;
}

// Characters as unsigned numbers: bytes of a code page and wide characters alike.
bool IsAddressCharacter(unsigned long c) { return c > ' ' && c != 0x7F && c != '"'; }
}  // namespace

template <typename Char>
bool IsWebAddress(const Char* text) {
  if (!text) return false;
  int start = SchemeLength(text);
  if (start == 0 || !text[start]) return false;
  for (const Char* p = text + start; *p; ++p)
    if (!IsAddressCharacter(static_cast<unsigned long>(static_cast<std::make_unsigned_t<Char>>(*p)))) return false;
  return true;
}

template bool IsWebAddress<char>(const char* text);
template bool IsWebAddress<wchar_t>(const wchar_t* text);
