/*
 * Converts between native '/' paths and the installation engine's '\' spelling.
 */
#include "io/install_paths.h"

#include "io/fail.h"

#include <algorithm>

bool ToEnginePath(const std::string& folder, const std::string& currentFolder, std::string* enginePath,
                  std::string* error) {
  if (folder.empty()) return Fail(error, "empty destination folder");
  std::string absolute = folder[0] == '/' ? folder : currentFolder + "/" + folder;
  // A backslash already in the path would become a separator on the way back, so it is refused.
  if (absolute.find('\\') != std::string::npos) {
    return Fail(error, absolute + ": a backslash in a folder name cannot be installed to");
  }
  std::replace(absolute.begin(), absolute.end(), '/', '\\');
  *enginePath = absolute;
  return true;
}

std::string ToNativePath(const std::string& enginePath) {
  std::string native = enginePath;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}
