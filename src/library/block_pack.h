#pragma once
#include <cstddef>
#include <cstdint>

// A small LZ77 packing for the one image block each welcome cell keeps (an icon's picture, whose
// transparent margins and flat colours repeat): fast both ways and a few hundred bytes of code,
// so that the installer carries no compressor of its own beyond what its package needs.
//
// Sequences of: a token (literal count in its high four bits, match length - kMinMatch in its
// low four; 15 in either continues in bytes of 255 and a last one below it), the literals, then
// a match's distance back (two bytes, little-endian, 1 to 65535) with its length. The last
// sequence has literals only.

// Packs `in` into `out` of `capacity` bytes; the packed size, or 0 when it does not fit.
size_t PackBlock(const uint8_t* in, size_t inSize, uint8_t* out, size_t capacity);

// Unpacks exactly `outSize` bytes into `out`; false, on any input that does not make exactly
// that many (nothing is read or written outside the two buffers).
bool UnpackBlock(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);
