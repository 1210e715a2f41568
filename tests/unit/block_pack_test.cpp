#include "library/block_pack.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// An icon-like picture: BGRA pixels, a transparent margin round a disc of one colour with a
// shaded edge.
std::vector<uint8_t> IconPicture(int side) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      int dx = 2 * x - side, dy = 2 * y - side, d = dx * dx + dy * dy, r = side - 6;
      uint8_t alpha = d < (r - 2) * (r - 2) ? 255 : d < r * r ? uint8_t(128 + (x * 7 + y) % 64) : 0;
      uint8_t shade = alpha ? uint8_t(40 + (x + y) / 4) : 0;
      pixels.insert(pixels.end(), {shade, uint8_t(shade / 2), 200, alpha});
    }
  return pixels;
}

std::vector<uint8_t> Noise(size_t size) {
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& byte : bytes) byte = uint8_t(random());
  return bytes;
}
}  // namespace

// Every block comes back byte for byte, and what repeats (margins, runs, long lengths that need
// their extra bytes) packs small; what does not repeat does not fit in less than itself.
TEST(BlockPack, RoundTripsAndPacksWhatRepeats) {
  struct {
    const char* what;
    std::vector<uint8_t> block;
    bool packs;  // to less than half
  } cases[] = {
      {"one byte", Bytes("x"), false},
      {"a run", std::vector<uint8_t>(5000, 0), true},
      {"a long run after long literals", [] {
         std::vector<uint8_t> b = Noise(300);
         b.resize(70000, 9);
         return b;
       }(), true},
      {"matches further back than two bytes reach", [] {
         std::vector<uint8_t> b = Noise(40000);
         std::vector<uint8_t> again(b.begin(), b.end());
         b.insert(b.end(), again.begin(), again.end());
         return b;
       }(), false},
      {"a 48-pixel icon", IconPicture(48), true},
      {"a 256-pixel icon", IconPicture(256), true},
      {"noise", Noise(4096), false},
      {"text", Bytes("abcabcabcabcabcabcabcabcabcabcabcabcabcabc the end"), true},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> packed(c.block.size() + c.block.size() / 64 + 16);
    size_t size = PackBlock(c.block.data(), c.block.size(), packed.data(), packed.size());
    ASSERT_GT(size, 0u) << c.what;
    EXPECT_EQ(size < c.block.size() / 2, c.packs) << c.what << ": " << size << " of " << c.block.size();
    std::vector<uint8_t> back(c.block.size());
    ASSERT_TRUE(UnpackBlock(packed.data(), size, back.data(), back.size())) << c.what;
    EXPECT_EQ(back, c.block) << c.what;
    // Too little room to pack into is said, not overrun.
    EXPECT_EQ(PackBlock(c.block.data(), c.block.size(), packed.data(), size - 1), 0u) << c.what;
  }
}

// Damaged or cut input, or a size that is not the block's, is refused without reading or writing
// outside the buffers (the sanitizer build watches): every prefix, every byte changed, sizes off
// by one.
TEST(BlockPack, RefusesWhatDoesNotMakeTheBlock) {
  std::vector<uint8_t> block = IconPicture(24);
  std::vector<uint8_t> packed(block.size());
  size_t size = PackBlock(block.data(), block.size(), packed.data(), packed.size());
  ASSERT_GT(size, 0u);
  packed.resize(size);
  std::vector<uint8_t> out(block.size() + 1);
  for (size_t cut = 0; cut < size; ++cut) {
    std::vector<uint8_t> part(packed.begin(), packed.begin() + long(cut));
    EXPECT_FALSE(UnpackBlock(part.data(), part.size(), out.data(), block.size())) << "cut at " << cut;
  }
  EXPECT_FALSE(UnpackBlock(packed.data(), size, out.data(), block.size() - 1));
  EXPECT_FALSE(UnpackBlock(packed.data(), size, out.data(), block.size() + 1));
  // A changed byte may still make a block (a literal changed), never a step outside the buffers.
  for (size_t at = 0; at < size; ++at)
    for (uint8_t flip : {uint8_t(0x01), uint8_t(0xF0), uint8_t(0xFF)}) {
      std::vector<uint8_t> damaged = packed, exact(block.size());
      damaged[at] ^= flip;
      UnpackBlock(damaged.data(), damaged.size(), exact.data(), exact.size());
    }
  const uint8_t distanceBeforeStart[] = {0x10, 'a', 0x05, 0x00, 0x00};  // "a", then 4 bytes from 5 back
  EXPECT_FALSE(UnpackBlock(distanceBeforeStart, sizeof distanceBeforeStart, out.data(), 5));
  const uint8_t endlessLength[] = {0xF0, 255, 255, 255, 255};
  EXPECT_FALSE(UnpackBlock(endlessLength, sizeof endlessLength, out.data(), 100));
}
