#pragma once
#include <cstdint>

#include "package/byte_source.h"
#include "package/package_error.h"

// The package block starts where the executable's image ends: at the overlay, the largest
// PointerToRawData + SizeOfRawData of its sections. For the classic 74,240-byte program
// that is offset 74240, so installers of either layout are read alike.
constexpr uint32_t kClassicBlockOffset = 74240;

PackageError FindPackageBlockOffset(const ByteSource& file, uint64_t* offset);
