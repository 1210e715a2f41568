/*
 * Chooses the interface language from the user's default LANGID. Loads strings from the running
 * module's table into one static buffer that each call overwrites.
 */
#include "language/localized_strings.h"

#include <windows.h>

namespace {
wchar_t g_stringBuffer[kLocalizedStringCharacters];
}  // namespace

LanguageCode SelectLanguage() { return LanguageForLangId(GetUserDefaultLangID()); }

const wchar_t* LoadLocalizedString(uint32_t englishId, LanguageCode language) {
  // Cleared first, so a string the table lacks comes back empty.
  g_stringBuffer[0] = 0;
  LoadStringW(GetModuleHandleW(nullptr), StringIdForLanguage(englishId, language), g_stringBuffer,
              kLocalizedStringCharacters);
  return g_stringBuffer;
}
