#include <windows.h>

#include "install/file_system.h"
#include "install/path_limits.h"

namespace {
SystemFileSystemState* State(void* context) { return static_cast<SystemFileSystemState*>(context); }

bool Fail(void* context) {
  State(context)->lastError = int32_t(GetLastError());
  return false;
}

// The engine's UTF-8 path as the wide path the system calls take, so that a name in any script
// can be made whatever the system's code page. One that is not UTF-8 or does not fit is
// refused as an invalid name.
struct WidePath {
  wchar_t text[kTargetPathBytes];
  bool ok;
};

WidePath Widen(void* context, const char* path) {
  WidePath wide;
  wide.ok = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.text, kTargetPathBytes) > 0;
  if (!wide.ok) {
    SetLastError(ERROR_INVALID_NAME);
    Fail(context);
  }
  return wide;
}

// The first item the search finds decides; a path ending in a backslash finds nothing.
LookupResult Win32LookUp(void* context, const char* path) {
  WidePath wide = Widen(context, path);
  if (!wide.ok) return LookupResult::NotFound;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(wide.text, &found);
  if (search == INVALID_HANDLE_VALUE) {
    Fail(context);
    return LookupResult::NotFound;
  }
  FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? LookupResult::Folder : LookupResult::File;
}

bool Win32CreateFolder(void* context, const char* path) {
  WidePath wide = Widen(context, path);
  return wide.ok && (CreateDirectoryW(wide.text, nullptr) != 0 || Fail(context));
}

// CREATE_NEW rather than CREATE_ALWAYS: a file that appeared since the name was tested is
// reported, never emptied.
CreateResult Win32CreateFile(void* context, const char* path, FileHandle* file) {
  WidePath wide = Widen(context, path);
  if (!wide.ok) return CreateResult::Failed;
  HANDLE handle =
      CreateFileW(wide.text, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    Fail(context);
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? CreateResult::Exists : CreateResult::Failed;
  }
  *file = reinterpret_cast<FileHandle>(handle);
  return CreateResult::Created;
}

// The count written decides, not the call's result: a failed call has written fewer bytes.
uint32_t Win32Write(void* context, FileHandle file, const uint8_t* data, uint32_t size) {
  if (size == 0) return 0;  // an empty entry may come without a buffer
  DWORD written = 0;
  if (!WriteFile(reinterpret_cast<HANDLE>(file), data, size, &written, nullptr) || written != size) Fail(context);
  return written;
}

void Win32Close(void* context, FileHandle file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }

bool Win32DeleteFile(void* context, const char* path) {
  WidePath wide = Widen(context, path);
  return wide.ok && (DeleteFileW(wide.text) != 0 || Fail(context));
}

int32_t Win32LastError(void* context) { return State(context)->lastError; }
}  // namespace

FileSystem MakeSystemFileSystem(SystemFileSystemState* state) {
  *state = SystemFileSystemState{0};
  return FileSystem{state,      Win32LookUp, Win32CreateFolder, Win32CreateFile,
                    Win32Write, Win32Close,  Win32DeleteFile,   Win32LastError};
}
