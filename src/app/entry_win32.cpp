#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "app/controller_class.h"
#include "app/installer_state.h"
#include "app/startup.h"
#include "language/localized_strings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  InitCommonControls();
  g_installer.languageCode = SelectLanguage();
  std::strcpy(g_controllerClassName, kControllerClassName);
  LoadStringA(instance, StringIdForLanguage(kStringWindowName, g_installer.languageCode), g_controllerWindowName,
              kClassBufferBytes);
  if (!RunStartup(instance)) return 0;
  if (!CreateControllerWindow(instance, showCommand)) return 0;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return int(message.wParam);
}
