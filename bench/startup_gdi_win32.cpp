// The installer's start-up through its Win32 layer, timed in-process: the large library's
// installer file (written by write_bench_installer) read with ReadFile, inflated, filtered and
// parsed, and the
// pictures of the welcome page's first screen rendered by GDI (GdiPreviewRenderer), as the
// installer does before its first page is drawn; against zlib's uncompress of the same block
// alone. Prints one line per measure, the best and the median of the runs in milliseconds, and
// the bitmaps made.
// Usage: startup_gdi_win32.exe INSTALLER-PATH [RUNS]
#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_library.h"
#include "library/render_icon_image_win32.h"
#include "package/block_locator.h"
#include "package/file_source_win32.h"
#include "win32_timing.h"

namespace {
// The benchmark's file names are ASCII.
std::wstring Widened(const char* path) { return std::wstring(path, path + std::strlen(path)); }

bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
  ByteSource source;
  if (!OpenFileByteSource(Widened(path).c_str(), &source)) return false;
  bool ok = source.size <= UINT32_MAX;
  if (ok) {
    bytes->resize(size_t(source.size));
    ok = source.readAt(source.context, 0, bytes->data(), uint32_t(source.size)) == source.size;
  }
  CloseFileByteSource(&source);
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_gdi_win32 INSTALLER-PATH [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  std::vector<uint8_t> installer;
  if (!ReadWholeFile(argv[1], &installer)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  MemoryByteSource memory{installer.data(), installer.size()};
  uint64_t blockOffset = 0;
  FindPackageBlockOffset(MakeMemoryByteSource(&memory), &blockOffset);
  const uint8_t* block = installer.data() + blockOffset;
  const uint32_t streamSize = ReadLe32(block) - 4, inflated = ReadLe32(block + 4);

  std::vector<double> floor, startup;
  bench::StartupCount count{};
  const PreviewRenderer renderer = kGdiPreviewRenderer;
  for (int run = 0; run < runs; ++run) {
    LARGE_INTEGER start = bench::Now();
    auto* out = static_cast<uint8_t*>(std::malloc(inflated));
    uLongf produced = inflated;
    int status = uncompress(out, &produced, block + 8, streamSize);
    floor.push_back(bench::Milliseconds(start, bench::Now()));
    std::free(out);
    if (status != Z_OK) return 1;

    start = bench::Now();
    ByteSource source;
    if (!OpenFileByteSource(Widened(argv[1]).c_str(), &source)) return 1;
    static LibraryScan scan;
    bool loaded = bench::RunStartup(source, renderer, &scan, &count);
    startup.push_back(bench::Milliseconds(start, bench::Now()));
    bench::ReleaseStartup(renderer, &scan);
    CloseFileByteSource(&source);
    if (!loaded) return 1;
  }
  char made[96];
  std::snprintf(made, sizeof made, " (%u entries, %u images, %u bitmaps)", count.entries, count.images, count.previews);
  bench::ReportRuns("startup-gdi", startup, made);
  bench::ReportRuns("uncompress", floor);
  return 0;
}
