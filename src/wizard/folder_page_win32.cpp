// The destination folder page: an edit box with the folder and the system's folder browser.
#include <windows.h>
#include <shlobj.h>

#include "app/installer_state.h"
#include "control_ids.h"
#include "language/localized_strings.h"
#include "language/wide_text_win32.h"
#include "wizard/page_buttons_win32.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"
#include "wizard/wizard_transitions.h"

namespace {
// The box takes at most kFolderBoxCharacters and the state keeps all of them, so that a folder
// too long for Windows is refused by the copy run as typed, never cut to a shorter one.
void ReadFolderBox(HWND page) {
  wchar_t folder[kFolderBoxCharacters + 1];
  GetDlgItemTextW(page, IDC_FOLDER_EDIT, folder, kFolderBoxCharacters + 1);
  WideToUtf8(folder, g_installer.destinationFolder, sizeof g_installer.destinationFolder);
}

void ShowFolder(HWND page) {
  wchar_t folder[kFolderBoxCharacters + 1];
  Utf8ToWide(g_installer.destinationFolder, folder, kFolderBoxCharacters + 1);
  SendDlgItemMessageW(page, IDC_FOLDER_EDIT, EM_LIMITTEXT, kFolderBoxCharacters, 0);
  SetDlgItemTextW(page, IDC_FOLDER_EDIT, folder);
}

// Opens the browser on the folder typed in the box.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

// The browser writes the chosen item's display name into `chosen`, then we replace it with the
// item's path; an item without one leaves the box's text in place.
void BrowseForFolder(HWND page) {
  ReadFolderBox(page);
  wchar_t typed[kFolderBoxCharacters + 1], chosen[MAX_PATH];
  Utf8ToWide(g_installer.destinationFolder, typed, kFolderBoxCharacters + 1);
  wchar_t title[kLocalizedStringCharacters];
  lstrcpynW(title, LoadLocalizedString(kStringFolderPrompt, g_installer.languageCode), kLocalizedStringCharacters);
  BROWSEINFOW request = {};
  request.hwndOwner = page;
  request.pszDisplayName = chosen;
  request.lpszTitle = title;
  request.ulFlags = BIF_RETURNONLYFSDIRS;
  request.lpfn = BrowseCallback;
  request.lParam = reinterpret_cast<LPARAM>(typed);
  // The browser needs COM in a single-threaded apartment; balanced here, once per browse.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  LPITEMIDLIST item = SHBrowseForFolderW(&request);
  if (item) {
    HWND box = GetDlgItem(page, IDC_FOLDER_EDIT);
    if (SHGetPathFromIDListW(item, chosen) &&
        WideToUtf8(chosen, g_installer.destinationFolder, sizeof g_installer.destinationFolder)) {
      SetWindowTextW(box, chosen);
      SendMessageW(box, EM_SETSEL, 0, -1);
      SetFocus(box);
    } else {
      ReadFolderBox(page);
    }
    CoTaskMemFree(item);
  }
  if (SUCCEEDED(com)) CoUninitialize();
}

INT_PTR OnInitDialog(HWND page) {
  BeginPageChrome(page);
  ShowFolder(page);
  EndPageChrome(page);
  return TRUE;
}

// Next and Back keep the box's text; Cancel ends the program, so nothing is kept.
INT_PTR OnCommand(HWND page, WORD command) {
  if (command == IDC_BROWSE_BUTTON) {
    BrowseForFolder(page);
    return TRUE;
  }
  if (command == IDC_NEXT_BUTTON || command == IDC_BACK_BUTTON) ReadFolderBox(page);
  return EndPageOnButton(page, command);
}
}  // namespace

INT_PTR CALLBACK FolderPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(page);
    case WM_COMMAND: return OnCommand(page, LOWORD(wParam));
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    default: return FALSE;
  }
}
