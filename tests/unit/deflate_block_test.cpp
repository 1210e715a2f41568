#include <gtest/gtest.h>

#include <zlib.h>

#include <libdeflate.h>

#include <cstdlib>
#include <thread>

#include "package/byte_order.h"
#include "package/deflate_block.h"
#include "package/package_reader.h"
#include "package/package_writer.h"

namespace {
// Bytes shaped like icon images: runs of transparent pixels, repeated colours, some noise.
std::vector<uint8_t> IconLikeBytes(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint32_t seed = 12345;
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245 + 12345;
    bytes[i] = (i / 64) % 3 == 0 ? 0 : (i % 4 == 3 ? 255 : uint8_t((i / 4) % 7 * 30 + (seed >> 29)));
  }
  return bytes;
}

std::vector<uint8_t> RandomBytes(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint64_t state = 0x9E3779B97F4A7C15u;
  for (uint8_t& byte : bytes) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    byte = uint8_t(state >> 24);
  }
  return bytes;
}

enum class Shape { Random, Zeros, IconLike };

std::vector<uint8_t> BytesOf(Shape shape, size_t size) {
  if (shape == Shape::Random) return RandomBytes(size);
  return shape == Shape::Zeros ? std::vector<uint8_t>(size) : IconLikeBytes(size);
}

// The stream after B and U, inflated by zlib as the installer does (checksum verified): exactly
// `expected` and nothing after it.
::testing::AssertionResult InflatesTo(const std::vector<uint8_t>& block, const std::vector<uint8_t>& expected) {
  if (block.size() < kBlockHeaderSize || ReadLe32(block.data()) != block.size() - kBlockFieldSize ||
      ReadLe32(block.data() + kBlockFieldSize) != expected.size())
    return ::testing::AssertionFailure() << "B or U is wrong";
  std::vector<uint8_t> inflated(expected.size() + 1);
  uLongf size = uLongf(inflated.size());
  int result =
      uncompress(inflated.data(), &size, block.data() + kBlockHeaderSize, uLong(block.size() - kBlockHeaderSize));
  if (result != Z_OK) return ::testing::AssertionFailure() << "uncompress: " << result;
  inflated.resize(size);
  if (inflated != expected) return ::testing::AssertionFailure() << "inflates to other bytes, " << size << " of them";
  return ::testing::AssertionSuccess();
}

// The stream one libdeflate call makes of the whole package.
std::vector<uint8_t> OneLibdeflateStream(const std::vector<uint8_t>& package, int level) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  std::vector<uint8_t> stream(libdeflate_zlib_compress_bound(compressor, package.size()));
  stream.resize(libdeflate_zlib_compress(compressor, package.data(), package.size(), stream.data(), stream.size()));
  libdeflate_free_compressor(compressor);
  return stream;
}
}  // namespace

TEST(DeflatePackageBlock, TheInstallersInflateReadsEveryLevel) {
  std::vector<uint8_t> package = IconLikeBytes(200000);
  for (int level : {0, 1, 6, 9, 12}) {
    std::vector<uint8_t> block;
    ASSERT_TRUE(DeflatePackageBlock(package, level, &block)) << level;
    uint32_t blockSize = ReadLe32(block.data());
    ASSERT_EQ(blockSize, block.size() - 4) << level;
    uint32_t inflatedSize = 0;
    PackageError error = PackageError::None;
    uint8_t* inflated = InflatePackageBlock(block.data() + 4, blockSize, &inflatedSize, &error);
    ASSERT_NE(inflated, nullptr) << level << ": " << PackageErrorText(error);
    EXPECT_EQ(inflatedSize, package.size());
    EXPECT_EQ(std::vector<uint8_t>(inflated, inflated + inflatedSize), package) << level;
    std::free(inflated);
  }
}

TEST(DeflatePackageBlock, SameInputSameBytesAndNoLargerThanZlibNine) {
  std::vector<uint8_t> package = IconLikeBytes(300000);
  std::vector<uint8_t> first, second;
  ASSERT_TRUE(DeflatePackageBlock(package, kMaxDeflateLevel, &first));
  ASSERT_TRUE(DeflatePackageBlock(package, kMaxDeflateLevel, &second));
  uLongf zlibSize = compressBound(uLong(package.size()));
  std::vector<uint8_t> zlib(zlibSize);
  ASSERT_EQ(compress2(zlib.data(), &zlibSize, package.data(), uLong(package.size()), 9), Z_OK);
  EXPECT_EQ(first, second);
  EXPECT_LE(first.size() - 8, zlibSize);  // the stream, after B and U
}

TEST(DeflatePackageBlock, RefusesLevelsOutsideTheRange) {
  std::vector<uint8_t> block;
  EXPECT_FALSE(DeflatePackageBlock({1, 2, 3}, -1, &block));
  EXPECT_FALSE(DeflatePackageBlock({1, 2, 3}, 13, &block));
}

// Pieces are joined into one stream whatever their last block's bit position: sizes at and around
// a piece's end, many pieces, data that does not compress (stored blocks) and data that is almost
// nothing (a few bits per piece); each read back by zlib, and the same bytes on any number of
// threads. A package of one piece is one libdeflate stream, as it always was.
TEST(DeflatePackageBlock, PiecesJoinIntoOneStreamTheSameOnAnyNumberOfThreads) {
  constexpr size_t kPiece = kDeflatePieceSize;
  struct {
    size_t size;
    Shape shape;
    int level;
  } cases[] = {
      {0, Shape::Zeros, 12},
      {1, Shape::Random, 12},
      {kPiece - 1, Shape::IconLike, 6},
      {kPiece, Shape::Random, 1},
      {kPiece + 1, Shape::IconLike, 12},
      {kPiece + 1, Shape::Random, 0},
      {2 * kPiece + 7, Shape::Zeros, 12},
      {3 * kPiece + 12345, Shape::IconLike, 6},
      {3 * kPiece - 1, Shape::Random, 6},
      {4 * kPiece, Shape::Zeros, 0},
      {5 * kPiece + 3, Shape::IconLike, 1},
      {2 * kPiece + 100, Shape::Random, 12},
  };
  std::thread::id caller = std::this_thread::get_id();
  for (const auto& row : cases) {
    std::vector<uint8_t> package = BytesOf(row.shape, row.size);
    size_t pieces = row.size <= kPiece ? 1 : (row.size + kPiece - 1) / kPiece;
    std::string name = std::to_string(row.size) + " bytes of shape " + std::to_string(int(row.shape)) + " at level " +
                       std::to_string(row.level);
    std::vector<uint8_t> serial;
    ASSERT_TRUE(DeflatePackageBlock(package, row.level, &serial)) << name;
    EXPECT_TRUE(InflatesTo(serial, package)) << name;
    std::vector<uint8_t> single = OneLibdeflateStream(package, row.level);
    ASSERT_GE(serial.size(), kBlockHeaderSize + 2) << name;
    EXPECT_EQ(serial[kBlockHeaderSize], single[0]) << name;  // the header libdeflate writes at that level
    EXPECT_EQ(serial[kBlockHeaderSize + 1], single[1]) << name;
    if (pieces == 1) {
      EXPECT_EQ(std::vector<uint8_t>(serial.begin() + kBlockHeaderSize, serial.end()), single) << name;
    }
    for (unsigned jobs : {2u, 3u, 8u}) {
      std::vector<uint8_t> block;
      size_t lastDone = 0, calls = 0;
      bool onCaller = true, totalRight = true;
      ASSERT_TRUE(DeflatePackageBlock(package, row.level, &block, jobs, [&](size_t done, size_t total) {
        onCaller = onCaller && std::this_thread::get_id() == caller;
        totalRight = totalRight && total == pieces && (calls == 0 ? done == 0 : done > lastDone) && done <= total;
        lastDone = done;
        ++calls;
      })) << name << " on " << jobs;
      EXPECT_EQ(block, serial) << name << " on " << jobs << " threads";
      EXPECT_TRUE(onCaller && totalRight) << name;
      EXPECT_EQ(lastDone, pieces) << name;
      EXPECT_GE(calls, 2u) << name;
    }
  }
}

// Starting each piece without the history of the one before costs little on data like a
// library's: the joined stream stays within 0.5 % of one stream of the whole.
TEST(DeflatePackageBlock, PiecesCostLittleAgainstOneStream) {
  std::vector<uint8_t> package = IconLikeBytes(6 * kDeflatePieceSize + 4321);
  std::vector<uint8_t> block;
  ASSERT_TRUE(DeflatePackageBlock(package, 6, &block, 2));
  size_t joined = block.size() - kBlockHeaderSize, single = OneLibdeflateStream(package, 6).size();
  EXPECT_LE(double(joined), double(single) * 1.005) << joined << " against " << single;
}
