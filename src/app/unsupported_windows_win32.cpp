#include "app/unsupported_windows.h"

#include <windows.h>

#include <cstdint>

#include "language/localized_strings.h"

namespace {
constexpr uint32_t kStringsPerBlock = 16;
constexpr int kAnsiTextBytes = 3 * kLocalizedStringCharacters;

// A string table block is 16 strings, each a 16-bit length and that many UTF-16 units. LoadStringW
// does this walk, but Windows 95, 98 and Me do not have it.
bool FindTableString(uint32_t id, const WCHAR** text, int* length) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id / kStringsPerBlock + 1), MAKEINTRESOURCEA(6));  // RT_STRING
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const WCHAR* block = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
  if (!block) return false;
  DWORD units = SizeofResource(module, found) / sizeof(WCHAR);
  DWORD at = 0;
  for (uint32_t index = 0; index < id % kStringsPerBlock; ++index) {
    if (at >= units) return false;
    at += 1 + block[at];
  }
  if (at >= units || block[at] == 0 || block[at] > units - at - 1) return false;
  *text = block + at + 1;
  *length = block[at];
  return true;
}

// The string in the system's code page, NUL-terminated; false when the table lacks it or the code
// page cannot spell all of it.
bool LoadAnsiString(uint32_t id, char* out, int outSize) {
  const WCHAR* text = nullptr;
  int length = 0;
  if (!FindTableString(id, &text, &length)) return false;
  BOOL usedDefault = FALSE;
  int written = WideCharToMultiByte(CP_ACP, 0, text, length, out, outSize - 1, nullptr, &usedDefault);
  if (written <= 0 || usedDefault) return false;
  out[written] = 0;
  return true;
}

void LoadAnsiLocalizedString(uint32_t englishId, LanguageCode language, char* out, int outSize) {
  if (LoadAnsiString(StringIdForLanguage(englishId, language), out, outSize)) return;
  if (!LoadAnsiString(englishId, out, outSize)) out[0] = 0;
}
}  // namespace

void ShowUnsupportedWindows(LanguageCode language) {
  char caption[kAnsiTextBytes], text[kAnsiTextBytes];
  LoadAnsiLocalizedString(kStringWindowName, language, caption, sizeof caption);
  LoadAnsiLocalizedString(kStringOldWindows, language, text, sizeof text);
  MessageBoxA(nullptr, text, caption, MB_ICONSTOP);
}
