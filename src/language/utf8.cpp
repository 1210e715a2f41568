/*
 * Decodes UTF-8 one sequence at a time, rejecting malformed sequences, and counts the UTF-16 units
 * a text needs.
 */
#include "language/utf8.h"

#include <cstdint>

namespace {
// The smallest code point each sequence length may carry: anything less is overlong.
constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
constexpr long kLargest = 0x10FFFF;
}  // namespace

long DecodeUtf8(const char* text, size_t size, size_t offset, size_t* length) {
  *length = 1;
  if (offset >= size) return -1;
  uint8_t lead = uint8_t(text[offset]);
  // The lead byte's high bits give the count: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx gives
  // 4. A continuation byte or a byte from 0xF8 up gives 0.
  size_t count = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (count == 0 || count > size - offset) return -1;
  // 0x7F >> count keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  long value = count == 1 ? lead : lead & (0x7F >> count);
  for (size_t i = 1; i < count; ++i) {
    uint8_t next = uint8_t(text[offset + i]);
    if ((next & 0xC0) != 0x80) return -1;
    value = (value << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below kSmallest[2] = 0x80, so it is rejected as overlong.
  if (value < kSmallest[count] || value > kLargest || (value >= 0xD800 && value <= 0xDFFF)) return -1;
  *length = count;
  return value;
}

size_t Utf16Units(const char* text, size_t size) {
  size_t units = 0;
  for (size_t offset = 0, length = 1; offset < size; offset += length)
    units += DecodeUtf8(text, size, offset, &length) > 0xFFFF ? 2 : 1;
  return units;
}
