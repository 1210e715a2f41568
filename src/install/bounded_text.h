#pragma once
#include <cstddef>
#include <cstdint>

// Builds a NUL-terminated text in a fixed buffer; once something does not fit, the text is
// marked as overflowed and stays as it was. Used for paths instead of snprintf, whose
// formatting machinery would triple the installer's code.
struct BoundedText {
  char* text;
  size_t size;
  size_t length;
  bool overflowed;
};

BoundedText BeginBoundedText(char* buffer, size_t size);
void AppendBytes(BoundedText* text, const char* bytes, size_t count);
void AppendText(BoundedText* text, const char* part);
void AppendDecimal(BoundedText* text, uint32_t value);
// True when everything appended fits, with its NUL.
inline bool Fits(const BoundedText& text) { return !text.overflowed; }
