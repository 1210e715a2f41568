// A program image in: its resources read, the installer's version details and icon put in, the
// image rewritten and read again. What the writer leaves must be an image whose package block
// would start right after it and whose resources read back as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/stub_resources.h"
#include "package/block_locator.h"
#include "pe/icon_group.h"
#include "pe/pe_image.h"
#include "pe/resource_writer.h"

namespace {
// A one-image ICO: a 1x1 32-bit BMP block (header, one pixel, one mask row).
std::vector<uint8_t> OnePixelIco() {
  std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 32, 0, 48, 0, 0, 0, 22, 0, 0, 0,
                              40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0};
  ico.resize(22 + 48, 0);
  return ico;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size), image;
  std::vector<PeResource> before, after;
  std::string error;
  if (!ReadImageResources(file, &before, &error)) return 0;
  VersionDetails details{"Title", "Author", "Title Setup", "https://example.org", "Setup.exe", "1.2", {1, 2, 0, 0}};
  static const std::vector<uint8_t> kIco = OnePixelIco();
  if (!WriteInstallerResources(file, details, kIco, &image, &error)) return 0;
  if (!ReadImageResources(image, &after, &error)) std::abort();  // the writer's own output must read
  MemoryByteSource memory{image.data(), image.size()};
  uint64_t end = 0;
  if (FindPackageBlockOffset(MakeMemoryByteSource(&memory), &end) != PackageError::None || end != image.size())
    std::abort();  // the package block would not follow the image
  std::vector<uint8_t> ico;
  if (!ExtractFirstIconGroup(after, &ico) || ico != kIco) std::abort();  // the group is the ICO again
  size_t versions = 0;
  for (const PeResource& resource : after) versions += resource.type.name.empty() && resource.type.id == kResourceVersion;
  if (versions != 1) std::abort();
  return 0;
}
