#pragma once
// The oldest Windows the installer runs on, worked out without Windows from GetVersion's value.
#include <cstdint>

// Windows 2000 (NT 5.0) or later. Windows 95, 98 and Me (the high bit set) lack the wide calls the
// installer is built on; NT 4.0 and older lack shell and GDI calls it takes.
bool IsSupportedWindows(uint32_t version);
