#include "app/installer_state.h"

#include <cstdlib>

#include "library/library_model.h"
#include "library/render_icon_image_win32.h"

InstallerState g_installer{};

void ReleaseInstallerState() {
  HFONT* fonts[] = {&g_installer.smallFont, &g_installer.headingFont, &g_installer.titleFont};
  for (HFONT* font : fonts) {
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
  for (wchar_t* PackageTextSet<wchar_t*>::*field : kPackageFieldMembers<wchar_t*>) {
    std::free(g_installer.texts.*field);
    g_installer.texts.*field = nullptr;
  }
  // The entries' data lie in the package buffer, but releasing them reads none of it.
  std::free(g_installer.packageBuffer);
  g_installer.packageBuffer = nullptr;
  g_installer.packageSize = 0;
  ReleaseLibraryList(g_installer.entries, kGdiPreviewRenderer);
  g_installer.entries = nullptr;
  ReleasePageTexts(&g_installer.pageTexts);
}
