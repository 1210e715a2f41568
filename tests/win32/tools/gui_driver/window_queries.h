#pragma once
// Part of gui_driver.cpp (one test program per .cpp in this folder).
// Other programs' windows and controls: texts, states, rectangles, and finding them.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "control_names.h"
#include "steps.h"
#include "text.h"

namespace gui_driver {
constexpr UINT kMessageTimeoutMs = 2000;

inline std::wstring ClassOf(HWND window) {
  wchar_t name[256];
  int length = GetClassNameW(window, name, 256);
  return std::wstring(name, length > 0 ? size_t(length) : 0);
}

// WM_GETTEXT rather than GetWindowText, which does not ask other processes' controls.
inline std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length))
    return L"";
  std::vector<wchar_t> text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), LPARAM(text.data()), SMTO_ABORTIFHUNG,
                           kMessageTimeoutMs, &copied))
    return L"";
  return std::wstring(text.data(), copied);
}

// Empty when the window is gone (GetClientRect then leaves its rectangle unwritten).
inline RECT ClientRectOnScreen(HWND window) {
  RECT rect{};
  if (!GetClientRect(window, &rect)) return RECT{};
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A rectangle on the screen in the window's client pixels as a capture holds them: from its
// visible left edge, also in a mirrored (right-to-left) window, whose own client coordinates run
// from the right.
inline RECT ScreenRectInClient(HWND window, RECT rect) {
  RECT client = ClientRectOnScreen(window);
  OffsetRect(&rect, -client.left, -client.top);
  return rect;
}

inline RECT ControlRectInClient(HWND window, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  return ScreenRectInClient(window, rect);
}

inline std::string RectText(const RECT& rect) {
  return Format("%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right, rect.bottom);
}

inline bool IsButton(HWND control) { return _wcsicmp(ClassOf(control).c_str(), L"Button") == 0; }
inline bool IsProgressBar(HWND control) { return _wcsicmp(ClassOf(control).c_str(), PROGRESS_CLASSW) == 0; }

// -1 when the control does not answer (a page busy copying pumps no messages).
inline long AskControl(HWND control, UINT message) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(control, message, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result)) return -1;
  return long(result);
}

// A top-level window's caption without a message: the page may be busy and pump none.
inline std::wstring CaptionOf(HWND window) {
  wchar_t caption[512];
  int length = GetWindowTextW(window, caption, 512);
  return std::wstring(caption, length > 0 ? size_t(length) : 0);
}

inline std::string DescribeWindow(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return "window class=" + Escape(ClassOf(window)) + " enabled=" + (IsWindowEnabled(window) ? "1" : "0") +
         Format(" pid=%lu", pid) + " rect=" + RectText(rect) + " client=" + RectText(ClientRectOnScreen(window)) +
         " caption=" + Escape(CaptionOf(window)) + "\n";
}

struct ControlListing {
  HWND window;
  std::string lines;
};

inline BOOL CALLBACK AddControl(HWND control, LPARAM context) {
  ControlListing* listing = reinterpret_cast<ControlListing*>(context);
  if (GetParent(control) != listing->window) return TRUE;
  std::string& lines = listing->lines;
  int id = GetDlgCtrlID(control);
  lines += Format("control id=%d", id);
  if (const wchar_t* name = ControlNameOf(id)) lines += " name=" + ToUtf8(name);
  lines += " class=" + Escape(ClassOf(control)) +
           " visible=" + (IsWindowVisible(control) ? "1" : "0") + " enabled=" + (IsWindowEnabled(control) ? "1" : "0");
  if (IsButton(control)) lines += Format(" checked=%ld", AskControl(control, BM_GETCHECK));
  if (IsProgressBar(control)) lines += Format(" pos=%ld", AskControl(control, PBM_GETPOS));
  lines += " rect=" + RectText(ControlRectInClient(listing->window, control)) + " text=" + Escape(TextOf(control)) +
           "\n";
  return TRUE;
}

struct Search {
  const Step* step;
  DWORD pid;  // 0: any program
  HWND found;
  int count;
  std::string listing;
};

// True when the step has no option of that name, or when one of them matches.
template <typename Predicate>
inline bool OneMatches(const Step& step, const wchar_t* name, Predicate matches) {
  bool given = false;
  for (const Option& option : step.options) {
    if (option.name != name) continue;
    if (matches(option.value)) return true;
    given = true;
  }
  return !given;
}

inline bool Matches(HWND window, const Search& search) {
  if (!IsWindowVisible(window)) return false;
  if (search.pid) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search.pid) return false;
  }
  const Step& step = *search.step;
  std::wstring className = ClassOf(window);
  std::wstring caption = CaptionOf(window);
  return OneMatches(step, L"class", [&](const std::wstring& name) { return className == name; }) &&
         OneMatches(step, L"caption", [&](const std::wstring& text) { return caption == text; }) &&
         OneMatches(step, L"caption-like",
                    [&](const std::wstring& pattern) { return MatchesPattern(pattern.c_str(), caption.c_str()); });
}

inline BOOL CALLBACK VisitWindow(HWND window, LPARAM context) {
  Search* search = reinterpret_cast<Search*>(context);
  if (!Matches(window, *search)) return TRUE;
  if (!search->found) search->found = window;
  ++search->count;
  search->listing += DescribeWindow(window);
  return TRUE;
}

inline Search FindWindows(const Step& step, DWORD pid) {
  Search search{&step, pid, nullptr, 0, ""};
  EnumWindows(VisitWindow, LPARAM(&search));
  return search;
}
}  // namespace gui_driver
