#pragma once
#include <cstddef>

// Case folding of ASCII letters only, as directive words, file extensions and URL schemes are
// compared: the same for a text in UTF-8 and in any ASCII-compatible Windows code page.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// True when both NUL-terminated texts are equal but for the case of ASCII letters.
inline bool EqualsIgnoringAsciiCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (AsciiLower(*a) != AsciiLower(*b)) return false;
  return *a == *b;
}

// True when the first `length` characters of `text` begin with the NUL-terminated `prefix`,
// ASCII case ignored.
inline bool BeginsWithIgnoringAsciiCase(const char* text, size_t length, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= length || AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  return true;
}
