#pragma once
// Part of gui_driver.cpp (one test program per .cpp in this folder).
// Screen captures of windows, BMP files, colours and client coordinates.
#include <windows.h>

#include <string>
#include <vector>

#include "control_names.h"
#include "steps.h"
#include "text.h"
#include "window_queries.h"

namespace gui_driver {
// A pixel counts as ink when the mean of its channels is below this.
constexpr int kInkLevel = 100;

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<DWORD> bits;  // top-down rows of 0x00RRGGBB
};

// From the screen: PrintWindow gives blank images under Wine.
inline bool CaptureScreen(const RECT& area, Pixels* pixels) {
  pixels->width = area.right - area.left;
  pixels->height = area.bottom - area.top;
  if (pixels->width <= 0 || pixels->height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels->width;
  info.bmiHeader.biHeight = -pixels->height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (bitmap) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ok = BitBlt(memory, 0, 0, pixels->width, pixels->height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const DWORD* first = static_cast<const DWORD*>(bits);
    pixels->bits.assign(first, first + size_t(pixels->width) * size_t(pixels->height));
    for (DWORD& pixel : pixels->bits) pixel &= 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

DWORD PixelAt(const Pixels& pixels, int x, int y) { return pixels.bits[size_t(y) * size_t(pixels.width) + size_t(x)]; }

// Where two captures differ: all of it when their sizes do, nothing when they are the same.
inline RECT ChangedArea(const Pixels& before, const Pixels& after) {
  RECT area = {0, 0, after.width, after.height};
  if (before.width != after.width || before.height != after.height) return area;
  SetRect(&area, after.width, after.height, 0, 0);
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      if (PixelAt(before, x, y) == PixelAt(after, x, y)) continue;
      area.left = x < area.left ? x : area.left;
      area.top = y < area.top ? y : area.top;
      area.right = x >= area.right ? x + 1 : area.right;
      area.bottom = y >= area.bottom ? y + 1 : area.bottom;
    }
  if (area.left >= area.right) SetRectEmpty(&area);
  return area;
}

// 24-bit bottom-up: what every viewer reads without guessing about an alpha channel.
inline bool WriteBmp(const std::wstring& path, const Pixels& pixels) {
  const DWORD rowBytes = (DWORD(pixels.width) * 3 + 3) & ~3u;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + rowBytes * DWORD(pixels.height);
  header.biSize = sizeof header;
  header.biWidth = pixels.width;
  header.biHeight = pixels.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  std::string data(reinterpret_cast<const char*>(&file), sizeof file);
  data.append(reinterpret_cast<const char*>(&header), sizeof header);
  std::string row(rowBytes, '\0');
  for (int y = pixels.height - 1; y >= 0; --y) {
    for (int x = 0; x < pixels.width; ++x) {
      DWORD pixel = PixelAt(pixels, x, y);
      row[size_t(x) * 3] = char(pixel & 0xFF);
      row[size_t(x) * 3 + 1] = char((pixel >> 8) & 0xFF);
      row[size_t(x) * 3 + 2] = char((pixel >> 16) & 0xFF);
    }
    data += row;
  }
  return WriteFileText(path, data);
}

inline DWORD FromColorRef(COLORREF colour) {
  return (DWORD(GetRValue(colour)) << 16) | (DWORD(GetGValue(colour)) << 8) | GetBValue(colour);
}

struct NamedColour {
  const wchar_t* name;
  int systemIndex;  // -1: the fixed value
  DWORD value;
};

constexpr NamedColour kNamedColours[] = {
    {L"white", -1, 0xFFFFFF},
    {L"black", -1, 0x000000},
    {L"btnface", COLOR_BTNFACE, 0},
    {L"window", COLOR_WINDOW, 0},
    {L"windowtext", COLOR_WINDOWTEXT, 0},
    {L"highlight", COLOR_HIGHLIGHT, 0},
};

inline bool ParseColour(const std::wstring& text, DWORD* colour) {
  for (const NamedColour& named : kNamedColours) {
    if (text != named.name) continue;
    *colour = named.systemIndex < 0 ? named.value : FromColorRef(GetSysColor(named.systemIndex));
    return true;
  }
  wchar_t* end = nullptr;
  *colour = DWORD(std::wcstoul(text.c_str(), &end, 16));
  return text.size() == 6 && end && *end == 0;
}

// Where a list box draws one of its items, in the window's client pixels. The list box is
// asked for it (LB_GETITEMRECT, which Windows and Wine carry across processes).
inline bool ListItemRectInClient(HWND window, HWND list, long item, RECT* rect) {
  RECT itemRect{};
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(list, LB_GETITEMRECT, WPARAM(item), LPARAM(&itemRect), SMTO_ABORTIFHUNG,
                           kMessageTimeoutMs, &result) ||
      LONG(result) == LB_ERR)
    return false;
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&itemRect), 2);
  *rect = ScreenRectInClient(window, itemRect);
  return true;
}

// One coordinate: a number, w, h, ID.edge or ID[ITEM].edge (an item of a list box), then an
// optional +N or -N.
inline bool ParseCoordinate(HWND window, const std::wstring& text, LONG* value) {
  RECT client;
  GetClientRect(window, &client);
  const wchar_t* p = text.c_str();
  wchar_t* end = nullptr;
  LONG base = 0;
  if ((*p == L'w' || *p == L'h') && !IsNameCharacter(p[1])) {
    base = *p == L'w' ? client.right : client.bottom;
    ++p;
  } else {
    long number = 0;
    const wchar_t* after = nullptr;
    if (!ReadControlId(p, &number, &after)) return false;
    bool named = IsNameCharacter(*p) && !iswdigit(*p);
    p = after;
    base = LONG(number);
    if (named && *p != L'.' && *p != L'[') return false;  // a control's name says nothing without an edge
    if (*p == L'.' || *p == L'[') {
      HWND control = GetDlgItem(window, int(number));
      if (!control) return false;
      RECT rect = ControlRectInClient(window, control);
      if (*p == L'[') {
        long item = std::wcstol(p + 1, &end, 10);
        if (end == p + 1 || *end != L']' || end[1] != L'.') return false;
        if (!ListItemRectInClient(window, control, item, &rect)) return false;
        p = end + 1;
      }
      struct Edge {
        const wchar_t* name;
        LONG RECT::*field;
      };
      constexpr Edge kEdges[] = {
          {L"left", &RECT::left}, {L"top", &RECT::top}, {L"right", &RECT::right}, {L"bottom", &RECT::bottom}};
      ++p;
      bool known = false;
      for (const Edge& edge : kEdges) {
        size_t length = std::wcslen(edge.name);
        if (std::wcsncmp(p, edge.name, length) != 0) continue;
        base = rect.*edge.field;
        p += length;
        known = true;
        break;
      }
      if (!known) return false;
    }
  }
  if (*p == L'+' || *p == L'-') {
    long offset = std::wcstol(p, &end, 10);
    if (end == p + 1) return false;
    base += LONG(offset);
    p = end;
  }
  *value = base;
  return *p == 0;
}

inline bool ParseCoordinates(HWND window, const std::wstring& text, LONG* values, size_t count) {
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t comma = text.find(L',', start);
    if ((comma == std::wstring::npos) != (i + 1 == count)) return false;
    if (!ParseCoordinate(window, text.substr(start, comma - start), &values[i])) return false;
    start = comma + 1;
  }
  return true;
}

inline BOOL CALLBACK FindUnpainted(HWND control, LPARAM context) {
  if (!GetUpdateRect(control, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(context) = true;
  return FALSE;
}

inline bool NeedsPainting(HWND window) {
  bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  if (!unpainted) EnumChildWindows(window, FindUnpainted, LPARAM(&unpainted));
  return unpainted;
}

// The screen shows other windows' pixels where they lie above the window.
inline bool Uncovered(HWND window, std::string* reason) {
  RECT rect, other, overlap;
  GetWindowRect(window, &rect);
  for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    if (!IsWindowVisible(above) || !GetWindowRect(above, &other) || !IntersectRect(&overlap, &rect, &other)) continue;
    *reason = "covered by " + DescribeWindow(above);
    return false;
  }
  return true;
}

// The rectangle, clipped to the client area, and the client area's pixels. The pixels are those
// of the very client area the rectangle was clipped to: a window that changes size or goes
// between two reads of its client area must not leave the rectangle reaching past them.
inline bool CaptureClientRect(HWND window, const Step& step, RECT* rect, Pixels* pixels, std::string* reason) {
  LONG values[4];
  if (!ParseCoordinates(window, Text(step, L"rect"), values, 4)) {
    *reason = "bad --rect " + Escape(Text(step, L"rect"));
    return false;
  }
  RECT client{};
  if (!GetClientRect(window, &client)) {
    *reason = "the window is gone";
    return false;
  }
  RECT wanted = {values[0], values[1], values[2], values[3]};
  if (!IntersectRect(rect, &wanted, &client)) {
    *reason = "--rect " + RectText(wanted) + " lies outside the client area " + RectText(client);
    return false;
  }
  if (NeedsPainting(window)) {
    *reason = "the window is not painted yet";
    return false;
  }
  RECT onScreen = client;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
  if (!Uncovered(window, reason) || !CaptureScreen(onScreen, pixels)) return false;
  if (!IsWindow(window) || pixels->width != client.right || pixels->height != client.bottom) {
    *reason = "the window is gone";
    return false;
  }
  return true;
}
}  // namespace gui_driver
