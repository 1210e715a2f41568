#include <windows.h>
#include <commctrl.h>

#include "app/installer_state.h"
#include "app/startup.h"
#include "language/localized_strings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  InitCommonControls();
  SelectLanguage();
  if (!RunStartup(instance)) return 0;
  ReleaseInstallerState();
  return 0;
}
