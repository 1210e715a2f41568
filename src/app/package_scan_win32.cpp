/*
 * Reads the icon library from the program's own file. OpenPackageScan opens it and reads the head
 * and the first screen's entries. StartPackageScan reads the rest on a worker thread, or on the
 * calling thread if none can be made. PackageScanStatus copies the list into g_installer once it
 * is verified. ClosePackageScan stops the scan, waits for the thread and frees the scan and file.
 * They share state through g_installer's packageFile, scan, scanThread and entries fields.
 */
#include "app/package_scan_win32.h"

#include "app/installer_state.h"
#include "library/render_icon_image_win32.h"
#include "package/file_source_win32.h"

namespace {
DWORD WINAPI ScanThread(LPVOID) {
  RunLibraryScan(&g_installer.scan);
  return 0;
}

int32_t CountEntries(const LibraryEntry* entry) {
  int32_t count = 0;
  for (; entry; entry = entry->next) ++count;
  return count;
}
}  // namespace

bool OpenPackageScan(HINSTANCE instance, int32_t previewSide) {
  wchar_t path[MAX_PATH];
  DWORD pathLength = GetModuleFileNameW(instance, path, MAX_PATH);
  // A length of MAX_PATH means the name was truncated, so the path is refused rather than opened
  // cut short.
  if (pathLength == 0 || pathLength >= MAX_PATH) return false;
  if (!OpenFileByteSource(path, &g_installer.packageFile)) return false;
  if (BeginLibraryScan(g_installer.packageFile, previewSide, &g_installer.scan) != PackageError::None) {
    CloseFileByteSource(&g_installer.packageFile);
    return false;
  }
  ScanEntries(&g_installer.scan, kFirstScreenCells);
  return ScanStatusOf(g_installer.scan) != ScanStatus::Failed;
}

void StartPackageScan() {
  g_installer.scanThread = CreateThread(nullptr, 0, ScanThread, nullptr, 0, nullptr);
  if (!g_installer.scanThread) RunLibraryScan(&g_installer.scan);
}

ScanStatus PackageScanStatus() {
  ScanStatus status = ScanStatusOf(g_installer.scan);
  // The null test makes the list and its count be taken only once; later calls just report the
  // status.
  if (status == ScanStatus::Verified && !g_installer.entries) {
    g_installer.entries = g_installer.scan.entries;
    g_installer.entryCount = CountEntries(g_installer.entries);
  }
  return status;
}

void ClosePackageScan() {
  StopLibraryScan(&g_installer.scan);
  if (g_installer.scanThread) {
    WaitForSingleObject(g_installer.scanThread, INFINITE);
    CloseHandle(g_installer.scanThread);
    g_installer.scanThread = nullptr;
  }
  EndLibraryScan(&g_installer.scan, kGdiPreviewRenderer);
  g_installer.entries = nullptr;
  CloseFileByteSource(&g_installer.packageFile);
}
