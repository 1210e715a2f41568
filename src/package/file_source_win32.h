#pragma once
// Win32 layer only: a ByteSource over a file opened for reading.
#include <windows.h>

#include "package/byte_source.h"

// Opens `path` for reading (others may read and write it) and fills `source`; false when the
// file cannot be opened or sized. CloseFileByteSource closes it.
bool OpenFileByteSource(const char* path, ByteSource* source);
void CloseFileByteSource(ByteSource* source);
