/*
 * The wizard's hidden controller window. Each page command posted to it opens one modal page built
 * from an in-memory template. The page's result goes through CommandAfterPage, which picks the
 * next command to post. Posting, rather than calling, lets each page start from the message loop
 * instead of inside the page before it. Exit, or a failed package scan checked around every page,
 * destroys the window, which releases the shared state and ends the message loop.
 */
#include "wizard/controller_window_win32.h"

#include "app/installer_state.h"
#include "app/package_scan_win32.h"
#include "app/startup.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/dialog_template_builder.h"
#include "wizard/page_layout_choice.h"
#include "wizard/pages_win32.h"
#include "wizard/wizard_transitions.h"

namespace {
// Moved here with zero size, the window stays off screen; it exists only to own the pages and
// receive commands.
constexpr int kOutOfSight = -1000;

// The procedure of each page; its layout comes from kPageLayoutChoices.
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

bool HasText(const wchar_t* text) { return text && text[0]; }

void PostCommand(HWND window, uint32_t command) { PostMessageW(window, WM_COMMAND, command, 0); }

LRESULT OnCreate(HWND window, WPARAM wParam, LPARAM lParam) {
  MoveWindow(window, kOutOfSight, kOutOfSight, 0, 0, FALSE);
  // The first page is posted rather than run here, so it opens only after creation has finished,
  // once the message loop dispatches it.
  PostCommand(window, kCommandStart);
  return DefWindowProcW(window, WM_CREATE, wParam, lParam);
}

LRESULT OnPaint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  return 0;
}

// A package found damaged behind the first page ends the program as at start-up: nothing of it
// was installed, since Install waits for the check.
bool EndedOnDamage(HWND window) {
  if (PackageScanStatus() != ScanStatus::Failed) return false;
  ShowWindow(window, SW_HIDE);  // the box is then the program's only window, as at start-up
  ShowStartupError();
  DestroyWindow(window);
  return true;
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  uint32_t command = LOWORD(wParam);
  if (command == kCommandExit) {
    DestroyWindow(window);
    return 0;
  }
  // No next command is posted after the About box; it just returns to whatever page or state came
  // before.
  if (command == kCommandAbout) {
    RunPage(window, command);
    return 0;
  }
  if (!IsPageCommand(command)) return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
  // The scan may fail while a page is open, so it is checked both before the page opens and after
  // it closes.
  if (EndedOnDamage(window)) return 0;
  INT_PTR result = RunPage(window, command);
  if (EndedOnDamage(window)) return 0;
  // HasText treats null and empty texts alike, so CommandAfterPage sees both as absent when it
  // picks the page that follows.
  PostCommand(window, CommandAfterPage(command, int32_t(result), HasText(g_installer.texts.informationText),
                                       HasText(g_installer.texts.agreementText)));
  return 0;
}

LRESULT OnDestroy() {
  ReleasePageChrome();
  ReleaseInstallerState();
  PostQuitMessage(0);
  return 0;
}
}  // namespace

INT_PTR RunPage(HWND owner, uint32_t command) {
  PageLayoutId layout;
  // A command with no entry in kPageLayoutChoices opens nothing and gives -1.
  if (!PageLayoutFor(command, &layout)) return -1;
  for (const PageProcedure& page : kPages) {
    if (page.command != command) continue;
    // The template is read while the dialog is created; the page lives inside this call.
    alignas(4) uint8_t dialog[kPageTemplateBytes];
    if (!BuildPageTemplate(layout, g_installer.pageTexts, g_installer.dialogFont, dialog, sizeof dialog))
      return -1;
    // Gives the value the page passed to EndDialog, or -1 when the dialog could not be created.
    return DialogBoxIndirectParamW(g_installer.instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialog), owner,
                                   page.procedure, 0);
  }
  return -1;
}

LRESULT CALLBACK ControllerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(window, wParam, lParam);
    case WM_PAINT: return OnPaint(window);
    case WM_COMMAND: return OnCommand(window, wParam, lParam);
    case WM_DESTROY: return OnDestroy();
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}
