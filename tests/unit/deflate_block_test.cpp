#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>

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
