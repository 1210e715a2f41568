#include "wizard/copy_run_win32.h"

#include <commctrl.h>

#include "control_ids.h"
#include "install/copy_library_files.h"
#include "install/file_system.h"
#include "wizard/wizard_transitions.h"

namespace {
constexpr int kProgressEnd = 100;
constexpr WPARAM kFinalProgress = 99;
constexpr DWORD kPauseBeforeFirstFileMs = 500;
constexpr DWORD kPauseAfterEachFileMs = 60;
constexpr DWORD kPauseAfterLastFileMs = 1000;

struct CopyRun {
  HWND page;
  bool started;
};

void SetStandardCursor(LPCSTR cursor) { SetCursor(LoadCursorA(nullptr, cursor)); }

// The run starts from a posted message, taken before the new page's first paint: paint now.
void OnCopyStarted(void* context) {
  CopyRun* run = static_cast<CopyRun*>(context);
  run->started = true;
  UpdateWindow(run->page);
  Sleep(kPauseBeforeFirstFileMs);
  SetStandardCursor(IDC_WAIT);
}

void OnFileStarted(void* context, const char* displayName) {
  SetDlgItemTextA(static_cast<CopyRun*>(context)->page, IDC_COPY_FILE, displayName);
}

void OnFileWritten(void* context, uint32_t percent, const char*) {
  SetCopyProgress(static_cast<CopyRun*>(context)->page, percent);
  Sleep(kPauseAfterEachFileMs);
}
}  // namespace

void SetCopyProgress(HWND page, WPARAM position) {
  SendDlgItemMessageA(page, IDC_COPY_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, kProgressEnd));
  SendDlgItemMessageA(page, IDC_COPY_PROGRESS, PBM_SETPOS, position, 0);
}

// The bar ends one short of full. A folder that cannot be created ends the run before it shows
// any sign of starting, so there is no cursor to restore then.
INT_PTR RunCopyOnPage(HWND page, const char* destinationFolder, const LibraryEntry* entries, uint32_t entryCount) {
  CopyRun run{page, false};
  CopyCallbacks callbacks{&run, OnCopyStarted, OnFileStarted, OnFileWritten};
  SystemFileSystemState fileSystemState;
  FileSystem fileSystem = MakeSystemFileSystem(&fileSystemState);
  if (!CopyLibraryFiles(fileSystem, destinationFolder, entries, entryCount, callbacks, nullptr)) {
    if (run.started) SetStandardCursor(IDC_ARROW);
    return kResultBack;
  }
  SendDlgItemMessageA(page, IDC_COPY_PROGRESS, PBM_SETPOS, kFinalProgress, 0);
  SetStandardCursor(IDC_ARROW);
  Sleep(kPauseAfterLastFileMs);
  return kResultNext;
}
