// The time a user waits for a program's first window: starts the program, waits until one of its
// dialogs is on the screen with nothing left to paint in it or in its controls, and takes the
// time from the start; then closes it (WM_CLOSE, as the title bar's close box does) and waits for
// it to end. The installer and the floor (a program that shows one empty dialog) run in turns, so
// that both see the same load. Prints for each the best and the median of the runs, in ms.
// Usage: first_window_win32.exe INSTALLER FLOOR [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win32_timing.h"

namespace {
constexpr DWORD kGiveUpMs = 60000;
constexpr DWORD kCloseMs = 10000;

BOOL CALLBACK FindUnpainted(HWND window, LPARAM unpainted) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) *reinterpret_cast<bool*>(unpainted) = true;
  return TRUE;
}

struct Search {
  DWORD process;
  HWND shown;  // a dialog of the process that is visible and wholly painted
};

BOOL CALLBACK FindShownDialog(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16];
  if (process != search->process || !IsWindowVisible(window) || !GetClassNameA(window, className, sizeof className) ||
      lstrcmpA(className, "#32770") != 0)
    return TRUE;
  bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  if (unpainted) return TRUE;
  search->shown = window;
  return FALSE;
}

// Milliseconds from starting `exe` to its first dialog shown; a negative number on failure.
double TimeFirstWindow(const std::string& exe) {
  std::string commandLine = "\"" + exe + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION program{};
  LARGE_INTEGER start = bench::Now();
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &program)) {
    std::fprintf(stderr, "cannot start %s (error %lu)\n", exe.c_str(), GetLastError());
    return -1;
  }
  Search search{program.dwProcessId, nullptr};
  double elapsed = -1;
  while (bench::Milliseconds(start, bench::Now()) < kGiveUpMs &&
         WaitForSingleObject(program.hProcess, 0) == WAIT_TIMEOUT) {
    EnumWindows(FindShownDialog, reinterpret_cast<LPARAM>(&search));
    if (search.shown) {
      elapsed = bench::Milliseconds(start, bench::Now());
      break;
    }
    Sleep(1);
  }
  if (search.shown) PostMessageA(search.shown, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(program.hProcess, kCloseMs) != WAIT_OBJECT_0) {
    TerminateProcess(program.hProcess, 1);
    WaitForSingleObject(program.hProcess, kCloseMs);
  }
  CloseHandle(program.hThread);
  CloseHandle(program.hProcess);
  if (elapsed < 0) std::fprintf(stderr, "%s showed no dialog\n", exe.c_str());
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_window_win32 INSTALLER FLOOR [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  std::vector<double> installer, floor;
  // One unmeasured run of each: the first start of a program also loads Wine's own libraries.
  for (int run = -1; run < runs; ++run) {
    double ours = TimeFirstWindow(argv[1]), empty = TimeFirstWindow(argv[2]);
    if (ours < 0 || empty < 0) return 1;
    if (run < 0) continue;
    installer.push_back(ours);
    floor.push_back(empty);
  }
  bench::ReportRuns("installer", installer);
  bench::ReportRuns("empty-dialog", floor);
  return 0;
}
