// Start-up against the floor of a start-up that inflates everything first: inflating the head of
// the package of a large library, filtering its texts, reading the first screen's entries and
// compositing their pictures (what the installer does before its first page is drawn), and the
// zlib uncompress of the whole block alone. Likewise compositing every image of that library against copying the same
// number of pixel bytes. The lines compare CPU time.
//
// The installer starts as a fresh process, so every byte it writes is first touched there, and
// the first touch of a page costs as much as inflating into it on some machines. So that each
// iteration pays that as the installer does, and both sides alike, the allocator gives every block
// of 128 KiB or more its own fresh pages and returns freed memory to the system at once: left to
// itself it would keep whatever one benchmark freed for the next one, favouring whichever runs
// second.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_library.h"
#include "library/icon_block.h"
#include "library/memory_preview.h"
#include "package/block_locator.h"

namespace {
constexpr WindowColour kWindow{0xF0, 0xF0, 0xF0};
constexpr int kFreshPagesFrom = 128 * 1024;

const bool g_freshMemory = [] {
  mallopt(M_MMAP_THRESHOLD, kFreshPagesFrom);  // fixed: glibc no longer raises it as blocks are freed
  mallopt(M_TRIM_THRESHOLD, kFreshPagesFrom);
  return true;
}();

// Between iterations, outside the timed part: freed memory goes back to the system.
void ReturnFreedMemory() { malloc_trim(0); }

struct Library {
  std::vector<uint8_t> package;
  std::vector<uint8_t> installer;
  uint64_t blockOffset;
};

const Library& TheLibrary() {
  static const Library* library = [] {
    auto* made = new Library{bench::BenchPackage(), {}, 0};
    made->installer = bench::BenchInstaller(made->package);
    MemoryByteSource memory{made->installer.data(), made->installer.size()};
    FindPackageBlockOffset(MakeMemoryByteSource(&memory), &made->blockOffset);
    return made;
  }();
  return *library;
}

void Startup(benchmark::State& state) {
  const Library& library = TheLibrary();
  MemoryByteSource memory{library.installer.data(), library.installer.size()};
  const ByteSource file = MakeMemoryByteSource(&memory);
  const PreviewRenderer renderer = MemoryPreviewRenderer(&kWindow);
  bench::StartupCount count{};
  for (auto _ : state) {
    LibraryScan scan;
    if (!bench::RunStartup(file, renderer, &scan, &count)) state.SkipWithError("the package does not load");
    state.PauseTiming();
    bench::ReleaseStartup(renderer, &scan);
    ReturnFreedMemory();
    state.ResumeTiming();
  }
  state.counters["entries"] = count.entries;
  state.counters["images"] = count.images;
  state.counters["previews"] = count.previews;
}

void StartupFloor(benchmark::State& state) {
  const Library& library = TheLibrary();
  const uint8_t* block = library.installer.data() + library.blockOffset;
  const uint32_t streamSize = ReadLe32(block) - 4, inflated = ReadLe32(block + 4);
  for (auto _ : state) {
    auto* out = static_cast<uint8_t*>(std::malloc(inflated));
    uLongf produced = inflated;
    if (uncompress(out, &produced, block + 8, streamSize) != Z_OK) state.SkipWithError("zlib refuses the block");
    benchmark::DoNotOptimize(out);
    state.PauseTiming();
    std::free(out);
    ReturnFreedMemory();
    state.ResumeTiming();
  }
  state.counters["bytes"] = inflated;
}

// Every drawable image block of the library, found the way the library model finds them.
struct Images {
  std::vector<const uint8_t*> blocks;
  std::vector<uint32_t> blockSizes;
  std::vector<std::vector<uint8_t>> pixels;  // one output buffer per image
  std::vector<std::vector<uint8_t>> sources;  // as many bytes, for the copy
};

void Collect(Images* images, const IconImage& image) {
  IconBlockLayout layout{};
  MeasureIconBlock(image.block, &layout);
  images->blocks.push_back(image.block);
  images->blockSizes.push_back(image.blockSize);
  images->pixels.emplace_back(CompositePixelBytes(layout));
  images->sources.emplace_back(CompositePixelBytes(layout), uint8_t(7));
}

// The library model run over entries that point into the package (which lives as long as the
// program), noting every drawable image block it finds.
const Images& TheImages() {
  static const Images* images = [] {
    auto* found = new Images;
    const std::vector<uint8_t>& package = TheLibrary().package;
    const uint32_t listOffset = ReadLe32(package.data());
    LibraryListCursor cursor{};
    BeginLibraryList(package.data() + 8 + listOffset, uint32_t(package.size() - 8 - listOffset), &cursor);
    PackageEntryView view{};
    while (NextLibraryEntry(&cursor, &view) == EntryRead::Entry) {
      LibraryEntry entry{};
      entry.data = view.data;
      entry.dataSize = view.dataSize;
      entry.isIcns = view.isIcns;
      ParseIconDirectory(&entry);
      for (IconImage* image = entry.images; image;) {
        IconImage* next = image->next;
        if (image->readable) Collect(found, *image);
        std::free(image);
        image = next;
      }
    }
    return found;
  }();
  return *images;
}

void Compositing(benchmark::State& state) {
  Images& images = const_cast<Images&>(TheImages());
  for (auto _ : state)
    for (size_t i = 0; i < images.blocks.size(); ++i)
      CompositeIconPixels(images.blocks[i], images.blockSizes[i], kWindow, images.pixels[i].data(),
                          images.pixels[i].size());
  benchmark::ClobberMemory();
  state.counters["images"] = double(images.blocks.size());
}

void CompositingFloor(benchmark::State& state) {
  Images& images = const_cast<Images&>(TheImages());
  for (auto _ : state) {
    for (size_t i = 0; i < images.blocks.size(); ++i)
      std::memcpy(images.pixels[i].data(), images.sources[i].data(), images.pixels[i].size());
    benchmark::ClobberMemory();
  }
}
}  // namespace

BENCHMARK(Startup)->Name("startup/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupFloor)->Name("startup/floor")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Compositing)->Name("compositing/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompositingFloor)->Name("compositing/floor")->Unit(benchmark::kMillisecond)->UseRealTime();
