#pragma once
#include <cstddef>

// What Windows refuses in a file or folder name, in one place for every caller: the installer's
// default folder and its entry names, and the tool's (and so the page's) installer file name.

// Besides these, every control character (below 0x20) is refused. The colon names a drive or a
// stream, the backslash and the slash separate folders.
constexpr char kForbiddenNameCharacters[] = "<>:\"/\\|?*";

// Names Windows maps to a device whatever extension follows and whatever blanks precede it.
constexpr const char* kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

// True for a byte Windows refuses in a name: a control character or one of
// kForbiddenNameCharacters. Bytes of 0x80 and above (UTF-8 or code-page letters) are allowed.
bool IsForbiddenNameCharacter(unsigned char c);

// True when one path component (no separators) names a device: "nul.ico", "COM1 .txt", "Aux".
bool IsDeviceName(const char* component, size_t length);
