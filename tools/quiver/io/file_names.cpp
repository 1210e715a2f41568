/*
 * Splits '/'-separated paths at the last slash into folder and file name, and classifies a path by
 * the first row of kExtensionKinds whose extension it ends in.
 */
#include "io/file_names.h"

#include <cstring>

#include "language/ascii_case.h"

namespace {
size_t NameStart(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}
}  // namespace

bool HasExtension(const std::string& path, const char* extension) {
  size_t length = std::strlen(extension);
  // The name must be longer than the extension, so neither ".png" nor "icons/.png" counts as
  // having one.
  if (path.size() <= length || path[path.size() - length - 1] == '/') return false;
  for (size_t i = 0; i < length; ++i)
    if (AsciiLower(path[path.size() - length + i]) != AsciiLower(extension[i])) return false;
  return true;
}

FileKind FileKindOf(const std::string& path) {
  for (const ExtensionKind& row : kExtensionKinds)
    if (HasExtension(path, row.extension)) return row.kind;
  return FileKind::Other;
}

std::string FileNameOf(const std::string& path) { return path.substr(NameStart(path)); }

std::string FolderOf(const std::string& path) {
  size_t start = NameStart(path);
  // "a.png" has no slash and gives "."; "/a.png" gives "", because the slash is at index 0.
  return start == 0 ? "." : path.substr(0, start - 1);
}

std::string FolderPrefixOf(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string WithoutExtension(const std::string& path) {
  size_t dot = path.find_last_of('.');
  // A dot inside a folder name is ignored: "v1.2/icon" is returned whole.
  return dot == std::string::npos || dot < NameStart(path) ? path : path.substr(0, dot);
}
