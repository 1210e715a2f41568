// The destination folder page: an edit box with the folder and the system's folder browser.
#include <windows.h>
#include <shlobj.h>

#include "app/installer_state.h"
#include "control_ids.h"
#include "language/localized_strings.h"
#include "wizard/page_buttons_win32.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"
#include "wizard/wizard_transitions.h"

namespace {
// At most 255 characters of the box are kept, whatever it holds.
constexpr int kFolderReadLimit = 256;

void ReadFolderBox(HWND page) {
  GetDlgItemTextA(page, IDC_FOLDER_EDIT, g_installer.destinationFolder, kFolderReadLimit);
}

// Opens the browser on the folder typed in the box.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

// The browser writes the chosen item's display name into destinationFolder, then we replace
// it with the item's path; an item without one leaves the box's text in place.
void BrowseForFolder(HWND page) {
  ReadFolderBox(page);
  char title[kLocalizedStringBytes];
  lstrcpynA(title, LoadLocalizedString(kStringFolderPrompt, g_installer.languageCode), sizeof title);
  BROWSEINFOA request = {};
  request.hwndOwner = page;
  request.pszDisplayName = g_installer.destinationFolder;
  request.lpszTitle = title;
  request.ulFlags = BIF_RETURNONLYFSDIRS;
  request.lpfn = BrowseCallback;
  request.lParam = reinterpret_cast<LPARAM>(g_installer.destinationFolder);
  // The browser needs COM in a single-threaded apartment; balanced here, once per browse.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  LPITEMIDLIST item = SHBrowseForFolderA(&request);
  if (item) {
    HWND box = GetDlgItem(page, IDC_FOLDER_EDIT);
    if (SHGetPathFromIDListA(item, g_installer.destinationFolder)) {
      SetWindowTextA(box, g_installer.destinationFolder);
      SendMessageA(box, EM_SETSEL, 0, -1);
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
  SetDlgItemTextA(page, IDC_FOLDER_EDIT, g_installer.destinationFolder);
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
