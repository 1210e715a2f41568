#pragma once
#include <string>

// The installation engine spells paths with backslashes, as the installer does on Windows; its
// POSIX backend turns them back into slashes. The destination is made absolute first so that
// the engine's folder walk sees every level of it.
// False with *error set when the folder cannot be spelled that way (a backslash in a name).
bool ToEnginePath(const std::string& folder, const std::string& currentFolder, std::string* enginePath,
                  std::string* error);
std::string ToNativePath(const std::string& enginePath);
