// The optional information and agreement pages, each showing one package text.
#include "app/installer_state.h"
#include "control_ids.h"
#include "wizard/page_buttons_win32.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"
#include "wizard/wizard_transitions.h"

namespace {
void ShowPageText(HWND page, const wchar_t* text) { ShowPackageText(page, IDC_PAGE_TEXT, text); }

void EnableNext(HWND page, bool enabled) { EnableWindow(GetDlgItem(page, IDC_NEXT_BUTTON), enabled); }

INT_PTR OnInformationInitDialog(HWND page) {
  BeginPageChrome(page);
  ShowPageText(page, g_installer.texts.informationText);
  EndPageChrome(page);
  return TRUE;
}

// The box shows what the user left it at on an earlier visit. While it is clear the focus goes
// to it, so that the user sees what holds the page.
INT_PTR OnAgreementInitDialog(HWND page) {
  BeginPageChrome(page);
  ShowPageText(page, g_installer.texts.agreementText);
  bool agreed = g_installer.agreed != 0;
  CheckDlgButton(page, IDC_AGREE_CHECK, agreed ? BST_CHECKED : BST_UNCHECKED);
  EnableNext(page, agreed);
  if (!agreed) SetFocus(GetDlgItem(page, IDC_AGREE_CHECK));
  EndPageChrome(page);
  return agreed ? TRUE : FALSE;
}

// Next is swallowed while the box is clear: Enter still sends it to a disabled default button.
INT_PTR OnAgreementCommand(HWND page, WORD command, WORD notification) {
  if (notification != BN_CLICKED) return FALSE;
  if (command == IDC_AGREE_CHECK) {
    g_installer.agreed = IsDlgButtonChecked(page, IDC_AGREE_CHECK) != BST_UNCHECKED;
    EnableNext(page, g_installer.agreed != 0);
    return FALSE;
  }
  if (command == IDC_NEXT_BUTTON) {
    if (g_installer.agreed) EndDialog(page, kResultNext);
    return TRUE;
  }
  return EndPageOnButton(page, command);
}
}  // namespace

INT_PTR CALLBACK InformationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInformationInitDialog(page);
    case WM_COMMAND: return EndPageOnButton(page, LOWORD(wParam));
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    default: return FALSE;
  }
}

INT_PTR CALLBACK AgreementPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnAgreementInitDialog(page);
    case WM_COMMAND: return OnAgreementCommand(page, LOWORD(wParam), HIWORD(wParam));
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    default: return FALSE;
  }
}
