// Writes the benchmark library as an installer file, for the benchmarks that time it inside
// Wine: the block is made here, natively, by the same compressor as quiver pack's.
// Usage: write_bench_installer PATH
#include <cstdio>

#include "bench_library.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_bench_installer PATH\n");
    return 2;
  }
  const std::vector<uint8_t> installer = bench::BenchInstaller(bench::BenchPackage());
  std::FILE* file = installer.empty() ? nullptr : std::fopen(argv[1], "wb");
  bool written = file && std::fwrite(installer.data(), 1, installer.size(), file) == installer.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "write_bench_installer: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
