#pragma once
#include <cstddef>

#include "install/path_limits.h"

constexpr const char kFallbackDocumentsFolder[] = "C:\\My Documents";

// documents\<localized icons folder>\<title> in UTF-8, the documents part replaced by the
// fallback when empty. A part that would not fit in the buffer is left off, with everything
// after it, so the result is always a folder path Windows can create: at most 247 UTF-16
// units, as Windows counts them. The title comes from the package: characters that would
// change what the path names (separators, ':', wildcards, control characters) become '_', and a
// title that names no folder ("..", dots and blanks) is left off, so the default always lies
// inside the icons folder.
void BuildDefaultDestinationFolder(const char* documentsFolder, const char* iconsFolderName, const char* title,
                                   char* folder, size_t folderSize);
