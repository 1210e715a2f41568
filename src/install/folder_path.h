#pragma once
#include "install/file_system.h"
#include "install/install_failure.h"

// Makes sure every folder of `path` exists, creating the missing ones outermost first. The
// first three characters are never tested, which passes over a drive and its root ("C:\").
// 1 when the walk reaches the end of the path, 0 on failure; folders created before a failure
// stay. `failure` may be null.
int CreateFolderPath(const FileSystem& fs, const char* path, InstallFailure* failure);
