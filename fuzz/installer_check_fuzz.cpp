// A whole installer file in: quiver verify's check, which reads every part the installer reads and
// also decodes the wrapped Apple icon files (libicns, libpng) and every ICO image.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "inspect/installer_check.h"
#include "package_mutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  InstallerCheck check{};
  bool sound = CheckInstaller(file, &check);
  if (sound == !HasProblems(check)) return 0;
  std::abort();  // a verdict without its reason, or a reason without the verdict
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return MutateInstallerFile(data, size, maxSize, seed);
}
