#pragma once
// Win32 layer only: reads the package from the running program's own file.
#include <windows.h>

#include <cstdint>

// Reads and inflates the package carried by `instance`'s module file and hands the package
// buffer, total size and texts to the installer state. *list and *listSize receive the library
// list, inside the package buffer. Nonzero on success; on failure the state holds nothing new.
int LoadPackage(HINSTANCE instance, const uint8_t** list, uint32_t* listSize);
