#include "wizard/page_chrome_win32.h"

#include "app/installer_state.h"
#include "control_ids.h"
#include "language/reading_order.h"
#include "wizard/page_caption.h"
#include "wizard/page_chrome_layout.h"
#include "wizard/screen_scale.h"

namespace {
constexpr int kHeaderPictureSide = 48;       // IDB_HEADER_PICTURE
constexpr int kLargeHeaderPictureSide = 96;  // IDB_HEADER_PICTURE_LARGE

void FillWithColour(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void DrawHeaderLine(HDC dc, HFONT font, const wchar_t* text, const PixelRect& line, UINT readingOrder) {
  RECT rect = {line.left, line.top, line.right, line.bottom};
  SelectObject(dc, font);
  DrawTextW(dc, text ? text : L"", -1, &rect, DT_NOPREFIX | readingOrder);
}

bool IsPicture(HWND control) {
  wchar_t className[8];
  if (!GetClassNameW(control, className, 8) || lstrcmpiW(className, L"Static") != 0) return false;
  LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
  return type == SS_BITMAP || type == SS_ICON;
}
}  // namespace

void FormatPageCaption(HWND page) {
  wchar_t captionTemplate[kCaptionTemplateCharacters];
  wchar_t caption[kCaptionCharacters];
  GetWindowTextW(page, captionTemplate, kCaptionTemplateCharacters);
  FormatCaption(captionTemplate, g_installer.texts.title ? g_installer.texts.title : L"", caption, kCaptionCharacters);
  SetWindowTextW(page, caption);
}

void CenterOnWorkArea(HWND window) {
  RECT rect, area;
  GetWindowRect(window, &rect);
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
    SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  PixelPoint corner = CenterInArea(PixelRect{rect.left, rect.top, rect.right, rect.bottom},
                                   PixelRect{area.left, area.top, area.right, area.bottom});
  SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool PaintPageHeader(HWND page, HDC dc) {
  HWND headerLine = GetDlgItem(page, IDC_HEADER_SEPARATOR);
  if (!headerLine || !GetDlgItem(page, IDC_FOOTER_SEPARATOR)) return false;

  RECT face, band;
  GetClientRect(page, &face);
  GetWindowRect(headerLine, &band);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&band), 2);
  band.top = 0;
  FillWithColour(dc, band, RGB(255, 255, 255));
  face.top = band.bottom - 1;
  FillWithColour(dc, face, GetSysColor(COLOR_BTNFACE));

  SetBkMode(dc, TRANSPARENT);
  COLORREF previousColour = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ previousFont = SelectObject(dc, g_installer.titleFont);
  RECT client;
  GetClientRect(page, &client);
  // The fonts were made for the screen's resolution; the lines they are drawn in follow it.
  HeaderLines lines = HeaderTextLines(client.right - client.left, GetDeviceCaps(dc, LOGPIXELSY));
  DrawHeaderLine(dc, g_installer.titleFont, g_installer.texts.title, lines.title,
                 PackageTextDrawOrder(page, g_installer.texts.title));
  DrawHeaderLine(dc, g_installer.headingFont, g_installer.texts.subtitle, lines.subtitle,
                 PackageTextDrawOrder(page, g_installer.texts.subtitle));
  SelectObject(dc, previousFont);
  SetTextColor(dc, previousColour);
  return true;
}

bool PageReadsRightToLeft(HWND page) { return (GetWindowLongW(page, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; }

// A mirrored page mirrors what its controls draw. The header picture and the program icon keep
// their pixels, and a control that reads left to right (a path, an address: the page gives it no
// right-to-left reading) its left-to-right text; each keeps its place in the mirrored page.
void KeepPicturesAndPathsUnmirrored(HWND dialog) {
  if (!PageReadsRightToLeft(dialog)) return;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    LONG extended = GetWindowLongW(child, GWL_EXSTYLE);
    if (IsPicture(child) || !(extended & WS_EX_RTLREADING))
      SetWindowLongW(child, GWL_EXSTYLE, extended & ~WS_EX_LAYOUTRTL);
  }
}

namespace {
ReadingOrder TextReadingOrder(const wchar_t* text) {
  return text ? FirstStrongReadingOrder(text, size_t(lstrlenW(text))) : ReadingOrder::kNeutral;
}
}  // namespace

UINT PackageTextDrawOrder(HWND page, const wchar_t* text) {
  ReadingOrder order = TextReadingOrder(text);
  if (order == ReadingOrder::kNeutral) return PageReadsRightToLeft(page) ? DT_RTLREADING : 0;
  return order == ReadingOrder::kRightToLeft ? DT_RTLREADING : 0;
}

namespace {
// A box is laid out (its scroll bar's side, where its lines start) when it is made, and a child
// of a mirrored page is made mirrored: a box that reads the other way than the page is made
// again in the page's place, with that page's inheritance of the layout held back meanwhile.
HWND RemakeTextBox(HWND dialog, HWND box, bool rightToLeft) {
  constexpr LONG kLayoutStyles = WS_EX_LAYOUTRTL | WS_EX_RTLREADING | WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR;
  LONG extended = GetWindowLongW(box, GWL_EXSTYLE) & ~kLayoutStyles;
  if (rightToLeft) extended |= WS_EX_LAYOUTRTL | WS_EX_RTLREADING;
  RECT place;
  GetWindowRect(box, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  LONG pageStyle = GetWindowLongW(dialog, GWL_EXSTYLE);
  SetWindowLongW(dialog, GWL_EXSTYLE, pageStyle | WS_EX_NOINHERITLAYOUT);
  HWND made = CreateWindowExW(extended, L"Edit", L"", DWORD(GetWindowLongW(box, GWL_STYLE)), place.left, place.top,
                              place.right - place.left, place.bottom - place.top, dialog,
                              reinterpret_cast<HMENU>(INT_PTR(GetDlgCtrlID(box))), g_installer.instance, nullptr);
  SetWindowLongW(dialog, GWL_EXSTYLE, pageStyle);
  if (!made) return box;
  SendMessageW(made, WM_SETFONT, WPARAM(SendMessageW(box, WM_GETFONT, 0, 0)), FALSE);
  SetWindowPos(made, box, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // its place in the tab order
  DestroyWindow(box);
  return made;
}
}  // namespace

void ShowPackageText(HWND dialog, int control, const wchar_t* text) {
  HWND window = GetDlgItem(dialog, control);
  if (!window) return;
  ReadingOrder order = TextReadingOrder(text);
  bool rightToLeft = order == ReadingOrder::kRightToLeft;
  wchar_t className[8];
  bool box = GetClassNameW(window, className, 8) && lstrcmpiW(className, L"Edit") == 0;
  bool mirrored = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  if (order != ReadingOrder::kNeutral && box && mirrored != rightToLeft) {
    window = RemakeTextBox(dialog, window, rightToLeft);
  } else if (order != ReadingOrder::kNeutral) {
    // A label keeps its place and alignment in the page and changes only its reading order.
    LONG extended = GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_RTLREADING;
    SetWindowLongW(window, GWL_EXSTYLE, extended | (rightToLeft ? WS_EX_RTLREADING : 0));
  }
  SetWindowTextW(window, text ? text : L"");
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

namespace {
HBITMAP g_scaledHeaderPicture;
bool g_headerPictureMade;

// The header picture at the screen's resolution: the 96-pixel art as drawn at 192 dpi, scaled
// down by HALFTONE (an average of the pixels each one covers) in between. Made once and kept for
// the run, as every page shows it, until ReleasePageChrome; none at 96 dpi, where the template's
// own bitmap stays.
HBITMAP ScaledHeaderPicture(int dpi) {
  HBITMAP& scaled = g_scaledHeaderPicture;
  bool& made = g_headerPictureMade;
  if (made) return scaled;
  made = true;
  int side = ScaleToDpi(kHeaderPictureSide, dpi);
  if (side <= kHeaderPictureSide) return nullptr;
  HBITMAP large = LoadBitmapW(g_installer.instance, MAKEINTRESOURCEW(IDB_HEADER_PICTURE_LARGE));
  if (!large || side == kLargeHeaderPictureSide) return scaled = large;
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen), target = CreateCompatibleDC(screen);
  scaled = CreateCompatibleBitmap(screen, side, side);
  if (source && target && scaled) {
    HGDIOBJ previousSource = SelectObject(source, large), previousTarget = SelectObject(target, scaled);
    SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, 0, 0, side, side, source, 0, 0, kLargeHeaderPictureSide, kLargeHeaderPictureSide, SRCCOPY);
    SelectObject(source, previousSource);
    SelectObject(target, previousTarget);
  }
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
  ReleaseDC(nullptr, screen);
  DeleteObject(large);
  return scaled;
}

// The band's height in dialog units does not grow in step with the picture at every resolution
// (at 120 and 192 dpi the larger picture would cover the header line): the picture is centred
// in the band above the line, as the 48-pixel one is at 96 dpi.
void CentreInHeaderBand(HWND page, HWND picture, int side) {
  HWND line = GetDlgItem(page, IDC_HEADER_SEPARATOR);
  if (!line) return;
  RECT lineRect, pictureRect;
  GetWindowRect(line, &lineRect);
  GetWindowRect(picture, &pictureRect);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&lineRect), 2);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&pictureRect), 2);
  int top = lineRect.top > side ? (lineRect.top - side) / 2 : 0;
  SetWindowPos(picture, nullptr, pictureRect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScaleHeaderPicture(HWND page) {
  int dpi = ScreenDpi();
  HBITMAP picture = ScaledHeaderPicture(dpi);
  if (!picture) return;
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsPicture(child) || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) continue;
    // The control never frees a bitmap: the one it loaded from the template, which it hands
    // back, is ours to delete (as would be a copy it made of one set before).
    HGDIOBJ previous = reinterpret_cast<HGDIOBJ>(
        SendMessageW(child, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
    if (previous && previous != picture) DeleteObject(previous);
    CentreInHeaderBand(page, child, ScaleToDpi(kHeaderPictureSide, dpi));
  }
}
}  // namespace

void BeginPageChrome(HWND page) {
  ShowWindow(page, SW_HIDE);
  FormatPageCaption(page);
  CenterOnWorkArea(page);
  KeepPicturesAndPathsUnmirrored(page);
  ScaleHeaderPicture(page);
  SendDlgItemMessageW(page, IDC_PAGE_HEADING, WM_SETFONT, reinterpret_cast<WPARAM>(g_installer.headingFont), FALSE);
}

void EndPageChrome(HWND page) { ShowWindow(page, SW_SHOW); }

void ReleasePageChrome() {
  if (g_scaledHeaderPicture) DeleteObject(g_scaledHeaderPicture);
  g_scaledHeaderPicture = nullptr;
  g_headerPictureMade = false;
}

INT_PTR OnPageEraseBackground(HWND page, WPARAM wParam, LPARAM lParam) {
  if (PaintPageHeader(page, reinterpret_cast<HDC>(wParam))) return TRUE;
  return DefWindowProcW(page, WM_ERASEBKGND, wParam, lParam);
}
