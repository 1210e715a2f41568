#include "wizard/copy_run_win32.h"

#include <commctrl.h>

#include <cstring>

#include "control_ids.h"
#include "install/copy_library_files.h"
#include "install/entry_content.h"
#include "install/file_system.h"
#include "install/path_limits.h"
#include "language/wide_text_win32.h"
#include "wizard/wizard_transitions.h"

namespace {
constexpr int kProgressEnd = 100;
constexpr WPARAM kFinalProgress = 99;
constexpr DWORD kPauseBeforeFirstFileMs = 500;
constexpr DWORD kPauseAfterEachFileMs = 60;
// The pauses after the files together take at most this long: a library of thousands of icons
// would otherwise keep its user waiting minutes for nothing.
constexpr DWORD kPausesAfterFilesMs = 3000;
constexpr DWORD kPauseAfterLastFileMs = 1000;

struct CopyRun {
  HWND page;
  UINT nameCodePage;
  bool started;
  DWORD pauseAfterEachFileMs;
};

DWORD PauseAfterEachFile(uint32_t entryCount) {
  if (entryCount == 0) return kPauseAfterEachFileMs;
  DWORD share = kPausesAfterFilesMs / entryCount;
  return share < kPauseAfterEachFileMs ? share : kPauseAfterEachFileMs;
}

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
  wchar_t name[kDisplayNameBytes];
  Utf8ToWide(displayName, name, kDisplayNameBytes);
  SetDlgItemTextW(static_cast<CopyRun*>(context)->page, IDC_COPY_FILE, name);
}

void OnFileWritten(void* context, uint32_t percent, const char*) {
  SetCopyProgress(static_cast<CopyRun*>(context)->page, percent);
  Sleep(static_cast<CopyRun*>(context)->pauseAfterEachFileMs);
}
bool FileSystemName(void* context, const char* storedName, char* out, size_t outSize) {
  return StoredNameToUtf8(storedName, static_cast<CopyRun*>(context)->nameCodePage, out, outSize);
}
}  // namespace

void SetCopyProgress(HWND page, WPARAM position) {
  SendDlgItemMessageW(page, IDC_COPY_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, kProgressEnd));
  SendDlgItemMessageW(page, IDC_COPY_PROGRESS, PBM_SETPOS, position, 0);
}

// The bar ends one short of full. A folder that cannot be created ends the run before it shows
// any sign of starting, so there is no cursor to restore then.
INT_PTR RunCopyOnPage(HWND page, const char* destinationFolder, const LibraryEntry* entries, uint32_t entryCount,
                      UINT nameCodePage, const ByteSource* package) {
  CopyRun run{page, nameCodePage, false, PauseAfterEachFile(entryCount)};
  CopyCallbacks callbacks{&run, OnCopyStarted, OnFileStarted, OnFileWritten, FileSystemName};
  SystemFileSystemState fileSystemState;
  FileSystem fileSystem = MakeSystemFileSystem(&fileSystemState);
  // The entries' bytes are inflated again from the installer as they are written, one at a time.
  StreamContentState stream{};
  EntryContent content{};
  PackageError error = PackageError::None;
  bool streamed = package && BeginStreamContent(*package, &stream, &error);
  if (streamed) content = StreamEntryContent(&stream);
  int copied = (!package || streamed) &&
               CopyLibraryFiles(fileSystem, destinationFolder, entries, entryCount, callbacks, nullptr,
                                streamed ? &content : nullptr);
  EndStreamContent(&stream);
  if (!copied) {
    if (run.started) SetStandardCursor(IDC_ARROW);
    return kResultBack;
  }
  SendDlgItemMessageW(page, IDC_COPY_PROGRESS, PBM_SETPOS, kFinalProgress, 0);
  SetStandardCursor(IDC_ARROW);
  Sleep(kPauseAfterLastFileMs);
  return kResultNext;
}
