// Opens every wizard page and the About box of an installer (or any program carrying the
// templates) the way the installer shows them, saves each as a BMP, and reports texts that do
// not fit their controls.
//   dialog_snapshot MODULE OUT-FOLDER [SUFFIX...]
// SUFFIX is "EN" or a template suffix such as "_FR" (default: all seven languages). Writes
// OUT-FOLDER\<TEMPLATE>.bmp and OUT-FOLDER\report.txt: one line per text that needs more room
// than its control has, then "N templates, N clipped texts". Exit code 0 when nothing is
// clipped, 1 when something is, 2 on bad arguments or a template that cannot be opened.
// The dialogs are made through the wide-character calls, so every language's texts survive
// any code page; for the fonts and metrics the installer would get, run each language under
// its own locale (LC_ALL=ru_RU.UTF-8 for _RU, zh_CN.UTF-8 for _CN).
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr const char* kBaseNames[] = {"MAINDLG",      "INFORMATION", "AGREEMENT",    "CHOOSEFOLDER",
                                      "COPYPROGRESS", "INSTALLDONE", "INSTALLERROR", "ABOUTBOX"};
constexpr const char* kAllSuffixes[] = {"", "_FR", "_GE", "_DU", "_RU", "_CN", "_SR"};
constexpr wchar_t kSampleTitle[] = L"Sample Icons";
constexpr wchar_t kSampleSubtitle[] = L"A library of 48 icons";
constexpr UINT kSettleMs = 400;

// Same faces and heights as the installer's fonts.
struct Fonts {
  HFONT title;
  HFONT heading;
};
Fonts g_fonts;

HFONT MakeFont(int points, bool cellHeight, int weight) {
  HDC screen = GetDC(nullptr);
  int height = MulDiv(cellHeight ? points : -points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
}

void SetFontOf(HWND dialog, int id, HFONT font) {
  if (HWND control = GetDlgItem(dialog, id)) SendMessageA(control, WM_SETFONT, WPARAM(font), FALSE);
}

void OnInitDialog(HWND dialog) {
  wchar_t caption[128];
  wchar_t formatted[256];
  GetWindowTextW(dialog, caption, 128);
  wsprintfW(formatted, caption, kSampleTitle);
  SetWindowTextW(dialog, formatted);
  for (int id : {10003, 10004, 10005, 10013, 10030, 10031}) SetFontOf(dialog, id, g_fonts.heading);
  SetFontOf(dialog, 10006, g_fonts.title);
  // About box: the texts the installer puts there.
  if (!GetDlgItem(dialog, 10008)) {
    SetDlgItemTextW(dialog, 10006, kSampleTitle);
    SetDlgItemTextW(dialog, 10013, kSampleSubtitle);
    SetDlgItemTextA(dialog, 10031, "Jane Example");
    SetDlgItemTextA(dialog, 10030, "http://www.example.com/icons/");
    SetDlgItemTextA(dialog, 10032, "Forty-eight icons for folders, documents and devices.");
  }
  SetDlgItemTextA(dialog, 10010, "Sample text of the package.\r\nSecond line.");
  SetDlgItemTextA(dialog, 10014, "C:\\users\\root\\Documents\\My Icons\\Sample Icons");
  SendDlgItemMessageA(dialog, 10016, PBM_SETPOS, 40, 0);
}

// The header band as the installer paints it: white down to the bottom of the header line,
// the title and subtitle in it, the face colour below.
bool OnEraseBackground(HWND dialog, HDC dc) {
  HWND header = GetDlgItem(dialog, 10008);
  if (!header || !GetDlgItem(dialog, 10009)) return false;
  RECT face, band;
  GetClientRect(dialog, &face);
  GetWindowRect(header, &band);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&band), 2);
  band.top = 0;
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &band, white);
  DeleteObject(white);
  face.top = band.bottom - 1;
  HBRUSH faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &face, faceBrush);
  DeleteObject(faceBrush);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, g_fonts.title);
  RECT text;
  GetClientRect(dialog, &text);
  text = {15, 5, text.right - 70, 32};
  DrawTextW(dc, kSampleTitle, -1, &text, DT_NOPREFIX);
  SelectObject(dc, g_fonts.heading);
  OffsetRect(&text, 1, 27);
  DrawTextW(dc, kSampleSubtitle, -1, &text, DT_NOPREFIX);
  SelectObject(dc, oldFont);
  return true;
}

INT_PTR CALLBACK SnapshotProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      return TRUE;
    case WM_ERASEBKGND:
      if (OnEraseBackground(dialog, reinterpret_cast<HDC>(wParam))) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void PumpFor(UINT milliseconds) {
  DWORD end = GetTickCount() + milliseconds;
  while (LONG(end - GetTickCount()) > 0) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
}

bool SaveWindowBitmap(HWND window, const std::string& path) {
  RECT rect;
  GetWindowRect(window, &rect);
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  DWORD stride = (DWORD(width) * 3 + 3) & ~DWORD(3);
  DWORD imageSize = stride * DWORD(height);
  BITMAPFILEHEADER head = {0x4D42, DWORD(sizeof head + sizeof info + imageSize), 0, 0, sizeof head + sizeof info};
  bool ok = false;
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&head, sizeof head, 1, file) == 1 && std::fwrite(&info, sizeof info, 1, file) == 1 &&
         std::fwrite(bits, imageSize, 1, file) == 1;
    ok = std::fclose(file) == 0 && ok;
  }
  DeleteObject(bitmap);
  return ok;
}

std::string Utf8(const wchar_t* wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(length > 0 ? length - 1 : 0), '\0');
  if (length > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], length, nullptr, nullptr);
  return utf8;
}

// Room the text needs beyond its own size, in pixels, for the kinds of control that show one.
// Returns false for controls that show no text of their own.
bool TextMargin(HWND control, UINT* format, int* marginX) {
  char className[32];
  GetClassNameA(control, className, sizeof className);
  LONG style = GetWindowLongA(control, GWL_STYLE);
  if (lstrcmpiA(className, "Static") == 0) {
    LONG kind = style & SS_TYPEMASK;
    if (kind != SS_LEFT && kind != SS_RIGHT && kind != SS_CENTER) return false;
    *format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP;
    *marginX = 0;
    return true;
  }
  if (lstrcmpiA(className, "Button") == 0) {
    LONG kind = style & BS_TYPEMASK;
    *format = DT_SINGLELINE;
    if (kind == BS_GROUPBOX)
      *marginX = 16;
    else if (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX)
      *marginX = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    else
      *marginX = 8;
    return true;
  }
  return false;
}

int ReportClippedTexts(HWND dialog, const std::string& name, FILE* report) {
  int clipped = 0;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    UINT format;
    int marginX;
    if (!TextMargin(control, &format, &marginX)) continue;
    wchar_t text[1024];
    if (GetWindowTextW(control, text, 1024) == 0) continue;
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT need = {0, 0, client.right - marginX, 0};
    DrawTextW(dc, text, -1, &need, format | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    bool tooWide = need.right + marginX > client.right;
    bool tooTall = !(format & DT_SINGLELINE) && need.bottom > client.bottom;
    if (tooWide || tooTall) {
      ++clipped;
      std::fprintf(report, "%s: control %d \"%s\" needs %ldx%ld px, has %ldx%ld\n", name.c_str(),
                   GetDlgCtrlID(control), Utf8(text).c_str(), need.right + marginX, need.bottom, client.right,
                   client.bottom);
    }
  }
  return clipped;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: dialog_snapshot MODULE OUT-FOLDER [SUFFIX...]\n");
    return 2;
  }
  const char* modulePath = argv[1];
  std::string outFolder = argv[2];
  std::vector<std::string> suffixes;
  for (int i = 3; i < argc; ++i) suffixes.push_back(std::string(argv[i]) == "EN" ? "" : argv[i]);
  if (suffixes.empty()) suffixes.assign(std::begin(kAllSuffixes), std::end(kAllSuffixes));

  // The module's own manifest, so that the controls look as they do in the installer.
  ACTCTXA context = {};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = modulePath;
  context.lpResourceName = MAKEINTRESOURCEA(1);
  HANDLE activation = CreateActCtxA(&context);
  ULONG_PTR cookie = 0;
  if (activation != INVALID_HANDLE_VALUE) ActivateActCtx(activation, &cookie);
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  HMODULE module = LoadLibraryExA(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) {
    std::fprintf(stderr, "dialog_snapshot: cannot load %s\n", modulePath);
    return 2;
  }
  FILE* report = std::fopen((outFolder + "\\report.txt").c_str(), "w");
  if (!report) {
    std::fprintf(stderr, "dialog_snapshot: cannot write to %s\n", outFolder.c_str());
    return 2;
  }
  g_fonts = {MakeFont(16, false, FW_MEDIUM), MakeFont(10, true, FW_BOLD)};
  int templates = 0, clipped = 0;
  bool missing = false;
  for (const std::string& suffix : suffixes) {
    for (const char* base : kBaseNames) {
      std::string name = base + suffix;
      HWND dialog = CreateDialogParamW(module, std::wstring(name.begin(), name.end()).c_str(), nullptr, SnapshotProc, 0);
      if (!dialog) {
        std::fprintf(report, "%s: cannot be opened (error %lu)\n", name.c_str(), GetLastError());
        missing = true;
        continue;
      }
      SetWindowPos(dialog, HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
      PumpFor(kSettleMs);
      ++templates;
      clipped += ReportClippedTexts(dialog, name, report);
      if (!SaveWindowBitmap(dialog, outFolder + "\\" + name + ".bmp"))
        std::fprintf(report, "%s: snapshot not saved\n", name.c_str());
      DestroyWindow(dialog);
    }
  }
  std::fprintf(report, "%d templates, %d clipped texts\n", templates, clipped);
  std::fclose(report);
  if (missing) return 2;
  return clipped ? 1 : 0;
}
