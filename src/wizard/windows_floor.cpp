/*
 * Accepts a GetVersion value only when it is NT-family and its major version, the low byte, is 5
 * or more.
 */
#include "wizard/windows_floor.h"

namespace {
constexpr uint32_t kNotNtFamily = 0x80000000u;
constexpr uint32_t kOldestMajor = 5;  // Windows 2000
}  // namespace

bool IsSupportedWindows(uint32_t version) { return (version & kNotNtFamily) == 0 && (version & 0xFFu) >= kOldestMajor; }
