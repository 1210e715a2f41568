/*
 * Packs and unpacks a block in a sequence format. Each sequence is a token whose high nibble is
 * the literal count and whose low nibble is the match length minus 4, followed by the literals, a
 * two-byte little-endian distance and the match length's extra bytes. A nibble of 15 continues in
 * bytes of 255 ending with one below 255. PackBlock finds matches through a hash of the last
 * position of each 4-byte group and ends with a literals-only sequence. UnpackBlock checks every
 * count against both buffers and succeeds only when the output is filled exactly.
 */
#include "library/block_pack.h"

#include <cstring>

namespace {
constexpr size_t kMinMatch = 4;
constexpr size_t kMaxDistance = 65535;
constexpr int kHashBits = 12;
constexpr uint8_t kNibbleMax = 15;

uint32_t Read32(const uint8_t* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// Multiplies and keeps the top kHashBits bits, giving an index from 0 to 4095.
uint32_t Hash(uint32_t fourBytes) { return (fourBytes * 2654435761u) >> (32 - kHashBits); }

struct Writer {
  uint8_t* out;
  size_t capacity, size;
  bool fits;
  void Put(uint8_t byte) {
    // The Writer never writes past capacity; an overflow only clears `fits`, which PackBlock turns
    // into a return of 0.
    if (size < capacity) out[size++] = byte;
    else fits = false;
  }
  void PutBytes(const uint8_t* bytes, size_t count) {
    // Written as a subtraction because size never exceeds capacity, so capacity - size cannot
    // wrap.
    if (count > capacity - size) {
      fits = false;
      return;
    }
    std::memcpy(out + size, bytes, count);
    size += count;
  }
  // What a nibble of 15 leaves: bytes of 255, then the rest.
  void PutLength(size_t rest) {
    // A rest of 300 is written as 255 then 45. A rest of exactly 255 is written as 255 then 0, so
    // the reader always finds a closing byte below 255.
    for (; rest >= 255; rest -= 255) Put(255);
    Put(uint8_t(rest));
  }
};

void PutSequence(Writer* w, const uint8_t* literals, size_t literalCount, size_t distance, size_t matchLength) {
  size_t matchCode = matchLength ? matchLength - kMinMatch : 0;
  uint8_t high = literalCount < kNibbleMax ? uint8_t(literalCount) : kNibbleMax;
  uint8_t low = matchCode < kNibbleMax ? uint8_t(matchCode) : kNibbleMax;
  w->Put(uint8_t(high << 4 | low));
  // Twenty literals give a nibble of 15 and one extra byte of 5.
  if (high == kNibbleMax) w->PutLength(literalCount - kNibbleMax);
  w->PutBytes(literals, literalCount);
  if (!matchLength) return;
  w->Put(uint8_t(distance));
  w->Put(uint8_t(distance >> 8));
  if (low == kNibbleMax) w->PutLength(matchCode - kNibbleMax);
}

struct Reader {
  const uint8_t* in;
  size_t size, at;
  bool Get(uint8_t* byte) {
    if (at >= size) return false;
    *byte = in[at++];
    return true;
  }
  // A nibble's count: 15 continues in bytes of 255 and a last one below it.
  bool Length(uint8_t nibble, size_t limit, size_t* length) {
    *length = nibble;
    if (nibble < kNibbleMax) return true;
    uint8_t more;
    do {
      if (!Get(&more) || *length > limit) return false;
      *length += more;
    } while (more == 255);
    return true;
  }
};
}  // namespace

size_t PackBlock(const uint8_t* in, size_t inSize, uint8_t* out, size_t capacity) {
  // Positions are stored plus 1 so that 0 can mean an empty slot.
  uint32_t table[1u << kHashBits] = {};  // the last position + 1 of each hash; 0 for none
  Writer w{out, capacity, 0, true};
  size_t literalStart = 0, i = 0;
  // An input shorter than four bytes skips the loop and becomes a single literal sequence.
  while (inSize >= kMinMatch && i + kMinMatch <= inSize) {
    uint32_t h = Hash(Read32(in + i));
    size_t candidate = table[h];
    table[h] = uint32_t(i + 1);
    // Different groups can share a hash, so the four bytes are compared before a match is taken.
    if (candidate == 0 || i - (candidate - 1) > kMaxDistance || Read32(in + candidate - 1) != Read32(in + i)) {
      ++i;
      continue;
    }
    size_t from = candidate - 1, length = kMinMatch;
    while (i + length < inSize && in[from + length] == in[i + length]) ++length;
    PutSequence(&w, in + literalStart, i - literalStart, i - from, length);
    if (!w.fits) return 0;
    i += length;
    literalStart = i;
  }
  // Every packed block ends with this sequence, even with zero literals, so the output is never
  // empty.
  PutSequence(&w, in + literalStart, inSize - literalStart, 0, 0);
  return w.fits ? w.size : 0;
}

bool UnpackBlock(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
  Reader r{in, inSize, 0};
  size_t made = 0;
  uint8_t token;
  while (r.Get(&token)) {
    size_t literals, matchCode;
    // The limit stops the extra length bytes once the count already exceeds outSize. The literals
    // must then fit both the remaining output and the remaining input.
    if (!r.Length(token >> 4, outSize, &literals) || literals > outSize - made || literals > inSize - r.at)
      return false;
    std::memcpy(out + made, in + r.at, literals);
    made += literals;
    r.at += literals;
    // Input ending right after the literals marks the last sequence. It must carry no match and
    // must fill the output exactly.
    if (r.at == inSize) return made == outSize && (token & kNibbleMax) == 0;  // the last sequence
    uint8_t low, high;
    if (!r.Get(&low) || !r.Get(&high) || !r.Length(token & kNibbleMax, outSize, &matchCode)) return false;
    size_t distance = size_t(low) | size_t(high) << 8, length = matchCode + kMinMatch;
    // A distance of 0, or one reaching before the first byte produced, is rejected.
    if (distance == 0 || distance > made || length > outSize - made) return false;
    // Byte by byte: a match may overlap what it copies (a run repeats its first bytes).
    for (size_t k = 0; k < length; ++k, ++made) out[made] = out[made - distance];
  }
  // Input that ends after a match, or is empty, has no closing literal sequence and is rejected.
  return false;
}
