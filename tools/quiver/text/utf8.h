#pragma once
#include <cstddef>
#include <string>

// The code point of the UTF-8 sequence at `offset` and, in *length, the bytes it takes. A byte
// that does not begin a well-formed sequence (a stray continuation byte, a cut or overlong
// sequence, a surrogate, beyond U+10FFFF) gives -1 and a length of 1, so that a caller can step
// over it.
long DecodeUtf8(const std::string& utf8, size_t offset, size_t* length);
