#pragma once
#include <cstdint>
#include <vector>

// The package block (B, U, then the stream) compressed with libdeflate, whose exhaustive
// matching gives a smaller stream than zlib at the same format: a zlib stream (RFC 1950) that
// zlib's uncompress in the installer reads. Native builds only.
constexpr int kMinDeflateLevel = 0;
constexpr int kMaxDeflateLevel = 12;  // the smallest output; the default

// False for a level outside 0..12 or when libdeflate fails.
bool DeflatePackageBlock(const std::vector<uint8_t>& package, int level, std::vector<uint8_t>* block);
