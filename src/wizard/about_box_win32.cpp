// The package's credits, opened from the welcome page and by the controller's About command.
#include "app/installer_state.h"
#include "control_ids.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"

namespace {
struct Credit {
  int control;
  PackageField text;
  HFONT InstallerState::*font;  // null: the dialog's own font
};

constexpr Credit kCredits[] = {
    {IDC_ABOUT_TITLE, PackageField::Title, &InstallerState::titleFont},
    {IDC_PAGE_HEADING, PackageField::Subtitle, &InstallerState::headingFont},
    {IDC_ABOUT_AUTHOR, PackageField::Author, &InstallerState::headingFont},
    {IDC_ABOUT_WEBSITE, PackageField::WebSite, &InstallerState::headingFont},
    {IDC_ABOUT_DESCRIPTION, PackageField::Description, nullptr},
};

// The caption stays as the template has it; there is no header band.
INT_PTR OnInitDialog(HWND box) {
  ShowWindow(box, SW_HIDE);
  CenterOnWorkArea(box);
  KeepPicturesAndPathsUnmirrored(box);
  for (const Credit& credit : kCredits) {
    if (credit.font)
      SendDlgItemMessageW(box, credit.control, WM_SETFONT, reinterpret_cast<WPARAM>(g_installer.*credit.font), FALSE);
    const wchar_t* text = FieldOf(g_installer.texts, credit.text);
    SetDlgItemTextW(box, credit.control, text ? text : L"");
  }
  ShowWindow(box, SW_SHOW);
  return TRUE;
}

INT_PTR OnCommand(HWND box, WORD command) {
  if (command != IDOK && command != IDCANCEL) return FALSE;
  EndDialog(box, 1);
  return TRUE;
}
}  // namespace

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(box);
    case WM_COMMAND: return OnCommand(box, LOWORD(wParam));
    default: return FALSE;
  }
}
