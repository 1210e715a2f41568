/*
 * Finds the installer stub's bytes by trying, in turn, an explicit path, QUIVER_STUB, the stub
 * built into the tool and finally files beside the running program. *origin names the choice.
 */
#include "authoring/stub_locator.h"

#include <unistd.h>

#include <cstdlib>

#include "authoring/embedded_stub.h"
#include "io/file_io.h"
#include "io/file_names.h"

namespace {
std::string StubBesideTool() {
  char self[4096];
  // readlink does not terminate its result, so one byte is held back for the zero written below. A
  // failed or empty read means no stub is looked for beside the tool.
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "";
  self[length] = 0;
  std::string dir = FolderOf(self);
  const char* candidates[] = {"/../win32/quiver-stub.exe", "/quiver-stub.exe", "/../share/quiver/quiver-stub.exe"};
  for (const char* candidate : candidates)
    if (access((dir + candidate).c_str(), R_OK) == 0) return dir + candidate;
  return "";
}
}  // namespace

bool LoadStub(const std::string& explicitPath, std::vector<uint8_t>* stub, std::string* origin, std::string* error) {
  std::string path = explicitPath;
  // An empty QUIVER_STUB counts as not set.
  if (path.empty())
    if (const char* fromEnvironment = std::getenv("QUIVER_STUB")) path = fromEnvironment;
  if (path.empty()) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (EmbeddedStub(&data, &size)) {
      stub->assign(data, data + size);
      *origin = "the built-in installer stub";
      return true;
    }
    path = StubBesideTool();
  }
  if (path.empty()) {
    *error = "no installer stub: this quiver was built without one; give --stub STUB.exe";
    return false;
  }
  *origin = path;
  return ReadWholeFile(path, stub, error);
}
