/*
 * Lets a std::string be passed whole to the pointer-and-size DecodeUtf8.
 */
#include "text/utf8.h"

#include "language/utf8.h"

long DecodeUtf8(const std::string& utf8, size_t offset, size_t* length) {
  return DecodeUtf8(utf8.data(), utf8.size(), offset, length);
}
