#pragma once
#include <cstdint>

// The few file-system operations the installation engine needs, as a record of functions so
// that the engine runs unchanged against Windows, POSIX or an in-memory file system. Paths are
// UTF-8 and use the backslash as their only separator, whatever the backend.

enum class LookupResult { NotFound, Folder, File };

enum class CreateResult {
  Created,
  Exists,  // something of that name is already there (a file or a folder)
  Failed,  // any other reason; lastError tells which
};

using FileHandle = intptr_t;

struct FileSystem {
  void* context;
  // Anything that prevents the lookup (access denied, invalid name) reads as NotFound.
  LookupResult (*lookUp)(void* context, const char* path);
  bool (*createFolder)(void* context, const char* path);
  // Never opens an existing item: a new, empty file or nothing.
  CreateResult (*createFile)(void* context, const char* path, FileHandle* file);
  // The number of bytes written; fewer than `size` means the write failed.
  uint32_t (*write)(void* context, FileHandle file, const uint8_t* data, uint32_t size);
  void (*close)(void* context, FileHandle file);
  bool (*deleteFile)(void* context, const char* path);
  // The system's error code of the last failed operation (errno, or GetLastError on Windows).
  int32_t (*lastError)(void* context);
};

// The platform's own file system: the wide Win32 kernel calls in the Windows build, POSIX calls
// (backslashes turned into slashes) in the native one.
struct SystemFileSystemState {
  int32_t lastError;
};
FileSystem MakeSystemFileSystem(SystemFileSystemState* state);
