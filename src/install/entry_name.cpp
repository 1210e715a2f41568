#include "install/entry_name.h"

#include <cstring>
#include <string_view>

namespace {
constexpr std::string_view kForbiddenCharacters = "<>:\"/|?*";
constexpr std::string_view kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

// substr() would drag the throwing machinery into the installer; this cannot throw.
std::string_view Prefix(std::string_view text, size_t length) {
  return std::string_view(text.data(), length < text.size() ? length : text.size());
}

bool IsForbiddenCharacter(unsigned char c) { return c < 0x20 || kForbiddenCharacters.find(char(c)) != std::string_view::npos; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Windows maps a device name to the device whatever extension follows and whatever blanks
// precede the extension: "nul.ico" and "COM1 .ico" are no files.
bool IsDeviceName(std::string_view component) {
  std::string_view stem = Prefix(component, component.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (std::string_view device : kDeviceNames) {
    if (stem.size() != device.size()) continue;
    bool same = true;
    for (size_t i = 0; i < stem.size() && same; ++i) same = Upper(stem[i]) == device[i];
    if (same) return true;
  }
  return false;
}

bool IsSafeComponent(std::string_view component, bool isLast) {
  if (component.empty() || component == "." || component == "..") return false;
  if (!isLast && (component.back() == '.' || component.back() == ' ')) return false;
  return !IsDeviceName(component);
}
}  // namespace

bool IsSafeEntryName(const char* name, size_t nameSize) {
  size_t length = strnlen(name, nameSize);
  if (length == nameSize) return false;
  std::string_view rest(name, length);
  if (rest.empty()) return true;
  for (char c : rest)
    if (IsForbiddenCharacter(static_cast<unsigned char>(c))) return false;
  for (;;) {
    size_t slash = rest.find('\\');
    bool isLast = slash == std::string_view::npos;
    if (!IsSafeComponent(Prefix(rest, slash), isLast)) return false;
    if (isLast) return true;
    rest.remove_prefix(slash + 1);
  }
}
