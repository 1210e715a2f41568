#pragma once
#include <cstdint>

#include "package/byte_source.h"
#include "package/package_reader.h"

// The tool's package load: the same checks and the same result as LoadPackageFrom (the
// installer's own load), but the compressed block is read in pieces of `pieceBytes` and inflated
// piece by piece with zlib's streaming inflate straight into the package buffer, so that the
// block is never held whole: a load needs little more memory than the inflated package. The
// package buffer is asked for in huge pages where the system offers them, which spares the page
// faults of a large fresh buffer. Release the result with ReleaseLoadedPackage.
constexpr uint32_t kDefaultReadPiece = 256 * 1024;
PackageError LoadPackageStreamed(const ByteSource& file, LoadedPackage* out, uint32_t pieceBytes = kDefaultReadPiece);
