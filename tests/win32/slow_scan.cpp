// Linked into quiver-stub-slowscan only: the library scan behind the welcome page starts a few
// seconds late, so that a test can see the page as a user of a very large library sees it while
// the rest is read (the first screen drawn, placeholders further on, Install waiting) and then
// see it complete. The scan itself is the program's own.
#include <windows.h>

#include "library/library_scan.h"

namespace {
constexpr DWORD kScanDelayMs = 4000;
}

// ld matches --wrap names without the target's leading underscore (see cmake/win32.cmake), so the
// C names below stand for the mangled RunLibraryScan(LibraryScan*) on both targets.
extern "C" void __real__Z14RunLibraryScanP11LibraryScan(LibraryScan* scan);

extern "C" void __wrap__Z14RunLibraryScanP11LibraryScan(LibraryScan* scan) {
  // Waits in small steps, so that a program closed meanwhile still ends at once.
  for (DWORD waited = 0; waited < kScanDelayMs && !scan->stop.load(); waited += 50) Sleep(50);
  __real__Z14RunLibraryScanP11LibraryScan(scan);
}
