// Linked into quiver-stub-slowcopy only: after the first file is written the copy page holds for a
// few seconds and meanwhile answers messages, so that a test can see the page as it is while it
// copies (the file's name, the bar under way) however fast the machine. The copy itself is the
// program's own.
#include <windows.h>

#include "install/copy_library_files.h"

namespace {
constexpr DWORD kHoldAfterFirstFileMs = 2000;

struct HeldRun {
  CopyCallbacks program;  // the page's own callbacks
  bool held;
};

void AnswerMessagesFor(DWORD milliseconds) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

void OnFileWritten(void* context, uint32_t percent, const char* targetPath) {
  HeldRun* run = static_cast<HeldRun*>(context);
  if (run->program.fileWritten) run->program.fileWritten(run->program.context, percent, targetPath);
  if (!run->held) AnswerMessagesFor(kHoldAfterFirstFileMs);
  run->held = true;
}

void OnCopyStarted(void* context) {
  HeldRun* run = static_cast<HeldRun*>(context);
  if (run->program.copyStarted) run->program.copyStarted(run->program.context);
}

void OnFileStarted(void* context, const char* displayName) {
  HeldRun* run = static_cast<HeldRun*>(context);
  if (run->program.fileStarted) run->program.fileStarted(run->program.context, displayName);
}

bool FileSystemName(void* context, const char* storedName, char* out, size_t outSize) {
  HeldRun* run = static_cast<HeldRun*>(context);
  return run->program.fileSystemName(run->program.context, storedName, out, outSize);
}
}  // namespace

// ld matches --wrap names without the target's leading underscore (see cmake/win32.cmake).
extern "C" int __real__Z16CopyLibraryFilesRK10FileSystemPKcPK12LibraryEntryjRK13CopyCallbacksP14InstallFailurePK12EntryContent(
    const FileSystem& fs, const char* destinationFolder, const LibraryEntry* entries, uint32_t entryCount,
    const CopyCallbacks& callbacks, InstallFailure* failure, const EntryContent* content);

extern "C" int __wrap__Z16CopyLibraryFilesRK10FileSystemPKcPK12LibraryEntryjRK13CopyCallbacksP14InstallFailurePK12EntryContent(
    const FileSystem& fs, const char* destinationFolder, const LibraryEntry* entries, uint32_t entryCount,
    const CopyCallbacks& callbacks, InstallFailure* failure, const EntryContent* content) {
  HeldRun run{callbacks, false};
  CopyCallbacks held{&run, OnCopyStarted, OnFileStarted, OnFileWritten,
                     callbacks.fileSystemName ? FileSystemName : nullptr};
  return __real__Z16CopyLibraryFilesRK10FileSystemPKcPK12LibraryEntryjRK13CopyCallbacksP14InstallFailurePK12EntryContent(
      fs, destinationFolder, entries, entryCount, held, failure, content);
}
