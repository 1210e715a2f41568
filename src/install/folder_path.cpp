/*
 * Checks and builds the destination folder. FolderPathFits counts UTF-16 units. CreateFolderPath
 * copies the path, drops one trailing backslash and checks the length, then walks the path: at
 * each backslash past position 2, and at the end, it looks up that prefix and creates it when
 * missing.
 */
#include "install/folder_path.h"

#include <cstring>

#include "language/utf8.h"

namespace {
constexpr size_t kShortestPath = 3;  // positions 0 to 2 are never tested
}  // namespace

bool FolderPathFits(const char* path) {
  size_t length = strnlen(path, kFolderPathBytes);
  if (length == kFolderPathBytes) return false;
  // "C:\Icons\" is measured as "C:\Icons".
  if (length && path[length - 1] == '\\') --length;
  return Utf16Units(path, length) <= kFolderPathUnits;
}

int CreateFolderPath(const FileSystem& fs, const char* path, InstallFailure* failure) {
  size_t length = strnlen(path, kFolderPathBytes);
  // A path under three characters is reported together with the path itself.
  if (length < kShortestPath) {
    NoteInstallFailure(failure, InstallFailureReason::FolderPathTooShort, 0, path);
    return 0;
  }
  if (length >= kFolderPathBytes) {
    NoteInstallFailure(failure, InstallFailureReason::PathTooLong, 0, nullptr);
    return 0;
  }
  char work[kFolderPathBytes];
  std::memcpy(work, path, length + 1);
  // Only one trailing backslash goes: a doubled one leaves the prefix ending in a backslash.
  if (work[length - 1] == '\\') work[--length] = 0;
  if (!FolderPathFits(work)) {
    NoteInstallFailure(failure, InstallFailureReason::PathTooLong, 0, nullptr);
    return 0;
  }

  char prefix[kFolderPathBytes];
  for (size_t i = 0;; ++i) {
    char c = work[i];
    // For "C:\A\B", the backslash at position 2 is skipped, then "C:\A" and "C:\A\B" are tested,
    // in that order.
    if ((c == '\\' || c == 0) && i >= kShortestPath) {
      prefix[i] = 0;
      LookupResult found = fs.lookUp(fs.context, prefix);
      if (found == LookupResult::File) {
        NoteInstallFailure(failure, InstallFailureReason::NotAFolder, 0, prefix);
        return 0;
      }
      // An existing folder passes. A creation failure records the file system's lastError and the
      // prefix.
      if (found == LookupResult::NotFound && !fs.createFolder(fs.context, prefix)) {
        NoteInstallFailure(failure, InstallFailureReason::FolderNotCreated, fs.lastError(fs.context), prefix);
        return 0;
      }
    }
    if (c == 0) return 1;
    prefix[i] = c;
  }
}
