#pragma once
#include <cstddef>

// The code point of the UTF-8 sequence at `offset` of the `size` bytes at `text` and, in *length,
// the bytes it takes. A byte that does not begin a well-formed sequence (a stray continuation
// byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF) gives -1 and a length of 1, so
// that a caller can step over it.
long DecodeUtf8(const char* text, size_t size, size_t offset, size_t* length);

// The UTF-16 units Windows counts for UTF-8 text: two for a character beyond U+FFFF, one for any
// other, and one for each byte that does not begin a well-formed sequence.
size_t Utf16Units(const char* text, size_t size);
