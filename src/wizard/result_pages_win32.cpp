// The last pages: completion (opens the destination folder, offers the web site) and error
// (offers to try again from the folder page).
#include <windows.h>
#include <shellapi.h>

#include "app/installer_state.h"
#include "control_ids.h"
#include "language/wide_text_win32.h"
#include "wizard/page_buttons_win32.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"
#include "wizard/web_address.h"
#include "wizard/wizard_transitions.h"

namespace {
constexpr int kWebSiteBlock[] = {IDC_WEBSITE_FRAME, IDC_WEBSITE_INVITATION, IDC_VISIT_WEBSITE};

// The shell's answer is not examined: nothing is reported when it cannot open the target.
void ShellOpen(const wchar_t* target) { ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOWNORMAL); }

// The package's web site is handed to the shell only when it is a web address; any other text
// could name a program or a local file.
bool HasWebAddress() { return IsWebAddress(g_installer.texts.webSite); }

// Only an existing folder is opened, so that the shell never starts a program in its place.
void OpenDestinationFolder() {
  wchar_t folder[kFolderBoxCharacters + 1];
  if (!Utf8ToWide(g_installer.destinationFolder, folder, kFolderBoxCharacters + 1)) return;
  DWORD attributes = GetFileAttributesW(folder);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ShellOpen(folder);
}

INT_PTR OnCompletionInitDialog(HWND page) {
  BeginPageChrome(page);
  if (!HasWebAddress())
    for (int control : kWebSiteBlock) ShowWindow(GetDlgItem(page, control), SW_HIDE);
  EndPageChrome(page);
  return TRUE;
}

// Finish is the Cancel button, so Escape and the close box finish as well.
INT_PTR OnCompletionCommand(HWND page, WORD command) {
  if (command == IDC_VISIT_WEBSITE) {
    if (HasWebAddress()) ShellOpen(g_installer.texts.webSite);
    return TRUE;
  }
  if (command != IDC_CANCEL_BUTTON) return FALSE;
  OpenDestinationFolder();
  EndDialog(page, kResultCancel);
  return TRUE;
}

INT_PTR OnErrorInitDialog(HWND page) {
  BeginPageChrome(page);
  EndPageChrome(page);
  return TRUE;
}

// Try Again is the Back button; the page has no Next.
INT_PTR OnErrorCommand(HWND page, WORD command) {
  if (command == IDC_NEXT_BUTTON) return FALSE;
  return EndPageOnButton(page, command);
}
}  // namespace

INT_PTR CALLBACK CompletionPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnCompletionInitDialog(page);
    case WM_COMMAND: return OnCompletionCommand(page, LOWORD(wParam));
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    default: return FALSE;
  }
}

INT_PTR CALLBACK ErrorPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnErrorInitDialog(page);
    case WM_COMMAND: return OnErrorCommand(page, LOWORD(wParam));
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    default: return FALSE;
  }
}
