// A fuzz target's entry point called on saved inputs, without libFuzzer: every file in the
// directories given (a directory that is not there holds none). A fault aborts, as under the
// fuzzer; no input at all is a failure too, since then nothing was checked.
// Usage: TARGET_fuzz DIRECTORY...
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The package targets' mutators are linked in but never called here.
extern "C" size_t LLVMFuzzerMutate(uint8_t*, size_t size, size_t) { return size; }

namespace {
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bytes->clear();
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  bool read = !std::ferror(file);
  std::fclose(file);
  return read;
}
}  // namespace

int main(int argc, char** argv) {
  unsigned long inputs = 0;
  std::vector<uint8_t> bytes;
  for (int i = 1; i < argc; ++i) {
    DIR* directory = opendir(argv[i]);
    if (!directory) continue;
    while (const dirent* item = readdir(directory)) {
      if (item->d_name[0] == '.') continue;  // also the seeds' version stamp
      std::string path = std::string(argv[i]) + "/" + item->d_name;
      if (!ReadWholeFile(path, &bytes)) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        closedir(directory);
        return 1;
      }
      static const uint8_t kNothing = 0;  // libFuzzer never passes a null pointer, even for no bytes
      LLVMFuzzerTestOneInput(bytes.empty() ? &kNothing : bytes.data(), bytes.size());
      ++inputs;
    }
    closedir(directory);
  }
  std::printf("replayed %lu inputs\n", inputs);
  return inputs ? 0 : 1;
}
