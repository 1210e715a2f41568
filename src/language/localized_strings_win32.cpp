#include "language/localized_strings.h"

#include <windows.h>

namespace {
char g_stringBuffer[kLocalizedStringBytes];
char g_templateNameBuffer[kTemplateNameBytes];
}  // namespace

LanguageCode SelectLanguage() { return LanguageForLangId(GetUserDefaultLangID()); }

const char* LoadLocalizedString(uint32_t englishId, LanguageCode language) {
  g_stringBuffer[0] = 0;
  LoadStringA(GetModuleHandleA(nullptr), StringIdForLanguage(englishId, language), g_stringBuffer,
              sizeof g_stringBuffer);
  return g_stringBuffer;
}

const char* LocalizedTemplateName(const char* name, LanguageCode language) {
  FormatTemplateName(name, language, g_templateNameBuffer, sizeof g_templateNameBuffer);
  return g_templateNameBuffer;
}
