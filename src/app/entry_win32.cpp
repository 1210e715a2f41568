/*
 * Refuses unsupported Windows versions, picks the language, fills the controller window's class
 * and window names, then runs start-up. It creates the window only if start-up succeeds, and pumps
 * messages until WM_QUIT.
 */
#include <windows.h>
#include <commctrl.h>

#include "app/controller_class.h"
#include "app/installer_state.h"
#include "app/startup.h"
#include "app/unsupported_windows.h"
#include "language/localized_strings.h"
#include "wizard/windows_floor.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  if (!IsSupportedWindows(GetVersion())) {
    ShowUnsupportedWindows(SelectLanguage());
    return 1;
  }
  InitCommonControls();
  g_installer.languageCode = SelectLanguage();
  lstrcpyW(g_controllerClassName, kControllerClassName);
  LoadStringW(instance, StringIdForLanguage(kStringWindowName, g_installer.languageCode), g_controllerWindowName,
              kClassBufferCharacters);
  if (!RunStartup(instance)) return 0;
  if (!CreateControllerWindow(instance, showCommand)) return 0;
  MSG message;
  // GetMessageW returns -1 on error, so the loop stops then too.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The exit code carried by WM_QUIT.
  return int(message.wParam);
}
