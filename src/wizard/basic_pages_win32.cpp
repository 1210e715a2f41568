// Pages that so far only carry the shared chrome and end on their buttons.
#include "wizard/page_buttons_win32.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"

namespace {
// Shared procedure of the pages that show only the chrome: BeginPageChrome and EndPageChrome
// bracket initialisation, the chrome paints the background, and commands go to EndPageOnButton,
// whose result is returned as handled or not.
INT_PTR BasicPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      BeginPageChrome(page);
      EndPageChrome(page);
      // TRUE lets the dialog manager give focus to its default control.
      return TRUE;
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    case WM_COMMAND: return EndPageOnButton(page, LOWORD(wParam));
    default: return FALSE;
  }
}
}  // namespace

// Each page command keeps its own procedure name, and all of them share BasicPageProc.
INT_PTR CALLBACK WelcomePageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return BasicPageProc(p, m, w, l); }
INT_PTR CALLBACK InformationPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return BasicPageProc(p, m, w, l); }
INT_PTR CALLBACK AgreementPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return BasicPageProc(p, m, w, l); }
INT_PTR CALLBACK FolderPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return BasicPageProc(p, m, w, l); }
INT_PTR CALLBACK CopyPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return BasicPageProc(p, m, w, l); }
INT_PTR CALLBACK CompletionPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return BasicPageProc(p, m, w, l); }
INT_PTR CALLBACK ErrorPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return BasicPageProc(p, m, w, l); }

// This About box only centres itself and closes on OK or Cancel, ending the dialog with 1; other
// commands return FALSE for the default handling.
INT_PTR CALLBACK AboutBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: CenterOnWorkArea(box); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL && LOWORD(wParam) != IDOK) return FALSE;
      EndDialog(box, 1);
      return TRUE;
    default: return FALSE;
  }
}
