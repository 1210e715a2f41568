#include "app/interface_language.h"

#include "app/installer_state.h"

bool LoadInterfaceLanguage() {
  if (!LoadPageTexts(g_installer.languageCode, &g_installer.pageTexts) &&
      !LoadPageTexts(kEnglish, &g_installer.pageTexts))
    return false;
  const InterfaceLanguage& language = *g_installer.pageTexts.language;
  g_installer.dialogFont = DialogFont{language.fontPoints, language.fontFace};
  return true;
}
