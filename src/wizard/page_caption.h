#pragma once
#include <cstddef>

constexpr size_t kCaptionTemplateCharacters = 128;
constexpr size_t kCaptionCharacters = 256;

// Fills the caption template's "%s" with the title ("%%" is a percent sign; any other "%"
// stands as itself). The title is data, never a format: a "%" in it is shown unchanged.
// The result is cut to fit `size` characters with its NUL. For 8-bit and for wide texts.
template <typename Char>
void FormatCaption(const Char* captionTemplate, const Char* title, Char* out, size_t size) {
  if (size == 0) return;
  size_t length = 0;
  auto put = [&](Char c) {
    if (length + 1 < size) out[length++] = c;
  };
  for (const Char* p = captionTemplate; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      for (const Char* t = title; *t; ++t) put(*t);
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      put('%');
      ++p;
    } else {
      put(*p);
    }
  }
  out[length] = 0;
}
