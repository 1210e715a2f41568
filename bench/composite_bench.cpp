// Compositing speed against a plain copy of the same bytes: the copy is the floor that any
// per-pixel pass over the image has to pay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "library/composite_icon_pixels.h"
#include "package/byte_order.h"

namespace {
constexpr WindowColour kWindow{0xF0, 0xE0, 0xD0};

uint32_t Stride(uint32_t bits, uint32_t width) { return 4 * ((bits * width + 31) / 32); }

// A square image of random bytes: alpha, indices and mask bits with no pattern, the worst case
// for every branch.
std::vector<uint8_t> RandomBlock(int32_t side, uint16_t bitCount) {
  uint32_t table = bitCount <= 8 ? 4u << bitCount : 0;
  uint32_t rows = (Stride(bitCount, side) + Stride(1, side)) * uint32_t(side);
  std::vector<uint8_t> block(40 + table + rows);
  std::mt19937 random(side * 131 + bitCount);
  for (uint8_t& byte : block) byte = uint8_t(random());
  WriteLe32(&block[0], 40);
  WriteLe32(&block[4], uint32_t(side));
  WriteLe32(&block[8], uint32_t(2 * side));
  block[12] = 1;
  block[13] = 0;
  block[14] = uint8_t(bitCount);
  block[15] = 0;
  return block;
}

// A 32-bit picture shaped like a real icon: a clear background, an opaque disc, a soft edge.
std::vector<uint8_t> DiscBlock(int32_t side) {
  std::vector<uint8_t> block = RandomBlock(side, 32);
  uint8_t* pixel = block.data() + 40;
  const double centre = side / 2.0, radius = side * 0.4;
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x, pixel += 4) {
      double cover = std::clamp(radius - std::hypot(x + 0.5 - centre, y + 0.5 - centre) + 0.5, 0.0, 1.0);
      pixel[3] = uint8_t(cover * 255);
    }
  return block;
}

std::vector<uint8_t> BlockFor(const benchmark::State& state) {
  int32_t side = int32_t(state.range(0)), bits = int32_t(state.range(1));
  return bits == 0 ? DiscBlock(side) : RandomBlock(side, uint16_t(bits));
}

void SetPixelRate(benchmark::State& state, int64_t pixels) {
  state.SetItemsProcessed(state.iterations() * pixels);
  state.SetBytesProcessed(state.iterations() * pixels * int64_t(kPreviewPixelBytes));
}

// bits 0 stands for the icon-shaped 32-bit picture.
void Composite(benchmark::State& state) {
  const int32_t side = int32_t(state.range(0));
  std::vector<uint8_t> block = BlockFor(state);
  std::vector<uint8_t> pixels(size_t(side) * side * kPreviewPixelBytes);
  for (auto _ : state) {
    CompositeIconPixels(block.data(), uint32_t(block.size()), kWindow, pixels.data(), pixels.size());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  SetPixelRate(state, int64_t(side) * side);
}

// Both passes timed side by side on the same 32-bit image: counters give each rate in megapixels
// per second and their ratio, copy time / composite time (1.0 would be copy speed).
void CompositeAgainstCopy(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int32_t side = int32_t(state.range(0));
  std::vector<uint8_t> block = BlockFor(state);
  const uint8_t* colour = block.data() + 40;
  std::vector<uint8_t> pixels(size_t(side) * side * kPreviewPixelBytes), copy(pixels.size());
  double compositeSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    CompositeIconPixels(block.data(), uint32_t(block.size()), kWindow, pixels.data(), pixels.size());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    auto middle = Clock::now();
    std::memcpy(copy.data(), colour, copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    auto end = Clock::now();
    compositeSeconds += std::chrono::duration<double>(middle - start).count();
    copySeconds += std::chrono::duration<double>(end - middle).count();
  }
  double megapixels = double(state.iterations()) * side * side / 1e6;
  state.counters["composite_MPps"] = megapixels / compositeSeconds;
  state.counters["copy_MPps"] = megapixels / copySeconds;
  state.counters["ratio"] = copySeconds / compositeSeconds;
}
}  // namespace

BENCHMARK(Composite)->ArgNames({"side", "bits"})->ArgsProduct({{48, 256}, {1, 4, 8, 24, 32, 0}});
BENCHMARK(CompositeAgainstCopy)->ArgNames({"side", "bits"})->ArgsProduct({{48, 256, 2048}, {32, 0}});
