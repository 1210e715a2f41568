#pragma once
#include <cstddef>
#include <cstdint>

// The direction a text reads in, as a reader takes it from its first strong character: a
// Hebrew or Arabic letter makes it right to left, any other letter (Latin, Cyrillic, CJK...)
// left to right. Digits, punctuation, spaces, symbols and combining marks are weak or neutral,
// so a text of only those has no direction of its own and reads as its surroundings do.
enum class ReadingOrder { kNeutral, kLeftToRight, kRightToLeft };

ReadingOrder ReadingOrderOfCodePoint(uint32_t code);

// The first strong character's direction in `length` UTF-16 units (surrogate pairs combined; a
// lone surrogate is neutral). For wide and char16_t texts.
template <typename Char>
ReadingOrder FirstStrongReadingOrder(const Char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    uint32_t code = uint32_t(text[i]) & 0xFFFFu;
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length) {
      uint32_t low = uint32_t(text[i + 1]) & 0xFFFFu;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    ReadingOrder order = ReadingOrderOfCodePoint(code);
    if (order != ReadingOrder::kNeutral) return order;
  }
  return ReadingOrder::kNeutral;
}
