#pragma once
#include <cstddef>

// True when an entry's name, with an extension added, names a file inside the destination
// folder or in one of its existing sub-folders, and Windows accepts it as a path. Refused: an
// empty path component (a leading, doubled or trailing backslash), "." or ".." components,
// folder components ending in a dot or a blank (Windows drops those), the characters Windows
// forbids in names (IsForbiddenNameCharacter: control characters and < > : " / | ? *, the colon
// being a drive or a stream) and device names such as CON or COM1 (IsDeviceName). The empty name
// is accepted: it gives ".ico".
bool IsSafeEntryName(const char* name, size_t nameSize);  // NUL-terminated within nameSize
