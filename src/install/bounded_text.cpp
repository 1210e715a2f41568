/*
 * Appends bytes, text and unsigned decimals into a fixed buffer, keeping it NUL-terminated and
 * setting a lasting overflow flag instead of truncating.
 */
#include "install/bounded_text.h"

#include <cstring>

BoundedText BeginBoundedText(char* buffer, size_t size) {
  BoundedText text{buffer, size, 0, size == 0};
  if (size) buffer[0] = 0;
  return text;
}

void AppendBytes(BoundedText* text, const char* bytes, size_t count) {
  // The >= keeps one byte for the NUL: with size 8 and length 5, two more bytes fit but three
  // overflow.
  if (text->overflowed || count >= text->size - text->length) {
    text->overflowed = true;
    return;
  }
  std::memcpy(text->text + text->length, bytes, count);
  text->length += count;
  text->text[text->length] = 0;
}

void AppendText(BoundedText* text, const char* part) { AppendBytes(text, part, std::strlen(part)); }

void AppendDecimal(BoundedText* text, uint32_t value) {
  char digits[10];
  size_t count = 0;
  do {
    digits[sizeof digits - 1 - count++] = char('0' + value % 10);
    value /= 10;
  } while (value);
  AppendBytes(text, digits + sizeof digits - count, count);
}
