#pragma once
#include <string>
#include <vector>

#include "package/package_writer.h"

// The icon files of a folder, sorted by file name, as package entries named after their files.
// False with *error naming the file when one cannot be read or used.
bool CollectFolderEntries(const std::string& folder, int codePage, std::vector<PackageEntrySource>* entries,
                          std::string* error);
