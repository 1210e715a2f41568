#include "language/localized_strings.h"

#include <windows.h>

#include "app/installer_state.h"

namespace {
char g_stringBuffer[kLocalizedStringBytes];
char g_templateNameBuffer[kTemplateNameBytes];
}  // namespace

void SelectLanguage() { g_installer.languageCode = LanguageForLangId(GetUserDefaultLangID()); }

uint32_t StringIdForLanguage(uint32_t englishId) {
  return StringIdForLanguage(englishId, g_installer.languageCode);
}

const char* LoadLocalizedString(uint32_t englishId) {
  g_stringBuffer[0] = 0;
  LoadStringA(GetModuleHandleA(nullptr), StringIdForLanguage(englishId), g_stringBuffer, sizeof g_stringBuffer);
  return g_stringBuffer;
}

const char* LocalizedTemplateName(const char* name) {
  FormatTemplateName(name, g_installer.languageCode, g_templateNameBuffer, sizeof g_templateNameBuffer);
  return g_templateNameBuffer;
}
