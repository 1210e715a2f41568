// The first page: the library's icon count and size, and one preview cell per icon file.
#include <cstring>

#include "app/installer_state.h"
#include "app/package_scan_win32.h"
#include "control_ids.h"
#include "language/localized_strings.h"
#include "language/reading_order.h"
#include "language/wide_text_win32.h"
#include "library/image_preview.h"
#include "library/render_icon_image_win32.h"
#include "wizard/controller_window_win32.h"
#include "wizard/page_buttons_win32.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/pages_win32.h"
#include "wizard/preview_cell.h"
#include "wizard/screen_scale.h"
#include "wizard/wizard_transitions.h"

namespace {
constexpr int kHeadingFontControls[] = {IDC_ICON_COUNT, IDC_TOTAL_SIZE};
constexpr COLORREF kNameColour = RGB(0, 0, 0);
constexpr COLORREF kFormatsColour = RGB(140, 140, 140);
constexpr UINT kCellTextFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
// How often the page looks at the library scan while it runs.
constexpr UINT_PTR kScanTimer = 1;
constexpr UINT kScanPollMs = 50;
// A localized format and the number it takes; wsprintfW never writes more than 1024
// characters, and our formats stay far below this.
constexpr int kFormattedCharacters = kLocalizedStringCharacters + 16;

void SetNumberText(HWND page, int control, const wchar_t* format, int value) {
  wchar_t text[kFormattedCharacters];
  wsprintfW(text, format, value);
  SetDlgItemTextW(page, control, text);
}

// The entry's name, stored in the package's code page; the localized "(untitled)" when empty.
void EntryName(const LibraryEntry& entry, wchar_t* name) {
  int length = int(strnlen(entry.name, sizeof entry.name - 1));
  name[BytesToWide(entry.name, length, g_installer.packageCodePage, name)] = 0;
  if (!name[0]) lstrcpynW(name, LoadLocalizedString(kStringUntitledEntry, g_installer.languageCode), kMaxEntryNameBytes);
}

// The picture's pixels as in every language, in a mirrored cell too.
constexpr DWORD kPictureCopy = SRCCOPY | NOMIRRORBITMAP;

void DrawPicture(HDC dc, const RECT& item, const IconImage& image, int dpi) {
  PicturePlacement place = PlacePreviewPictureAt(image.width, image.height, dpi);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previousBitmap = SelectObject(memory, static_cast<HBITMAP>(image.bitmap));
  if (place.stretched) {
    // At 96 dpi the pixels stay as they always were; at other resolutions HALFTONE averages the
    // source pixels each destination pixel covers, which keeps a scaled picture smooth.
    bool layoutDpi = dpi == kLayoutDpi || dpi <= 0;
    int previousMode = SetStretchBltMode(dc, layoutDpi ? COLORONCOLOR : HALFTONE);
    POINT previousOrigin;
    if (!layoutDpi) SetBrushOrgEx(dc, 0, 0, &previousOrigin);
    StretchBlt(dc, item.left + place.x, item.top + place.y, place.width, place.height, memory, 0, 0, image.width,
               image.height, kPictureCopy);
    if (!layoutDpi) SetBrushOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
    SetStretchBltMode(dc, previousMode);
  } else {
    BitBlt(dc, item.left + place.x, item.top + place.y, place.width, place.height, memory, 0, 0, kPictureCopy);
  }
  SelectObject(memory, previousBitmap);
  DeleteDC(memory);
}

void DrawCellTexts(HDC dc, const RECT& item, const LibraryEntry& entry) {
  PreviewCellRows rows = PreviewCellRowsAt(GetDeviceCaps(dc, LOGPIXELSY));
  SetTextColor(dc, kNameColour);
  HGDIOBJ previousFont = SelectObject(dc, g_installer.smallFont);
  RECT line = {item.left, item.top + rows.nameTop, item.right, item.top + rows.nameTop + rows.lineHeight};
  wchar_t name[kMaxEntryNameBytes];
  EntryName(entry, name);
  // A mirrored list (a right-to-left language) reads its texts right to left; an entry's name
  // reads in its own direction where it has one.
  UINT format = kCellTextFormat | ((GetLayout(dc) & LAYOUT_RTL) ? DT_RTLREADING : 0);
  ReadingOrder nameOrder = FirstStrongReadingOrder(name, size_t(lstrlenW(name)));
  UINT nameFormat = nameOrder == ReadingOrder::kNeutral ? format
                    : kCellTextFormat | (nameOrder == ReadingOrder::kRightToLeft ? DT_RTLREADING : 0);
  DrawTextW(dc, name, -1, &line, nameFormat);
  wchar_t formats[kFormattedCharacters];
  wsprintfW(formats, LoadLocalizedString(kStringFormatCount, g_installer.languageCode), int(entry.formatCount));
  OffsetRect(&line, 0, rows.formatsTop - rows.nameTop);
  SetTextColor(dc, kFormatsColour);
  DrawTextW(dc, formats, -1, &line, format);
  SetTextColor(dc, kNameColour);
  SelectObject(dc, previousFont);
}

void DrawCellEdge(HDC dc, const RECT& item) {
  RECT edge = {item.right - 1, item.top + kPreviewEdgeInset, item.right, item.bottom - kPreviewEdgeInset};
  FillRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}

// The entry's picture is rendered the first time its cell is drawn, on the window colour of that
// moment, and kept for the rest of the run: cells never scrolled to cost no bitmap.
void DrawPreviewCell(HDC dc, const RECT& item, LibraryEntry& entry) {
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  const IconImage* image = WelcomeImageForSide(&entry, kGdiPreviewRenderer, PreviewPictureSideAt(dpi));
  if (image && image->bitmap) DrawPicture(dc, item, *image, dpi);
  DrawCellEdge(dc, item);
  DrawCellTexts(dc, item, entry);
}

// A cell whose entry is not read yet: a quiet square where its picture will be, no texts.
void DrawPlaceholderCell(HDC dc, const RECT& item) {
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  int side = PreviewPictureSideAt(dpi);
  PicturePlacement place = PlacePreviewPictureAt(side, side, dpi);
  RECT square = {item.left + place.x, item.top + place.y, item.left + place.x + place.width,
                 item.top + place.y + place.height};
  FillRect(dc, &square, GetSysColorBrush(COLOR_BTNFACE));
  DrawCellEdge(dc, item);
}

// The entries shown until the scan ends: as many as the list states (and could hold).
int32_t ListedCells() {
  return PackageScanStatus() == ScanStatus::Verified ? g_installer.entryCount : StatedEntryCount(g_installer.scan);
}

void ShowCounts(HWND page) {
  SetNumberText(page, IDC_ICON_COUNT, L"%d", ListedCells());
  SetNumberText(page, IDC_TOTAL_SIZE, LoadLocalizedString(kStringTotalSize, g_installer.languageCode),
                int(g_installer.totalSize >> 10));
}

// Cells published since the last look are drawn again when they are on screen.
void RefreshNewCells(HWND page) {
  HWND list = GetDlgItem(page, IDC_PREVIEW_LIST);
  auto shown = static_cast<int32_t>(GetWindowLongPtrW(page, DWLP_USER));
  int32_t ready = ScannedCount(g_installer.scan);
  if (ready == shown) return;
  SetWindowLongPtrW(page, DWLP_USER, ready);
  RECT client, first;
  GetClientRect(list, &client);
  int32_t top = int32_t(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  if (SendMessageW(list, LB_GETITEMRECT, WPARAM(top), reinterpret_cast<LPARAM>(&first)) == LB_ERR) return;
  int width = first.right > first.left ? first.right - first.left : 1;
  int height = first.bottom > first.top ? first.bottom - first.top : 1;
  int rows = (client.bottom - client.top) / height > 1 ? (client.bottom - client.top) / height : 1;
  int32_t visible = int32_t(((client.right - client.left) / width + 2) * rows);
  if (shown < top + visible && ready > top) InvalidateRect(list, nullptr, FALSE);
}

// Drops the cells of entries the scan did not keep (damaged records, empty ICO files).
void TrimListToLibrary(HWND page) {
  HWND list = GetDlgItem(page, IDC_PREVIEW_LIST);
  if (SendMessageW(list, LB_GETCOUNT, 0, 0) == g_installer.entryCount) return;
  SendMessageW(list, LB_SETCOUNT, WPARAM(g_installer.entryCount), 0);
  InvalidateRect(list, nullptr, FALSE);
}

// Install waits for the whole package to be checked; a damaged one ends the page, and the
// controller says so.
void OnScanTimer(HWND page) {
  RefreshNewCells(page);
  ScanStatus status = PackageScanStatus();
  if (status == ScanStatus::Reading) return;
  KillTimer(page, kScanTimer);
  if (status != ScanStatus::Verified) {
    EndDialog(page, kResultCancel);
    return;
  }
  TrimListToLibrary(page);
  ShowCounts(page);
  HWND install = GetDlgItem(page, IDC_NEXT_BUTTON);
  EnableWindow(install, TRUE);
  // While Install was disabled the focus went to Cancel, where Enter would end the wizard: it
  // goes back to Install, the default, unless the user has moved it elsewhere.
  HWND focus = GetFocus();
  if (!focus || focus == GetDlgItem(page, IDC_CANCEL_BUTTON)) SendMessageW(page, WM_NEXTDLGCTL, WPARAM(install), TRUE);
}

INT_PTR OnInitDialog(HWND page) {
  BeginPageChrome(page);
  for (int control : kHeadingFontControls)
    SendDlgItemMessageW(page, control, WM_SETFONT, reinterpret_cast<WPARAM>(g_installer.headingFont), FALSE);
  ShowCounts(page);
  // A list without data: its items are the entries' positions, set in one message whatever the
  // library's size.
  SendDlgItemMessageW(page, IDC_PREVIEW_LIST, LB_SETCOUNT, WPARAM(ListedCells()), 0);
  SetWindowLongPtrW(page, DWLP_USER, ScannedCount(g_installer.scan));
  if (PackageScanStatus() != ScanStatus::Verified) {
    EnableWindow(GetDlgItem(page, IDC_NEXT_BUTTON), FALSE);
    SetTimer(page, kScanTimer, kScanPollMs, nullptr);
  }
  EndPageChrome(page);
  return TRUE;
}

// Sent before WM_INITDIALOG, while the list is created.
INT_PTR OnMeasureItem(MEASUREITEMSTRUCT* measure) {
  if (measure->CtlID != IDC_PREVIEW_LIST) return FALSE;
  // The rows for the resolution the fonts were made for (a cell being drawn reads it from its
  // own device context instead).
  int dpi = ScreenDpi();
  measure->itemWidth = PreviewItemWidthAt(dpi);
  measure->itemHeight = PreviewCellRowsAt(dpi).itemHeight;
  return FALSE;
}

INT_PTR OnDrawItem(const DRAWITEMSTRUCT* draw) {
  if (draw->CtlID != IDC_PREVIEW_LIST || draw->itemID == UINT(-1)) return TRUE;
  LibraryEntry* entry = ScannedEntry(g_installer.scan, int32_t(draw->itemID));
  if (entry) DrawPreviewCell(draw->hDC, draw->rcItem, *entry);
  else DrawPlaceholderCell(draw->hDC, draw->rcItem);
  return TRUE;
}

INT_PTR OnCommand(HWND page, WORD command) {
  if (command == IDC_ABOUT_BUTTON) {
    RunPage(page, kCommandAbout);
    return TRUE;
  }
  if (command == IDC_BACK_BUTTON) return FALSE;  // the first page has no way back
  return EndPageOnButton(page, command);
}
}  // namespace

INT_PTR CALLBACK WelcomePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(page);
    case WM_MEASUREITEM: return OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM: return OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND: return OnCommand(page, LOWORD(wParam));
    case WM_TIMER:
      if (wParam == kScanTimer) OnScanTimer(page);
      return TRUE;
    case WM_ERASEBKGND: return OnPageEraseBackground(page, wParam, lParam);
    default: return FALSE;
  }
}
