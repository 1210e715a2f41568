#pragma once
// Win32 layer only: reads the package from the running program's own file.
#include <windows.h>

#include "package/package_reader.h"

// Reads and inflates the package carried by `instance`'s module file into *package: the
// package buffer, its total size, its texts and the library list inside the buffer, all the
// caller's from then on. Nonzero on success; on failure *package holds nothing.
int LoadPackage(HINSTANCE instance, LoadedPackage* package);
