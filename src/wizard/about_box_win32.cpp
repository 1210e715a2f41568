// The package's credits, opened from the welcome page and by the controller's About command.
#include "app/installer_state.h"
#include "control_ids.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"
#include "wizard/screen_scale.h"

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

// The template's icon control loads the program icon by this name at the system's icon size.
constexpr wchar_t kProgramIconName[] = L"MORVESK";
constexpr int kIconSide = 32;

// Above 96 dpi the icon is loaded again at the scaled side, from the image nearest to it (the
// program icon has 48, 64 and 256 pixel images), and given back when the box closes.
HICON g_scaledIcon;

void ScaleProgramIcon(HWND box) {
  int side = ScaleToDpi(kIconSide, ScreenDpi());
  if (side == kIconSide) return;
  g_scaledIcon = static_cast<HICON>(LoadImageW(g_installer.instance, kProgramIconName, IMAGE_ICON, side, side, 0));
  if (!g_scaledIcon) return;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(g_scaledIcon), 0);
}

// The caption stays as the template has it; there is no header band.
INT_PTR OnInitDialog(HWND box) {
  ShowWindow(box, SW_HIDE);
  CenterOnWorkArea(box);
  KeepPicturesAndPathsUnmirrored(box);
  ScaleProgramIcon(box);
  for (const Credit& credit : kCredits) {
    if (credit.font)
      SendDlgItemMessageW(box, credit.control, WM_SETFONT, reinterpret_cast<WPARAM>(g_installer.*credit.font), FALSE);
    ShowPackageText(box, credit.control, FieldOf(g_installer.texts, credit.text));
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
    case WM_DESTROY:
      if (g_scaledIcon) DestroyIcon(g_scaledIcon);
      g_scaledIcon = nullptr;
      return FALSE;
    default: return FALSE;
  }
}
