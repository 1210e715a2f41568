#include "io/install_paths.h"

#include <algorithm>

bool ToEnginePath(const std::string& folder, const std::string& currentFolder, std::string* enginePath,
                  std::string* error) {
  if (folder.empty()) {
    *error = "empty destination folder";
    return false;
  }
  std::string absolute = folder[0] == '/' ? folder : currentFolder + "/" + folder;
  if (absolute.find('\\') != std::string::npos) {
    *error = absolute + ": a backslash in a folder name cannot be installed to";
    return false;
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
