#pragma once
#include "install/file_system.h"
#include "install/install_failure.h"

// True when Windows can create `path` as a folder: at most 247 UTF-16 units, one trailing
// backslash aside.
bool FolderPathFits(const char* path);

// Makes sure every folder of `path` exists, creating the missing ones outermost first. The
// first three characters are never tested, which passes over a drive and its root ("C:\").
// A path Windows would refuse to create (more than 247 UTF-16 units, one trailing backslash
// aside) is refused before any folder is made. 1 when the walk reaches the end of the path, 0 on
// failure; folders created before a failure stay. `failure` may be null.
int CreateFolderPath(const FileSystem& fs, const char* path, InstallFailure* failure);
