/*
 * Tests single name bytes against control characters and kForbiddenNameCharacters. Tests path
 * components against kDeviceNames, uppercasing ASCII letters only.
 */
#include "install/windows_names.h"

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
}  // namespace

bool IsForbiddenNameCharacter(unsigned char c) {
  if (c < 0x20) return true;
  for (const char* forbidden = kForbiddenNameCharacters; *forbidden; ++forbidden)
    if (c == static_cast<unsigned char>(*forbidden)) return true;
  return false;
}

bool IsDeviceName(const char* component, size_t length) {
  // The stem runs up to the first dot and loses its trailing blanks, so "COM1 .txt" compares as
  // "COM1".
  size_t stem = 0;
  while (stem < length && component[stem] != '.') ++stem;
  while (stem > 0 && component[stem - 1] == ' ') --stem;
  for (const char* device : kDeviceNames) {
    size_t i = 0;
    while (i < stem && device[i] && Upper(component[i]) == device[i]) ++i;
    // Both texts must end together, so "COM10" and "CO" match no device.
    if (i == stem && !device[i]) return true;
  }
  return false;
}
