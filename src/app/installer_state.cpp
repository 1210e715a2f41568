/*
 * Holds the single program-wide InstallerState and releases what it owns: its three fonts, the
 * package texts, the library scan and the page texts.
 */
#include "app/installer_state.h"

#include <cstdlib>

#include "app/package_scan_win32.h"

InstallerState g_installer{};

void ReleaseInstallerState() {
  HFONT* fonts[] = {&g_installer.smallFont, &g_installer.headingFont, &g_installer.titleFont};
  for (HFONT* font : fonts) {
    // Nulled after deletion so a second release call skips it.
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
  for (wchar_t* PackageTextSet<wchar_t*>::*field : kPackageFieldMembers<wchar_t*>) {
    std::free(g_installer.texts.*field);
    g_installer.texts.*field = nullptr;
  }
  ClosePackageScan();
  ReleasePageTexts(&g_installer.pageTexts);
}
