#pragma once
#include <cstdint>

// A byte offset into a buffer that knows the buffer's length, so that no read can leave it.
struct ReadPosition {
  const uint8_t* base;
  uint32_t size;
  uint32_t offset;
};

inline ReadPosition StartReadPosition(const uint8_t* base, uint32_t size) { return ReadPosition{base, size, 0}; }

// Copies `length` bytes from the position and moves past them. False, with nothing copied and
// the position unchanged, when fewer than `length` bytes remain.
bool CursorRead(ReadPosition* position, void* destination, uint32_t length);

// Moves to `offset`. False, with the position unchanged, when `offset` lies past the end.
bool CursorSet(ReadPosition* position, uint32_t offset);

inline uint32_t RemainingBytes(const ReadPosition& position) { return position.size - position.offset; }
