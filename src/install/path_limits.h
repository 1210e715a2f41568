#pragma once
#include <cstdint>

// Fixed buffers of the installation engine and of the destination folder. Anything that does
// not fit is refused, never cut.
constexpr uint32_t kFolderPathBytes = 260;   // the destination folder and its prefixes
constexpr uint32_t kTargetPathBytes = 512;   // a target file path and every candidate name
constexpr uint32_t kDisplayNameBytes = 256;  // an entry's name with its extension
