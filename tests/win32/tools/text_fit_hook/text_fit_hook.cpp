// A hook that gui_driver sets on the main thread of the program it starts with --text-fit
// (WH_CALLWNDPROCRET, so Windows loads this DLL into that program). Whenever a dialog has been
// initialised, it measures the text of every visible static, button and check box in the
// control's own font and appends the result to the file named by the program's
// QUIVER_TEXT_FIT_REPORT variable (UTF-8):
//   dialog "Caption" at 144 dpi: 11 texts, 1 clipped
//     clipped 10012 "Text" needs 331x16 px, has 310x16
// A font belongs to the process that made it, so this is the only place where a control's text
// can be measured in its own font.
#include <windows.h>

#include <cstdio>
#include <string>

#include "../gui_driver/text.h"

namespace {
constexpr wchar_t kReportVariable[] = L"QUIVER_TEXT_FIT_REPORT";
constexpr int kMaxText = 2048;

// One line for a text: breaks and quotes escaped.
std::string Quoted(const wchar_t* text) {
  std::string quoted = "\"";
  for (char c : gui_driver::ToUtf8(text)) {
    if (c == '\r') quoted += "\\r";
    else if (c == '\n') quoted += "\\n";
    else if (c == '"' || c == '\\') quoted += std::string("\\") + c;
    else quoted += c;
  }
  return quoted + "\"";
}

// How a control draws its text: the DrawText format and the pixels its frame or box takes
// beside the text. False for controls that show no text of their own.
struct TextLayout {
  UINT format;
  int marginX;
};

bool LayoutOf(HWND control, TextLayout* layout) {
  wchar_t className[32];
  GetClassNameW(control, className, 32);
  LONG style = GetWindowLongW(control, GWL_STYLE);
  if (lstrcmpiW(className, L"Static") == 0) {
    LONG kind = style & SS_TYPEMASK;
    UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if (kind == SS_LEFT || kind == SS_RIGHT || kind == SS_CENTER) {
      *layout = {DT_WORDBREAK | DT_EXPANDTABS | prefix, 0};
      return true;
    }
    if (kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE) {
      *layout = {DT_SINGLELINE | DT_EXPANDTABS | prefix, 0};
      return true;
    }
    return false;
  }
  if (lstrcmpiW(className, L"Button") == 0) {
    LONG kind = style & BS_TYPEMASK;
    if (kind == BS_OWNERDRAW) return false;
    if (kind == BS_GROUPBOX)
      *layout = {DT_SINGLELINE, 16};
    else if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE ||
             kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON)
      *layout = {DT_SINGLELINE, GetSystemMetrics(SM_CXMENUCHECK) + 4};
    else
      *layout = {DT_SINGLELINE, 8};
    return true;
  }
  return false;
}

// Appends one control's finding; true when its text does not fit.
bool MeasureControl(HWND control, std::string* report, int* texts) {
  TextLayout layout;
  if (!(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) || !LayoutOf(control, &layout)) return false;
  wchar_t text[kMaxText];
  if (GetWindowTextW(control, text, kMaxText) == 0) return false;
  ++*texts;
  RECT client;
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT need = {0, 0, client.right - layout.marginX, 0};
  DrawTextW(dc, text, -1, &need, layout.format | DT_CALCRECT);
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  // One line must fit the width; a word-wrapped text must not have a word wider than the control,
  // nor more lines than its height shows. (A single line may overhang the bottom by the font's
  // spare rows, as the heading font's cell does by a pixel at 144 dpi: nothing is cut there.)
  bool tooWide = need.right + layout.marginX > client.right;
  bool tooTall = need.bottom > metrics.tmHeight && need.bottom > client.bottom;
  if (!tooWide && !tooTall) return false;
  char line[160];
  std::snprintf(line, sizeof line, "  clipped %d ", GetDlgCtrlID(control));
  *report += line + Quoted(text);
  std::snprintf(line, sizeof line, " needs %ldx%ld px, has %ldx%ld\n", need.right + layout.marginX, need.bottom,
                client.right, client.bottom);
  *report += line;
  return true;
}

void MeasureDialog(HWND dialog) {
  wchar_t path[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(kReportVariable, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  std::string details;
  int texts = 0, clipped = 0;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
    if (MeasureControl(control, &details, &texts)) ++clipped;
  wchar_t caption[512];
  GetWindowTextW(dialog, caption, 512);
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  char counts[96];
  std::snprintf(counts, sizeof counts, " at %d dpi: %d texts, %d clipped\n", dpi, texts, clipped);
  std::string block = "dialog " + Quoted(caption) + counts + details;
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written;
  WriteFile(file, block.data(), DWORD(block.size()), &written, nullptr);
  CloseHandle(file);
}

bool IsDialog(HWND window) {
  wchar_t className[16];
  return GetClassNameW(window, className, 16) && lstrcmpW(className, L"#32770") == 0;
}
}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK TextFitHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (call->message == WM_INITDIALOG && IsDialog(call->hwnd))
      MeasureDialog(call->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
