#pragma once
// Win32 layer only: a ByteSource over a file opened for reading.
#include <windows.h>

#include "package/byte_source.h"

// Opens `path` for reading (others may read and write it) and fills `source`; false when the
// file cannot be opened or sized. CloseFileByteSource closes it. A wide path, so that a file
// named in any script opens whatever the system's code page.
bool OpenFileByteSource(const wchar_t* path, ByteSource* source);
void CloseFileByteSource(ByteSource* source);
