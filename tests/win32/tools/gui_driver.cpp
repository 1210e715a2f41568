// Drives another program's windows for the Wine test scripts.
//   gui_driver ACTION [--option value ...]             one step
//   gui_driver script --file STEPS.txt [--out LOG]      the steps of a file, one per line
// A step is an action and its options, e.g. `wait-window --caption " Demo - Installation"`;
// values with blanks go in double quotes (\" and \\ inside them). Lines starting with # are
// comments. A step prefixed with ? may fail: it is logged as skipped and the run goes on.
// `if-window [window options] [--timeout MS]` ... `end` runs the steps between them only when
// such a window shows up within the time (default: is there now); `if-text --id ID --text T`
// likewise when the control has the text; blocks nest.
//
// A run keeps one program (`start`) and one current window (the last one found). Window steps
// look for a visible top-level window of the started program (of any program when none was
// started, or with --any-program 1) by --class, --caption or --caption-like (a pattern with *
// and ?); an option given more than once matches any of its values. Steps without them act on
// the current window.
// Control steps name the control by --id: its name in resources/control_ids.h (IDC_NEXT_BUTTON),
// a message box's IDOK, IDCANCEL or MESSAGE_BOX_TEXT, or its number.
//
// A failed check (expect-*) is reported and the run goes on; any other failed step ends the
// run. The started program is ended when the run ends with it still running. A run writes to
// --out (UTF-8), never to a pipe: Wine's background processes would hold it open. Exit code 0
// when every step passed, 1 otherwise, 2 bad input, 3 when the driver itself crashed (its log
// says where). With --pid-file F a script writes the started program's pid and start time to F
// as it starts, so that whoever runs the driver can end that program (`end-started`) should the
// driver be ended first.
//
// Rectangles and points are in client pixels of the current window, written L,T,R,B (right and
// bottom excluded) or X,Y; each coordinate is a number, w or h (the client width or height), an
// edge of a control (IDC_HEADER_SEPARATOR.bottom, 1.left) or of a list box's item
// (IDC_PREVIEW_LIST[0].left), optionally followed by +N or -N. Colours are RRGGBB, white, black,
// or a system colour: btnface, window, windowtext, highlight.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "gui_driver/pixels.h"
#include "gui_driver/steps.h"
#include "gui_driver/text.h"
#include "gui_driver/window_queries.h"

namespace {
using namespace gui_driver;

constexpr DWORD kWaitTimeoutMs = 10000;
constexpr DWORD kExpectTimeoutMs = 3000;
constexpr DWORD kPollIntervalMs = 25;
// A screenshot is taken once the window's pixels stay the same over this many polls.
constexpr int kStableCaptures = 3;
constexpr int kDefaultMinInk = 10;


struct Run {
  PROCESS_INFORMATION program{};
  bool started = false;
  HHOOK textFitHook = nullptr;
  HWND window = nullptr;
  std::string log;
  int failures = 0;
  std::wstring pidFile;  // the script's --pid-file: where the started program's pid is written
};

void Headline(Run& run, const std::string& text) { run.log += text + "\n"; }

// Details under a headline, each line indented.
void Note(Run& run, const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    run.log += "  " + text.substr(start, end - start) + "\n";
    start = end + 1;
  }
}

// Query results go to the step's own --out file when it has one, else into the run's log.
bool Report(Run& run, const Step& step, const std::string& text) {
  if (const std::wstring* out = Find(step, L"out")) {
    if (WriteFileText(*out, text)) return true;
    Note(run, "cannot write " + Escape(*out));
    return false;
  }
  run.log += text;
  return true;
}

bool ProgramRunning(const Run& run) {
  return run.started && WaitForSingleObject(run.program.hProcess, 0) == WAIT_TIMEOUT;
}

// The started program's windows, unless the step asks for any program's.
Search SearchWindows(const Run& run, const Step& step) {
  bool ours = run.started && !Find(step, L"any-program");
  return FindWindows(step, ours ? run.program.dwProcessId : 0);
}

bool NamesWindow(const Step& step) {
  return Find(step, L"class") || Find(step, L"caption") || Find(step, L"caption-like");
}

// The window a step acts on: the one its options name, else the current one.
HWND StepWindow(Run& run, const Step& step) {
  if (NamesWindow(step)) {
    HWND found = SearchWindows(run, step).found;
    if (found) run.window = found;
    if (!found) Note(run, "no such window");
    return found;
  }
  if (run.window && IsWindow(run.window)) return run.window;
  Note(run, "no current window");
  return nullptr;
}

// The control --id names: a number, or a name of resources/control_ids.h.
bool StepControlId(Run& run, const Step& step, long* id) {
  if (ParseControlId(Text(step, L"id"), id)) return true;
  Note(run, "--id " + Escape(Text(step, L"id")) + " names no control");
  return false;
}

HWND StepControl(Run& run, const Step& step) {
  long id = 0;
  HWND window = StepWindow(run, step);
  if (!window || !StepControlId(run, step, &id)) return nullptr;
  HWND control = GetDlgItem(window, int(id));
  if (!control) Note(run, "no control " + Escape(Text(step, L"id")));
  return control;
}

// Polls a check until it holds or the step's --timeout passes; the last reason is logged.
template <typename Check>
bool Eventually(Run& run, const Step& step, DWORD defaultTimeoutMs, Check check) {
  DWORD timeout = DWORD(Number(step, L"timeout", long(defaultTimeoutMs)));
  DWORD start = GetTickCount();
  std::string reason;
  for (;;) {
    reason.clear();
    if (check(&reason)) return true;
    if (GetTickCount() - start >= timeout) break;
    Sleep(kPollIntervalMs);
  }
  Note(run, reason);
  return false;
}


// When the process started, in 100 ns units; 0 when it cannot be read.
unsigned long long CreationTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// With --text-fit REPORT the program starts suspended, gets text_fit_hook.dll (beside this
// program) hooked onto its main thread before it can open a window, and then measures the texts
// of every dialog it opens into REPORT (see text_fit_hook.cpp).
bool HookTextFit(Run& run, const std::wstring& report) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  std::wstring dll(path, length);
  dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"text_fit_hook.dll";
  HMODULE module = LoadLibraryW(dll.c_str());
  auto hook = module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "TextFitHook"))) : nullptr;
  if (!hook) {
    Note(run, "cannot load TextFitHook from " + ToUtf8(dll));
    return false;
  }
  DeleteFileW(report.c_str());
  run.textFitHook = SetWindowsHookExW(WH_CALLWNDPROCRET, hook, module, run.program.dwThreadId);
  if (!run.textFitHook) Note(run, Format("SetWindowsHookEx failed with error %lu", GetLastError()));
  return run.textFitHook != nullptr;
}

constexpr int kStartAttempts = 3;
constexpr DWORD kStartRetryMs = 500;

bool Start(Run& run, const Step& step) {
  if (run.started) {
    Note(run, "a program was started already");
    return false;
  }
  std::wstring exe = Text(step, L"exe");
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (const std::wstring* arguments = Find(step, L"args")) commandLine += L" " + *arguments;
  const std::wstring* report = Find(step, L"text-fit");
  // The program inherits the variable that names the report.
  SetEnvironmentVariableW(L"QUIVER_TEXT_FIT_REPORT", report ? report->c_str() : nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Wine under load now and then refuses a start with ERROR_INTERNAL_ERROR and takes the same
  // one a moment later: that one error is tried again, a few times, and said in the log.
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
    if (CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, report ? CREATE_SUSPENDED : 0, nullptr,
                       nullptr, &startup, &run.program)) {
      error = ERROR_SUCCESS;
      break;
    }
    error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR) break;
    Note(run, Format("CreateProcess failed with error %lu on attempt %d", error, attempt));
    Sleep(kStartRetryMs);
  }
  if (error != ERROR_SUCCESS) {
    Note(run, Format("CreateProcess failed with error %lu", error));
    return false;
  }
  run.started = true;
  // Written at once, so that whoever runs the driver can end the program should the driver die.
  if (!run.pidFile.empty() &&
      !WriteFileText(run.pidFile, Format("%lu %llu\n", run.program.dwProcessId, CreationTime(run.program.hProcess))))
    Note(run, "cannot write " + Escape(run.pidFile));
  if (!report) return true;
  bool hooked = HookTextFit(run, *report);
  ResumeThread(run.program.hThread);
  return hooked;
}

bool WaitExit(Run& run, const Step& step) {
  if (!run.started) {
    Note(run, "no program was started");
    return false;
  }
  DWORD timeout = DWORD(Number(step, L"timeout", long(kWaitTimeoutMs)));
  if (WaitForSingleObject(run.program.hProcess, timeout) != WAIT_OBJECT_0) {
    Note(run, "the program is still running");
    return false;
  }
  DWORD code = 0;
  GetExitCodeProcess(run.program.hProcess, &code);
  long expected = Number(step, L"code", 0);
  if (long(code) == expected) return true;
  Note(run, Format("exit code %lu, expected %ld", code, expected));
  return false;
}

// Ends the program that an earlier run wrote into its --pid-file, if it still runs, and waits
// until its windows are gone: a run that died leaves its program on the screen, under the next
// run's. The pid counts only while its process is the one started then (pids are reused).
bool EndStarted(Run& run, const Step& step) {
  std::string text;
  unsigned long pid = 0;
  unsigned long long started = 0;
  if (!ReadFileText(Text(step, L"pid-file"), &text) || std::sscanf(text.c_str(), "%lu %llu", &pid, &started) != 2) {
    Note(run, "no pid and start time in " + Escape(Text(step, L"pid-file")));
    return false;
  }
  DWORD timeout = DWORD(Number(step, L"timeout", long(kWaitTimeoutMs)));
  // A process that cannot be opened has ended, and its windows with it.
  HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, pid);
  if (!process) return true;
  bool same = CreationTime(process) == started;
  bool ended = !same || WaitForSingleObject(process, 0) == WAIT_OBJECT_0 ||
               (TerminateProcess(process, 1) && WaitForSingleObject(process, timeout) == WAIT_OBJECT_0);
  CloseHandle(process);
  if (!ended) {
    Note(run, Format("program %lu is still running", pid));
    return false;
  }
  if (!same) return true;
  Step any;
  return Eventually(run, step, timeout, [&](std::string* reason) {
    Search left = FindWindows(any, pid);
    *reason = "its windows are still there:\n" + left.listing;
    return left.count == 0;
  });
}

bool WaitWindow(Run& run, const Step& step) {
  HWND found = nullptr;
  bool ok = Eventually(run, step, kWaitTimeoutMs, [&](std::string* reason) {
    found = SearchWindows(run, step).found;
    if (found) return true;
    // Another program's window (--any-program) may well come after ours has ended.
    if (run.started && !Find(step, L"any-program") && !ProgramRunning(run)) {
      DWORD code = 0;
      GetExitCodeProcess(run.program.hProcess, &code);
      *reason = Format("the program ended (exit code %lu) without the window", code);
      return false;
    }
    Step any;
    Search all = SearchWindows(run, any);
    *reason = "timed out; visible windows:\n" + all.listing;
    return false;
  });
  if (ok) run.window = found;
  return ok;
}

// Like wait-window, but not finding the window is an answer, not a failure: the steps up to
// the matching `end` are skipped.
bool IfWindow(Run& run, const Step& step) {
  DWORD timeout = DWORD(Number(step, L"timeout", 0));
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = SearchWindows(run, step).found) {
      run.window = found;
      return true;
    }
    if (GetTickCount() - start >= timeout || (run.started && !ProgramRunning(run))) return false;
    Sleep(kPollIntervalMs);
  }
}

// Whether the control's text is the given one, now or within --timeout.
bool IfText(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  if (!control) return false;
  DWORD timeout = DWORD(Number(step, L"timeout", 0));
  DWORD start = GetTickCount();
  std::wstring expected = Text(step, L"text");
  for (;;) {
    if (TextOf(control) == expected) return true;
    if (GetTickCount() - start >= timeout) return false;
    Sleep(kPollIntervalMs);
  }
}

bool End(Run&, const Step&) { return true; }

bool WaitGone(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  if (!window) return true;
  return Eventually(run, step, kWaitTimeoutMs, [&](std::string* reason) {
    *reason = "the window is still there";
    return !IsWindow(window) || !IsWindowVisible(window);
  });
}

bool Describe(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  if (!window) return false;
  ControlListing listing{window, DescribeWindow(window)};
  EnumChildWindows(window, AddControl, LPARAM(&listing));
  return Report(run, step, listing.lines);
}

bool ListWindows(Run& run, const Step& step) {
  Step any;
  return Report(run, step, SearchWindows(run, any).listing);
}

// Like a user's click: nothing happens on a hidden or disabled button. Posted, so that a
// click that opens a modal dialog does not block the driver.
bool Click(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  if (!control) return false;
  if (!IsWindowVisible(control) || !IsWindowEnabled(control)) {
    Note(run, "the control is hidden or disabled");
    return false;
  }
  return PostMessageW(control, BM_CLICK, 0, 0);
}

// The notification a button sends its dialog, without the button.
bool Command(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  if (!control) return false;
  return PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED), LPARAM(control));
}

bool Tick(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  if (!control) return false;
  if (AskControl(control, BM_GETCHECK) != BST_CHECKED && !Click(run, step)) return false;
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    *reason = "the box does not get ticked";
    return AskControl(control, BM_GETCHECK) == BST_CHECKED;
  });
}

bool Close(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  return window && PostMessageW(window, WM_CLOSE, 0, 0);
}

bool SetText(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  DWORD_PTR result = 0;
  return control && SendMessageTimeoutW(control, WM_SETTEXT, 0, LPARAM(Text(step, L"text").c_str()),
                                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
}

// A message with numbers for parameters, e.g. LB_SETTOPINDEX (0x197) to scroll a list.
bool Send(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  DWORD_PTR result = 0;
  return control && SendMessageTimeoutW(control, UINT(Number(step, L"msg", 0)), WPARAM(Number(step, L"wparam", 0)),
                                        LPARAM(Number(step, L"lparam", 0)), SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                                        &result);
}

// Replaces the edit's text character by character, as typing would.
bool Type(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  if (!control) return false;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(control, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result)) return false;
  for (wchar_t c : Text(step, L"text"))
    if (!SendMessageTimeoutW(control, WM_CHAR, c, 1, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result)) return false;
  return true;
}

// --text T compares the text as it is; --escaped T as describe writes it (line breaks as \n).
bool ExpectText(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  if (!control) return false;
  const std::wstring* escaped = Find(step, L"escaped");
  if (!escaped && !Find(step, L"text")) {
    Note(run, "--text or --escaped is missing");
    return false;
  }
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    std::wstring actual = TextOf(control);
    *reason = "text is \"" + Escape(actual) + "\"";
    return escaped ? Escape(actual) == ToUtf8(*escaped) : actual == Text(step, L"text");
  });
}

struct StateQuery {
  const wchar_t* option;
  long (*read)(HWND control);
};

constexpr StateQuery kStates[] = {
    {L"visible", [](HWND control) -> long { return IsWindowVisible(control) ? 1 : 0; }},
    {L"enabled", [](HWND control) -> long { return IsWindowEnabled(control) ? 1 : 0; }},
    {L"checked", [](HWND control) { return AskControl(control, BM_GETCHECK); }},
    {L"pos", [](HWND control) { return AskControl(control, PBM_GETPOS); }},
};

// --exists 0 expects no such control; otherwise each of --visible, --enabled, --checked and
// --pos that is given must hold.
bool ExpectState(Run& run, const Step& step) {
  long id = 0;
  HWND window = StepWindow(run, step);
  if (!window || !StepControlId(run, step, &id)) return false;
  bool wantExists = Number(step, L"exists", 1) != 0;
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    HWND control = GetDlgItem(window, int(id));
    if (!control || !wantExists) {
      *reason = control ? "the control exists" : "no such control";
      return !control && !wantExists;
    }
    for (const StateQuery& state : kStates) {
      const std::wstring* wanted = Find(step, state.option);
      if (!wanted) continue;
      long actual = state.read(control);
      if (actual == std::wcstol(wanted->c_str(), nullptr, 0)) continue;
      *reason = Format("%ls is %ld", state.option, actual);
      return false;
    }
    return true;
  });
}

bool ExpectWindows(Run& run, const Step& step) {
  long expected = Number(step, L"count", 1);
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    Search search = SearchWindows(run, step);
    *reason = Format("%d matching windows:\n", search.count) + search.listing;
    return search.count == expected;
  });
}

// Centred in the work area as far as the area allows, within a pixel of rounding.
bool ExpectCentred(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  if (!window) return false;
  RECT area, rect;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
    SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    GetWindowRect(window, &rect);
    LONG x = area.left + (area.right - area.left - (rect.right - rect.left)) / 2;
    LONG y = area.top + (area.bottom - area.top - (rect.bottom - rect.top)) / 2;
    x = x < area.left ? area.left : x;
    y = y < area.top ? area.top : y;
    *reason = "window at " + RectText(rect) + " in the work area " + RectText(area);
    return labs(rect.left - x) <= 1 && labs(rect.top - y) <= 1;
  });
}

bool ExpectFill(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  DWORD colour = 0;
  if (!window) return false;
  if (!ParseColour(Text(step, L"colour"), &colour)) {
    Note(run, "bad --colour " + Escape(Text(step, L"colour")));
    return false;
  }
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    RECT rect;
    Pixels pixels;
    if (!CaptureClientRect(window, step, &rect, &pixels, reason)) return false;
    long wrong = 0;
    std::string first;
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x)
        if (PixelAt(pixels, x, y) != colour && wrong++ == 0)
          first = Format("%06lX at %ld,%ld", PixelAt(pixels, x, y), x, y);
    *reason = Format("%ld pixels of %s differ from %06lX, the first ", wrong, RectText(rect).c_str(), colour) + first;
    return wrong == 0;
  });
}

bool ExpectInk(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  if (!window) return false;
  long wanted = Number(step, L"min", kDefaultMinInk);
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    RECT rect;
    Pixels pixels;
    if (!CaptureClientRect(window, step, &rect, &pixels, reason)) return false;
    long ink = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x) {
        DWORD p = PixelAt(pixels, x, y);
        if (int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF) < 3 * kInkLevel) ++ink;
      }
    *reason = Format("%ld dark pixels in %s, expected at least %ld", ink, RectText(rect).c_str(), wanted);
    return ink >= wanted;
  });
}

// The position a progress bar shows on the screen, in percent of its client width: the page
// that owns the bar may be too busy to answer PBM_GETPOS. The drawn length runs to the last
// pixel of the bar colour (--colour, default highlight) in the bar's middle row, so that the
// gaps of a bar drawn in blocks do not shorten it. A mirrored bar (a right-to-left page's) fills
// from its right edge.
bool ExpectBar(Run& run, const Step& step) {
  HWND control = StepControl(run, step);
  if (!control) return false;
  DWORD colour = 0;
  std::wstring colourName = Find(step, L"colour") ? Text(step, L"colour") : L"highlight";
  if (!ParseColour(colourName, &colour)) {
    Note(run, "bad --colour " + Escape(colourName));
    return false;
  }
  long wanted = Number(step, L"pos", 0);
  return Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    if (!IsWindowVisible(control)) {
      *reason = "the bar is gone";
      return false;
    }
    RECT client = ClientRectOnScreen(control);
    LONG width = client.right - client.left;
    LONG middle = (client.top + client.bottom) / 2;
    RECT row = {client.left, middle, client.right, middle + 1};
    Pixels pixels;
    if (width <= 0 || !Uncovered(GetAncestor(control, GA_ROOT), reason) || !CaptureScreen(row, &pixels)) {
      if (reason->empty()) *reason = "cannot capture the bar";
      return false;
    }
    bool mirrored = (GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    LONG drawn = 0;
    for (LONG x = 0; x < width; ++x)
      if (PixelAt(pixels, x, 0) == colour) drawn = std::max(drawn, mirrored ? width - x : x + 1);
    long shown = long((drawn * 100 + width / 2) / width);
    *reason = Format("the bar is drawn over %ld of %ld pixels: position %ld", drawn, width, shown);
    return shown == wanted;
  });
}

bool QueryPixel(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  LONG point[2];
  if (!window || !ParseCoordinates(window, Text(step, L"at"), point, 2)) return false;
  Pixels pixels;
  RECT client = ClientRectOnScreen(window);
  RECT one = {client.left + point[0], client.top + point[1], client.left + point[0] + 1, client.top + point[1] + 1};
  if (!CaptureScreen(one, &pixels)) return false;
  return Report(run, step, Format("pixel %ld,%ld=%06lX\n", point[0], point[1], PixelAt(pixels, 0, 0)));
}

// A list box's item count, its top item and the items it shows: those whose rectangles meet its
// client area, e.g. "list items=2000 top=1998 shown=1998 1999".
bool ListView(Run& run, const Step& step) {
  HWND list = StepControl(run, step);
  if (!list) return false;
  long count = AskControl(list, LB_GETCOUNT), top = AskControl(list, LB_GETTOPINDEX);
  RECT client;
  GetClientRect(list, &client);
  std::string shown;
  for (long item = top; item >= 0 && item < count; ++item) {
    RECT rect{}, common;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(list, LB_GETITEMRECT, WPARAM(item), LPARAM(&rect), SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                             &result) ||
        LONG(result) == LB_ERR)
      return false;
    if (rect.left >= client.right || rect.top >= client.bottom) break;  // later items lie further on
    if (IntersectRect(&common, &rect, &client)) shown += Format(shown.empty() ? "%ld" : " %ld", item);
  }
  return Report(run, step, Format("list items=%ld top=%ld shown=", count, top) + shown + "\n");
}

// The Windows version that Wine reports to this process (GetVersion, major.minor), and so to the
// programs it starts, and its family: nt, or 9x (Windows 95, 98 and Me: the high bit set).
bool ExpectWindowsVersion(Run& run, const Step& step) {
  const std::wstring* wantedVersion = Find(step, L"version");
  DWORD version = GetVersion();
  std::string reported = Format("%lu.%lu", version & 0xFF, (version >> 8) & 0xFF);
  std::string family = (version & 0x80000000u) ? "9x" : "nt";
  if ((!wantedVersion || ToUtf8(*wantedVersion) == reported) && ToUtf8(Text(step, L"family")) == family) return true;
  Note(run, "Windows " + reported + " of the " + family + " family is reported");
  return false;
}

bool SysColours(Run& run, const Step& step) {
  std::string line = "colours";
  for (const NamedColour& named : kNamedColours) {
    DWORD colour = 0;
    ParseColour(named.name, &colour);
    line += Format(" %ls=%06lX", named.name, colour);
  }
  return Report(run, step, line + "\n");
}

// The whole window as on the screen once it has no part left to paint and its pixels stay the
// same over a few captures.
bool Capture(Run& run, const Step& step) {
  HWND window = StepWindow(run, step);
  if (!window) return false;
  Pixels previous, current;
  int same = 0;
  bool stable = Eventually(run, step, kExpectTimeoutMs, [&](std::string* reason) {
    *reason = "the window does not finish painting";
    if (NeedsPainting(window) || !Uncovered(window, reason)) return false;
    RECT rect;
    if (!GetWindowRect(window, &rect)) {
      *reason = "the window is gone";
      return false;
    }
    if (!CaptureScreen(rect, &current)) return false;
    RECT changed = ChangedArea(previous, current);
    same = IsRectEmpty(&changed) ? same + 1 : 0;
    *reason = "the window's pixels keep changing, last in " + RectText(changed);
    previous = current;
    return same + 1 >= kStableCaptures;
  });
  if (!stable) return false;
  if (WriteBmp(Text(step, L"out"), current)) return true;
  Note(run, "cannot write " + Escape(Text(step, L"out")));
  return false;
}

bool RunScript(Run& run, const Step& step);

// A guard that does not hold skips the steps up to its `end`; it never fails.
enum class Kind { Act, Check, Guard };

struct Action {
  const wchar_t* name;
  bool (*run)(Run& run, const Step& step);
  Kind kind;
  const wchar_t* required;  // option names, blank-separated
  const char* usage;
};

constexpr Action kActions[] = {
    {L"start", Start, Kind::Act, L"exe",
     "--exe PATH [--args ARGS] [--text-fit REPORT]: starts the program (measuring its dialogs' texts)"},
    {L"wait-exit", WaitExit, Kind::Act, L"", "[--code N] [--timeout MS]: the program ends with exit code N (0)"},
    {L"wait-window", WaitWindow, Kind::Act, L"", "WINDOW [--timeout MS]: the window shows up; it becomes current"},
    {L"if-window", IfWindow, Kind::Guard, L"", "WINDOW [--timeout MS] ... end: steps run only if it shows up"},
    {L"if-text", IfText, Kind::Guard, L"id text", "--id ID --text T [--timeout MS] ... end: only if it has the text"},
    {L"end", End, Kind::Act, L"", "ends an if-window block"},
    {L"wait-gone", WaitGone, Kind::Act, L"", "[WINDOW] [--timeout MS]: the window is destroyed or hidden"},
    {L"describe", Describe, Kind::Act, L"", "[WINDOW] [--out FILE]: the window and its controls, one line each"},
    {L"list-windows", ListWindows, Kind::Act, L"", "[--out FILE]: the visible top-level windows"},
    {L"click", Click, Kind::Act, L"id", "--id ID: clicks a visible, enabled button (BM_CLICK)"},
    {L"command", Command, Kind::Act, L"id", "--id ID: posts the button's WM_COMMAND to its dialog"},
    {L"tick", Tick, Kind::Act, L"id", "--id ID: clicks a check box unless it is ticked already"},
    {L"close", Close, Kind::Act, L"", "[WINDOW]: posts WM_CLOSE"},
    {L"set-text", SetText, Kind::Act, L"id text", "--id ID --text T: sets the control's text (WM_SETTEXT)"},
    {L"send", Send, Kind::Act, L"id msg", "--id ID --msg M [--wparam N] [--lparam N]: sends the control a message"},
    {L"type", Type, Kind::Act, L"id text", "--id ID --text T: replaces an edit's text by typing it"},
    {L"capture", Capture, Kind::Act, L"out", "[WINDOW] --out FILE: saves the window as a 24-bit BMP"},
    {L"pixel", QueryPixel, Kind::Act, L"at", "--at X,Y [--out FILE]: the colour at a client point"},
    {L"sys-colours", SysColours, Kind::Act, L"", "[--out FILE]: the named colours' values"},
    {L"list-view", ListView, Kind::Act, L"id", "--id ID [--out FILE]: a list box's count, top item and items shown"},
    {L"expect-text", ExpectText, Kind::Check, L"id", "--id ID --text T|--escaped T [--timeout MS]: its text"},
    {L"expect-state", ExpectState, Kind::Check, L"id",
     "--id ID [--exists 0] [--visible B] [--enabled B] [--checked N] [--pos N] [--timeout MS]"},
    {L"expect-windows", ExpectWindows, Kind::Check, L"", "[WINDOW] [--count N]: N (1) such windows"},
    {L"expect-windows-version", ExpectWindowsVersion, Kind::Check, L"family",
     "--family nt|9x [--version MAJOR.MINOR]: the Windows version reported to the programs"},
    {L"expect-centred", ExpectCentred, Kind::Check, L"", "[WINDOW]: centred in the work area"},
    {L"expect-fill", ExpectFill, Kind::Check, L"rect colour", "--rect L,T,R,B --colour C [--timeout MS]: every pixel has it"},
    {L"expect-bar", ExpectBar, Kind::Check, L"id pos",
     "--id ID --pos P [--colour C] [--timeout MS]: the progress bar is drawn to P percent"},
    {L"expect-ink", ExpectInk, Kind::Check, L"rect", "--rect L,T,R,B [--min N] [--timeout MS]: N (10) dark pixels"},
    {L"script", RunScript, Kind::Act, L"file", "--file STEPS [--out LOG] [--pid-file F] [--trace 1]: runs the file's steps"},
    {L"end-started", EndStarted, Kind::Act, L"pid-file",
     "--pid-file FILE [--timeout MS]: ends the program a script started and waits until its windows are gone"},
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: gui_driver ACTION [--option value ...]; WINDOW is --class, --caption, --caption-like;\n"
               "  ID is a control's name in resources/control_ids.h (or a message box's IDOK, IDCANCEL,\n"
               "  MESSAGE_BOX_TEXT) or its number\n");
  for (const Action& action : kActions) std::fprintf(stderr, "  %ls %s\n", action.name, action.usage);
}

const Action* FindAction(const std::wstring& name) {
  for (const Action& action : kActions)
    if (name == action.name) return &action;
  return nullptr;
}

// Every option the action requires is there, and --id names a control (a misspelt name is a bad
// step, not a control that happens to be missing).
bool WellFormed(const Action& action, const Step& step) {
  std::vector<std::wstring> names;
  SplitWords(action.required, &names);
  for (const std::wstring& name : names)
    if (!Find(step, name.c_str())) return false;
  long id = 0;
  return !Find(step, L"id") || ParseControlId(Text(step, L"id"), &id);
}

enum class Outcome { Passed, Failed, Skipped, Stop };

Outcome RunStep(Run& run, const Step& step) {
  const Action* action = FindAction(step.action);
  if (!action || !WellFormed(*action, step)) {
    Headline(run, "BAD STEP: " + step.line);
    ++run.failures;
    return Outcome::Stop;
  }
  size_t mark = run.log.size();
  if (action->run(run, step)) return Outcome::Passed;
  std::string details = run.log.substr(mark);
  run.log.resize(mark);
  if (step.optional) {
    Headline(run, "skipped: " + step.line);
    run.log += details;
    return Outcome::Skipped;
  }
  Headline(run, "FAIL: " + step.line);
  run.log += details;
  ++run.failures;
  return action->kind == Kind::Check ? Outcome::Failed : Outcome::Stop;
}

bool RunScript(Run& run, const Step& step) {
  std::string text;
  if (!ReadFileText(Text(step, L"file"), &text)) {
    Note(run, "cannot read " + Escape(Text(step, L"file")));
    return false;
  }
  run.pidFile = Text(step, L"pid-file");
  int skippedBlocks = 0;  // if-window blocks being skipped, nested
  bool trace = Number(step, L"trace", 0) != 0;
  DWORD started = GetTickCount();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::wstring> words;
    Step inner;
    inner.line = line.substr(first);
    if (!SplitWords(FromUtf8(inner.line), &words) || !MakeStep(words, &inner)) {
      Headline(run, "BAD STEP: " + inner.line);
      ++run.failures;
      return true;
    }
    const Action* action = FindAction(inner.action);
    bool guard = action && action->kind == Kind::Guard;
    if (skippedBlocks) {
      if (guard) ++skippedBlocks;
      if (inner.action == L"end") --skippedBlocks;
      continue;
    }
    if (guard && WellFormed(*action, inner)) {
      if (!action->run(run, inner)) skippedBlocks = 1;
      continue;
    }
    if (trace) Headline(run, Format("%6lu ms ", GetTickCount() - started) + inner.line);
    if (RunStep(run, inner) == Outcome::Stop) return true;
  }
  return true;
}

// Ends the program the run started if the steps left it running.
void EndRun(Run& run) {
  if (!run.started) return;
  if (run.textFitHook) UnhookWindowsHookEx(run.textFitHook);
  if (ProgramRunning(run)) {
    Headline(run, "FAIL: the program was still running at the end; ended it");
    ++run.failures;
    TerminateProcess(run.program.hProcess, 1);
    WaitForSingleObject(run.program.hProcess, kWaitTimeoutMs);
  }
  CloseHandle(run.program.hThread);
  CloseHandle(run.program.hProcess);
}

// The run and its log file, for the crash report.
Run* g_run = nullptr;
const std::wstring* g_logFile = nullptr;

// A crash of the driver is a fault of this tool, never of the program it drives: the log gets
// what it had so far and where the driver crashed (an offset into gui_driver.exe, to look up in
// a map of the build), the started program is ended, and the driver exits at once rather than
// wait on Wine's crash dialog, which would cover the screen the next runs read.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  auto offset = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(record.ExceptionAddress) -
                                                reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr)));
  Headline(*g_run, Format("FAIL: gui_driver crashed: exception %08lX at gui_driver.exe+0x%llX",
                          record.ExceptionCode, offset));
  ++g_run->failures;
  EndRun(*g_run);
  if (!g_logFile || !WriteFileText(*g_logFile, g_run->log))
    std::fwrite(g_run->log.data(), 1, g_run->log.size(), stderr);
  ExitProcess(3);
}
}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::wstring> words;
  for (int i = 1; argv && i < argc; ++i) words.push_back(argv[i]);
  Step step;
  if (!MakeStep(words, &step) || step.optional) {
    PrintUsage();
    return 2;
  }
  for (const std::wstring& word : words) step.line += (step.line.empty() ? "" : " ") + ToUtf8(word);
  const Action* action = FindAction(step.action);
  if (!action || !WellFormed(*action, step)) {
    std::fprintf(stderr, "gui_driver: bad step: %s\n", step.line.c_str());
    PrintUsage();
    return 2;
  }
  Run run;
  g_run = &run;
  if (action->run == RunScript) g_logFile = Find(step, L"out");
  SetUnhandledExceptionFilter(ReportCrash);
  RunStep(run, step);
  EndRun(run);
  // A script's --out is the run's log; a single query step has written its own --out itself.
  bool logged = action->run == RunScript && Find(step, L"out")
                    ? WriteFileText(Text(step, L"out"), run.log)
                    : std::fwrite(run.log.data(), 1, run.log.size(), stderr) == run.log.size();
  if (!logged) return 2;
  return run.failures ? 1 : 0;
}
