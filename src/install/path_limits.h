#pragma once
#include <cstdint>

// Fixed buffers of the installation engine and of the destination folder. Anything that does
// not fit is refused, never cut. Paths are UTF-8 in the engine, on Windows too (its file system
// hands them to the wide calls), while Windows counts lengths in UTF-16 units, of which none
// takes more than three bytes in UTF-8: each buffer holds three bytes per character Windows takes.
constexpr uint32_t kUtf8BytesPerUnit = 3;
constexpr uint32_t kFolderPathCharacters = 260;  // MAX_PATH: a path Windows takes, with its NUL
// Without the long-path prefix Windows creates a folder of at most 247 units (room is kept for an
// 8.3 name inside it) and opens a file path of at most 259; longer paths are refused before the
// first folder is created.
constexpr uint32_t kFolderPathUnits = kFolderPathCharacters - 13;
constexpr uint32_t kFilePathUnits = kFolderPathCharacters - 1;
// The folder box keeps all of what was typed, up to this many units, so that an over-long folder
// is refused as a whole rather than cut to a shorter, valid one.
constexpr uint32_t kFolderBoxCharacters = 1024;
constexpr uint32_t kFolderBoxBytes = kUtf8BytesPerUnit * kFolderBoxCharacters + 1;
constexpr uint32_t kFolderPathBytes = kUtf8BytesPerUnit * kFolderPathCharacters;  // the destination folder and its prefixes
constexpr uint32_t kTargetPathBytes = kUtf8BytesPerUnit * 512;   // a target file path and every candidate name
constexpr uint32_t kDisplayNameBytes = kUtf8BytesPerUnit * 256;  // an entry's name with its extension
