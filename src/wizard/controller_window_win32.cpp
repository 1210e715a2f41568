#include "wizard/controller_window_win32.h"

#include "app/installer_state.h"
#include "language/localized_strings.h"
#include "wizard/page_templates.h"
#include "wizard/pages_win32.h"
#include "wizard/wizard_transitions.h"

namespace {
constexpr int kOutOfSight = -1000;

// The procedure of each page; its template comes from kPageTemplates.
struct PageProcedure {
  uint32_t command;
  DLGPROC procedure;
};

constexpr PageProcedure kPages[] = {
    {kCommandStart, WelcomePageProc},        {kCommandInformation, InformationPageProc},
    {kCommandAgreement, AgreementPageProc},  {kCommandChooseFolder, FolderPageProc},
    {kCommandCopyProgress, CopyPageProc},    {kCommandInstallDone, CompletionPageProc},
    {kCommandInstallError, ErrorPageProc},   {kCommandAbout, AboutBoxProc},
};

bool HasText(const char* text) { return text && text[0]; }

void PostCommand(HWND window, uint32_t command) { PostMessageA(window, WM_COMMAND, command, 0); }

LRESULT OnCreate(HWND window, WPARAM wParam, LPARAM lParam) {
  MoveWindow(window, kOutOfSight, kOutOfSight, 0, 0, FALSE);
  PostCommand(window, kCommandStart);
  return DefWindowProcA(window, WM_CREATE, wParam, lParam);
}

LRESULT OnPaint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  return 0;
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  uint32_t command = LOWORD(wParam);
  if (command == kCommandExit) {
    DestroyWindow(window);
    return 0;
  }
  if (command == kCommandAbout) {
    RunPage(window, command);
    return 0;
  }
  if (!IsPageCommand(command)) return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
  INT_PTR result = RunPage(window, command);
  PostCommand(window, CommandAfterPage(command, int32_t(result), HasText(g_installer.texts.informationText),
                                       HasText(g_installer.texts.agreementText)));
  return 0;
}

LRESULT OnDestroy() {
  ReleaseInstallerState();
  PostQuitMessage(0);
  return 0;
}
}  // namespace

INT_PTR RunPage(HWND owner, uint32_t command) {
  const char* name = PageTemplateFor(command);
  if (!name) return -1;
  for (const PageProcedure& page : kPages) {
    if (page.command != command) continue;
    const char* localized = LocalizedTemplateName(name, g_installer.languageCode);
    return DialogBoxParamA(g_installer.instance, localized, owner, page.procedure, 0);
  }
  return -1;
}

LRESULT CALLBACK ControllerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(window, wParam, lParam);
    case WM_PAINT: return OnPaint(window);
    case WM_COMMAND: return OnCommand(window, wParam, lParam);
    case WM_DESTROY: return OnDestroy();
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}
