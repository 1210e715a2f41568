// Drives the windows of another process for the Wine test scripts. One action per run:
//   gui_driver wait-window  --class C --caption T [--timeout MS] [--out FILE]
//   gui_driver wait-gone    --class C --caption T [--timeout MS]
//   gui_driver list-windows [--out FILE]
//   gui_driver click        --class C --caption T --id N
//   gui_driver close        --class C --caption T
//   gui_driver set-text     --class C --caption T --id N --text TEXT
// A window is a visible top-level window whose class and caption equal the given ones (either
// may be left out, not both). wait-window describes the window it found:
//   window class=#32770 enabled=1 caption=Installation
//   control id=65535 class=Static visible=1 enabled=1 text=Unable ...\nError ...
// one line per child window, texts in UTF-8 with \\, \n, \r and \t escaped; list-windows writes
// one "window" line per visible top-level window. Output goes to a file (or stdout): Wine's
// background processes would keep a pipe open. Exit code 0 done, 1 not found or timed out,
// 2 bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {
constexpr DWORD kDefaultTimeoutMs = 10000;
constexpr DWORD kPollIntervalMs = 50;
constexpr UINT kMessageTimeoutMs = 2000;

struct Options {
  std::wstring className;
  std::wstring caption;
  std::wstring text;
  std::wstring out;
  int id = -1;
  bool hasText = false;
  DWORD timeoutMs = kDefaultTimeoutMs;
};

std::string ToUtf8(const std::wstring& wide) {
  if (wide.empty()) return "";
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), &utf8[0], length, nullptr, nullptr);
  return utf8;
}

std::string Escape(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256];
  int length = GetClassNameW(window, name, 256);
  return std::wstring(name, length > 0 ? size_t(length) : 0);
}

// WM_GETTEXT rather than GetWindowText, which does not ask other processes' edit controls.
std::wstring TextOf(HWND window) {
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

std::string DescribeWindow(HWND window) {
  return "window class=" + Escape(ToUtf8(ClassOf(window))) + " enabled=" + (IsWindowEnabled(window) ? "1" : "0") +
         " caption=" + Escape(ToUtf8(TextOf(window))) + "\n";
}

BOOL CALLBACK AddControl(HWND control, LPARAM context) {
  std::string* lines = reinterpret_cast<std::string*>(context);
  char head[64];
  std::snprintf(head, sizeof head, "control id=%d class=", GetDlgCtrlID(control));
  *lines += head + Escape(ToUtf8(ClassOf(control))) + " visible=" + (IsWindowVisible(control) ? "1" : "0") +
            " enabled=" + (IsWindowEnabled(control) ? "1" : "0") + " text=" + Escape(ToUtf8(TextOf(control))) +
            "\n";
  return TRUE;
}

struct Search {
  const Options* options;
  HWND found;
  std::string listing;
};

bool Matches(HWND window, const Options& options) {
  if (!IsWindowVisible(window)) return false;
  if (!options.className.empty() && ClassOf(window) != options.className) return false;
  if (!options.caption.empty() && TextOf(window) != options.caption) return false;
  return true;
}

BOOL CALLBACK FindMatch(HWND window, LPARAM context) {
  Search* search = reinterpret_cast<Search*>(context);
  if (!Matches(window, *search->options)) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK ListVisible(HWND window, LPARAM context) {
  if (IsWindowVisible(window)) reinterpret_cast<Search*>(context)->listing += DescribeWindow(window);
  return TRUE;
}

HWND FindWindowMatching(const Options& options) {
  Search search{&options, nullptr, ""};
  EnumWindows(FindMatch, LPARAM(&search));
  return search.found;
}

HWND WaitForWindow(const Options& options) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND window = FindWindowMatching(options)) return window;
    if (GetTickCount() - start >= options.timeoutMs) return nullptr;
    Sleep(kPollIntervalMs);
  }
}

bool WriteOutput(const Options& options, const std::string& text) {
  if (options.out.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  HANDLE file = CreateFileW(options.out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "gui_driver: cannot write %ls\n", options.out.c_str());
    return false;
  }
  DWORD written = 0;
  BOOL ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
  CloseHandle(file);
  return ok;
}

HWND RequireWindow(const Options& options) {
  HWND window = FindWindowMatching(options);
  if (!window) std::fprintf(stderr, "gui_driver: no matching window\n");
  return window;
}

HWND RequireControl(HWND window, const Options& options) {
  HWND control = GetDlgItem(window, options.id);
  if (!control) std::fprintf(stderr, "gui_driver: no control %d\n", options.id);
  return control;
}

int WaitWindow(const Options& options) {
  HWND window = WaitForWindow(options);
  if (!window) {
    std::fprintf(stderr, "gui_driver: timed out waiting for the window\n");
    return 1;
  }
  std::string lines = DescribeWindow(window);
  EnumChildWindows(window, AddControl, LPARAM(&lines));
  return WriteOutput(options, lines) ? 0 : 1;
}

int WaitGone(const Options& options) {
  DWORD start = GetTickCount();
  while (FindWindowMatching(options)) {
    if (GetTickCount() - start >= options.timeoutMs) {
      std::fprintf(stderr, "gui_driver: the window is still there\n");
      return 1;
    }
    Sleep(kPollIntervalMs);
  }
  return 0;
}

int ListWindows(const Options& options) {
  Search search{&options, nullptr, ""};
  EnumWindows(ListVisible, LPARAM(&search));
  return WriteOutput(options, search.listing) ? 0 : 1;
}

// Posted, not sent: a click that opens a modal dialog would otherwise block the driver.
int Click(const Options& options) {
  HWND window = RequireWindow(options);
  HWND control = window ? RequireControl(window, options) : nullptr;
  return control && PostMessageW(control, BM_CLICK, 0, 0) ? 0 : 1;
}

int Close(const Options& options) {
  HWND window = RequireWindow(options);
  return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int SetText(const Options& options) {
  HWND window = RequireWindow(options);
  HWND control = window ? RequireControl(window, options) : nullptr;
  DWORD_PTR result = 0;
  return control && SendMessageTimeoutW(control, WM_SETTEXT, 0, LPARAM(options.text.c_str()), SMTO_ABORTIFHUNG,
                                        kMessageTimeoutMs, &result)
             ? 0
             : 1;
}

struct Action {
  const wchar_t* name;
  int (*run)(const Options& options);
  bool needsWindow;
  bool needsId;
};

constexpr Action kActions[] = {
    {L"wait-window", WaitWindow, true, false}, {L"wait-gone", WaitGone, true, false},
    {L"list-windows", ListWindows, false, false}, {L"click", Click, true, true},
    {L"close", Close, true, false},           {L"set-text", SetText, true, true},
};

bool ParseOptions(int argc, wchar_t** argv, Options* options) {
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    std::wstring name = argv[i];
    const wchar_t* value = argv[i + 1];
    if (name == L"--class")
      options->className = value;
    else if (name == L"--caption")
      options->caption = value;
    else if (name == L"--out")
      options->out = value;
    else if (name == L"--id")
      options->id = int(std::wcstol(value, nullptr, 0));
    else if (name == L"--timeout")
      options->timeoutMs = DWORD(std::wcstoul(value, nullptr, 10));
    else if (name == L"--text") {
      options->text = value;
      options->hasText = true;
    } else
      return false;
  }
  return true;
}
}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Options options;
  if (!argv || argc < 2 || !ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "gui_driver: bad arguments (see the comment at the top of gui_driver.cpp)\n");
    return 2;
  }
  for (const Action& action : kActions) {
    if (std::wcscmp(argv[1], action.name) != 0) continue;
    if ((action.needsWindow && options.className.empty() && options.caption.empty()) ||
        (action.needsId && options.id < 0) || (action.run == SetText && !options.hasText)) {
      std::fprintf(stderr, "gui_driver: %ls needs --class or --caption%s\n", action.name,
                   action.needsId ? " and --id" : "");
      return 2;
    }
    return action.run(options);
  }
  std::fprintf(stderr, "gui_driver: unknown action %ls\n", argv[1]);
  return 2;
}
