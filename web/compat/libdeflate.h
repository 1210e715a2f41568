// The page has no libdeflate: the one function the core's reading takes from it, the Adler-32
// checksum, is zlib's there. Only the web build has this folder on its include path.
#pragma once
#include <cstddef>
#include <cstdint>

#include <zlib.h>

inline uint32_t libdeflate_adler32(uint32_t adler, const void* data, size_t size) {
  return uint32_t(adler32_z(adler, static_cast<const Bytef*>(data), size));
}
