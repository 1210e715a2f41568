// A path and the items already in its folder in: MakeUniqueFileName (or FindFreeFileName with
// the path split at '|' into folder, base and extension) on an in-memory file system.
// Input: one flag byte (bit 0 folds letter case as Windows does, bit 1 calls FindFreeFileName),
// then lines: the path first, then one existing item per line, a folder when it starts with '/'.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "install/install_failure.h"
#include "install/memory_file_system.h"
#include "install/unique_file_name.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> SplitLines(const char* text, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == '\n')
      lines.emplace_back();
    else if (text[i] != 0)
      lines.back() += text[i];
  }
  return lines;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The result must be a free name in the folder the caller asked about: the folder as given, one
// separating backslash, then `stem` (the base; empty when the base comes from the path, which
// then holds no backslash past the folder, a leading one of a path without folder aside), then
// at most a counter group, then the extension.
void CheckFound(const FileSystem& fs, const std::string& folder, const std::string& stem, const std::string& extension,
                const char* result) {
  std::string name = result;
  std::string prefix = (folder.empty() || folder.back() == '\\' ? folder : folder + "\\") + stem;
  Check(!name.empty() && name.size() < kTargetPathBytes);
  Check(name.compare(0, prefix.size(), prefix) == 0);
  if (stem.empty()) Check(name.find('\\', prefix.empty() ? 1 : prefix.size()) == std::string::npos);
  if (!extension.empty()) Check(EndsWith(name, "." + extension));
  Check(!FileExists(fs, result));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> lines = SplitLines(reinterpret_cast<const char*>(data + 1), size - 1);
  MemoryFileSystem memory = MakeMemoryFileSystem((data[0] & 1) != 0);
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (lines[i][0] == '/')
      AddMemoryFolder(&memory, lines[i].substr(1));
    else
      AddMemoryFile(&memory, lines[i]);
  }
  const FileSystem fs = MemoryFileSystemInterface(&memory);
  const size_t itemsBefore = memory.items.size();

  char result[kTargetPathBytes];
  FreeName outcome;
  std::string folder, stem, extension;
  if (data[0] & 2) {
    std::string parts = lines[0];
    size_t first = parts.find('|'), second = first == std::string::npos ? first : parts.find('|', first + 1);
    folder = parts.substr(0, first);
    std::string base = first == std::string::npos ? "" : parts.substr(first + 1, second - first - 1);
    stem = base.empty() ? "Untitled" : base;
    extension = second == std::string::npos ? "" : parts.substr(second + 1);
    std::memset(result, 'x', sizeof result);
    outcome = FindFreeFileName(fs, result, sizeof result, folder.c_str(), base.c_str(), extension.c_str());
  } else {
    const std::string& path = lines[0];
    if (path.size() >= sizeof result) return 0;
    std::memcpy(result, path.c_str(), path.size() + 1);
    outcome = MakeUniqueFileName(fs, result, sizeof result);
    size_t slash = path.size() > 1 ? path.find_last_of('\\') : std::string::npos;
    if (slash == 0) slash = std::string::npos;
    folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = fileName.size() > 1 ? fileName.find_last_of('.') : std::string::npos;
    extension = dot == std::string::npos || dot == 0 ? "" : fileName.substr(dot + 1);
  }
  if (outcome == FreeName::Found)
    CheckFound(fs, folder, stem, extension, result);
  else
    Check(result[0] == 0);
  // Finding a name creates nothing.
  Check(memory.items.size() == itemsBefore);
  return 0;
}
