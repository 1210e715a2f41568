#pragma once
// Win32 layer only: the library read from the program's own file behind the first page.
#include <windows.h>

#include "library/library_scan.h"

// The cells the first screen of the welcome page shows, with room to spare at any resolution: the
// page waits for these entries, the rest come in while it is shown.
constexpr int32_t kFirstScreenCells = 16;

// Opens the program's own file, reads the package's head and the first screen's entries; false
// when the package cannot be read that far or is damaged there.
bool OpenPackageScan(HINSTANCE instance, int32_t previewSide);

// Reads the rest of the library, and checks the stream, on a thread of its own (on this one when
// no thread can be made).
void StartPackageScan();

// The scan's state; once Verified, the library is complete in g_installer (entries, entryCount).
ScanStatus PackageScanStatus();

// Stops the scan, waits for its thread and frees everything it holds; closes the file.
void ClosePackageScan();
