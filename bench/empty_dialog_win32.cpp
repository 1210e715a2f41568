// The floor of the first-window benchmark: a minimal Win32 program that shows one empty dialog
// (from a template in memory, as large as the installer's pages) and ends when it is closed.
#include <windows.h>

namespace {
INT_PTR CALLBACK EmptyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

// A DLGTEMPLATE with no controls, then its menu, class and caption, each a WORD-aligned field.
struct EmptyTemplate {
  DLGTEMPLATE dialog;
  WORD menu;
  WORD windowClass;
  WCHAR caption[6];
};
alignas(4) const EmptyTemplate kTemplate = {
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 0, 333, 230},
    0,
    0,
    L"Floor"};
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return int(DialogBoxIndirectParamW(instance, &kTemplate.dialog, nullptr, EmptyDialogProc, 0));
}
