/*
 * Implements FileSystem with POSIX calls for the native build. Each path is copied into a PATH_MAX
 * buffer with backslashes turned into slashes. Every failure stores its errno in the
 * SystemFileSystemState shared through context, which is what lastError reports. File handles are
 * the file descriptors themselves.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "install/file_system.h"

namespace {
// Our paths separate folders with backslashes; the native path uses slashes.
bool ToNativePath(const char* path, char* native, size_t nativeSize) {
  size_t length = std::strlen(path);
  // Refused when the NUL would not fit; the loop copies the NUL along with the characters.
  if (length >= nativeSize) return false;
  for (size_t i = 0; i <= length; ++i) native[i] = path[i] == '\\' ? '/' : path[i];
  return true;
}

SystemFileSystemState* State(void* context) { return static_cast<SystemFileSystemState*>(context); }

// Returns false so that callers can write `call == 0 || Fail(...)` as their result.
bool Fail(void* context, int error) {
  State(context)->lastError = error;
  return false;
}

LookupResult PosixLookUp(void* context, const char* path) {
  char native[PATH_MAX];
  struct stat info;
  // A path too long to convert reads as NotFound without touching lastError.
  if (!ToNativePath(path, native, sizeof native)) return LookupResult::NotFound;
  if (stat(native, &info) != 0) {
    Fail(context, errno);
    return LookupResult::NotFound;
  }
  // stat follows symbolic links. Anything that is not a directory, devices included, counts as a
  // File.
  return S_ISDIR(info.st_mode) ? LookupResult::Folder : LookupResult::File;
}

bool PosixCreateFolder(void* context, const char* path) {
  char native[PATH_MAX];
  if (!ToNativePath(path, native, sizeof native)) return Fail(context, ENAMETOOLONG);
  // The mode is narrowed by the process umask.
  return mkdir(native, 0777) == 0 || Fail(context, errno);
}

CreateResult PosixCreateFile(void* context, const char* path, FileHandle* file) {
  char native[PATH_MAX];
  if (!ToNativePath(path, native, sizeof native)) {
    Fail(context, ENAMETOOLONG);
    return CreateResult::Failed;
  }
  // O_EXCL makes an existing name fail with EEXIST instead of being opened, which keeps the rule
  // that createFile never opens an existing item.
  int fd = open(native, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    int error = errno;
    Fail(context, error);
    return error == EEXIST ? CreateResult::Exists : CreateResult::Failed;
  }
  *file = fd;
  return CreateResult::Created;
}

// write() may take a large buffer in several pieces; only an error or no progress stops it.
uint32_t PosixWrite(void* context, FileHandle file, const uint8_t* data, uint32_t size) {
  uint32_t written = 0;
  while (written < size) {
    ssize_t count = ::write(int(file), data + written, size - written);
    // An interrupted call is retried rather than treated as failed.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A write that returns 0 without an error is recorded as ENOSPC, so lastError never holds a
      // stale code.
      Fail(context, count < 0 ? errno : ENOSPC);
      break;
    }
    written += uint32_t(count);
  }
  return written;
}

// The result of close is ignored.
void PosixClose(void* context, FileHandle file) { ::close(int(file)); }

bool PosixDeleteFile(void* context, const char* path) {
  char native[PATH_MAX];
  if (!ToNativePath(path, native, sizeof native)) return Fail(context, ENAMETOOLONG);
  return unlink(native) == 0 || Fail(context, errno);
}

int32_t PosixLastError(void* context) { return State(context)->lastError; }
}  // namespace

FileSystem MakeSystemFileSystem(SystemFileSystemState* state) {
  *state = SystemFileSystemState{0};
  return FileSystem{state,          PosixLookUp,     PosixCreateFolder, PosixCreateFile,
                    PosixWrite,     PosixClose,      PosixDeleteFile,   PosixLastError};
}
