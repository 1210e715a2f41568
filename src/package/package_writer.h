#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/package_error.h"
#include "package/package_fields.h"

// What an author puts into an installer. Texts are 8-bit in the target code page, without NUL.
struct PackageEntrySource {
  std::string name;  // base name without extension, at most 259 bytes
  int32_t formatCount;
  std::vector<uint8_t> data;  // a plain ICO file, or an icns wrapper
};

struct PackageSource {
  PackageTextSet<std::string> texts;
  uint32_t totalSize;
  uint32_t codePage;  // recorded after the title for the tools; 0 leaves those words zero
  std::vector<PackageEntrySource> entries;
};

// The inflated package, laid out as the reader expects, the list right after the agreement text.
std::vector<uint8_t> BuildPackage(const PackageSource& source);

// An icns wrapper: "icns", the preview ICO's length, the preview, then the Apple icon file.
std::vector<uint8_t> WrapIcns(const std::vector<uint8_t>& previewIco, const std::vector<uint8_t>& icns);

// The installer: the stub's program image (any overlay it carried is dropped, a certificate
// entry cleared) followed by the block.
PackageError JoinInstaller(const std::vector<uint8_t>& stub, const std::vector<uint8_t>& block,
                           std::vector<uint8_t>* installer);
