/*
 * Picks the stub path: the explicit one, then QUIVER_STUB, then the first readable candidate
 * beside the running executable, else the bare file name.
 */
#include "stub_locator.h"

#include <unistd.h>

#include <cstdlib>

std::string FindStub(const std::string& explicitPath) {
  if (!explicitPath.empty()) return explicitPath;
  if (const char* fromEnvironment = std::getenv("QUIVER_STUB")) return fromEnvironment;
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = 0;
    std::string dir(self);
    // Cuts the executable's name and its slash, leaving the directory.
    dir.erase(dir.find_last_of('/'));
    const char* candidates[] = {"/../win32/quiver-stub.exe", "/quiver-stub.exe", "/../share/quiver/quiver-stub.exe"};
    for (const char* candidate : candidates)
      if (access((dir + candidate).c_str(), R_OK) == 0) return dir + candidate;
  }
  return "quiver-stub.exe";
}
