/*
 * Maps each PackageError to a fixed sentence by indexing, with the enum value, a table whose rows
 * are in enum order.
 */
#include "package/package_error.h"

namespace {
constexpr const char* kPackageErrorTexts[] = {
    "no error",
    "the file cannot be read",
    "not a Windows executable (bad MZ or PE header)",
    "no package block after the program image",
    "the package block is cut short",
    "the package block is smaller than its header",
    "the stated inflated size is implausible for the block",
    "not enough memory for the package",
    "the compressed package is damaged (zlib stream, size or checksum)",
    "the package header is cut short",
    "a text field runs past the end of the package",
    "a text field does not end with NUL",
    "the library list lies outside the package",
};
// Only the count is checked: an enumerator added without a text fails the build, but rows listed
// out of order do not.
static_assert(sizeof(kPackageErrorTexts) / sizeof(kPackageErrorTexts[0]) ==
                  unsigned(PackageError::ListOutOfBounds) + 1,
              "one text per error");
}  // namespace

const char* PackageErrorText(PackageError error) {
  unsigned index = unsigned(error);
  // A value outside the table, such as one cast from a stray integer, gets the generic text
  // instead of a read past the end.
  return index < sizeof(kPackageErrorTexts) / sizeof(kPackageErrorTexts[0]) ? kPackageErrorTexts[index]
                                                                              : "unknown error";
}
