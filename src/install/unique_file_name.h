#pragma once
#include <cstddef>

#include "install/file_system.h"

enum class FreeName {
  Found,
  AllTaken,  // every counter from 2 to 99999 is taken
  TooLong,   // a candidate does not fit its buffer; longer counters would not either
};

constexpr int kFirstCounter = 2;
constexpr int kLastCounter = 99999;

// 1 when the path names an existing item that is not a folder: a folder is no taken name.
int FileExists(const FileSystem& fs, const char* path);

// Rewrites `path` (a full path to a file) in place with the first free name of its folder:
// 'Star.ico' becomes 'Star (2).ico', 'Star (3).ico' and so on. A counter group the name
// already carries is replaced, not stacked. The path becomes empty when no name is found.
FreeName MakeUniqueFileName(const FileSystem& fs, char* path, size_t pathSize);

// The first free one of folder\base.extension, folder\base (2).extension, ... into `result`;
// the empty text when none is found. An empty base becomes "Untitled"; an empty extension
// gives names without a dot; an empty folder gives names without a folder.
FreeName FindFreeFileName(const FileSystem& fs, char* result, size_t resultSize, const char* folder,
                          const char* base, const char* extension);
