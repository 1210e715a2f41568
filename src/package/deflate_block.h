#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The package block (B, U, then the stream) compressed with libdeflate, whose exhaustive
// matching gives a smaller stream than zlib at the same format: a zlib stream (RFC 1950) that
// zlib's uncompress in the installer reads. Native builds only.
constexpr int kMinDeflateLevel = 0;
constexpr int kMaxDeflateLevel = 12;  // the smallest output; the default

// A package larger than one piece is compressed piece by piece, each piece on its own (so on as
// many threads as there are), and the pieces are joined into one stream. The pieces are cut by
// this size alone, never by the number of threads, so the stream is the same whoever makes it.
// A piece starts without the previous one's history: on libraries of real icons 2 MiB pieces
// cost 0.1 to 0.35 % of the payload against one stream of the whole (1 MiB: up to 0.45 %, 4 MiB:
// 0.05 to 0.15 %), and still give a large library dozens of pieces to share.
constexpr size_t kDeflatePieceSize = size_t(2) << 20;

// Pieces done, pieces in all: once with none done, then as pieces are done, last with all.
using PieceProgress = std::function<void(size_t done, size_t total)>;

// False for a level outside 0..12 or when libdeflate fails. `jobs` threads share the pieces (1:
// the calling thread alone); the bytes do not depend on it. `progress` is called on the calling
// thread.
bool DeflatePackageBlock(const std::vector<uint8_t>& package, int level, std::vector<uint8_t>* block,
                         unsigned jobs = 1, const PieceProgress& progress = nullptr);
