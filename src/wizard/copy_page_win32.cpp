// The copy page: runs the installation as soon as it is shown and ends by itself.
#include "app/installer_state.h"
#include "control_ids.h"
#include "language/wide_text_win32.h"
#include "wizard/copy_run_win32.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"

namespace {
// Posted to the page by itself; no control carries this identifier.
constexpr WPARAM kStartCopyCommand = 10028;

INT_PTR OnInitDialog(HWND page) {
  BeginPageChrome(page);
  WPARAM headingFont = reinterpret_cast<WPARAM>(g_installer.headingFont);
  SendDlgItemMessageW(page, IDC_COPY_FILE, WM_SETFONT, headingFont, FALSE);
  SetDlgItemTextW(page, IDC_COPY_FILE, L"");
  SendDlgItemMessageW(page, IDC_COPY_DESTINATION, WM_SETFONT, headingFont, FALSE);
  wchar_t folder[kFolderBoxCharacters + 1];
  Utf8ToWide(g_installer.destinationFolder, folder, kFolderBoxCharacters + 1);
  SetDlgItemTextW(page, IDC_COPY_DESTINATION, folder);
  SetCopyProgress(page, 0);
  PostMessageW(page, WM_COMMAND, kStartCopyCommand, 0);
  EndPageChrome(page);
  return TRUE;
}

// Cancel, Escape and the close box are answered and ignored: the copy cannot be stopped.
INT_PTR OnCommand(HWND page, WPARAM wParam, LPARAM lParam) {
  if (wParam == kStartCopyCommand && lParam == 0) {
    // The start command arrives before the first paint, and nothing is painted while files are
    // written: draw the page and all its controls (the header picture too) now.
    RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    EndDialog(page, RunCopyOnPage(page, g_installer.destinationFolder, g_installer.entries,
                                  uint32_t(g_installer.entryCount), g_installer.packageCodePage,
                                  g_installer.packageFile.context ? &g_installer.packageFile : nullptr));
    return TRUE;
  }
  return LOWORD(wParam) == IDC_CANCEL_BUTTON;
}
}  // namespace

INT_PTR CALLBACK CopyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(page);
    case WM_COMMAND: return OnCommand(page, wParam, lParam);
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    default: return FALSE;
  }
}
