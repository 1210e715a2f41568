/*
 * Does whole-file reads and replace-by-rename writes with POSIX calls, reporting every failure
 * through *error as "path: reason". ReadWholeFile sizes its buffer from fstat and reads until that
 * count is reached. WriteFileAtomically writes a mkstemp file in the target's folder, sets its
 * mode, and renames it over the target.
 */
#include "io/file_io.h"

#include "io/fail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(error, path + ": " + std::strerror(errno));
  struct stat info;
  // Folders, devices and pipes are refused, since st_size gives a byte count only for a regular
  // file.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = path + ": not a regular file";
    close(fd);
    return false;
  }
  bytes->resize(size_t(info.st_size));
  size_t done = 0;
  while (done < bytes->size()) {
    ssize_t got = read(fd, bytes->data() + done, bytes->size() - done);
    // A read interrupted by a signal is simply retried.
    if (got < 0 && errno == EINTR) continue;
    // Zero bytes before the fstat size is reached means the file got shorter after it was
    // measured.
    if (got <= 0) {
      *error = path + ": " + (got < 0 ? std::strerror(errno) : "file shrank while reading");
      close(fd);
      return false;
    }
    done += size_t(got);
  }
  close(fd);
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error,
                         mode_t mode) {
  // mkstemp replaces the six X's; keeping the temporary beside the target keeps the rename within
  // one filesystem.
  std::string temporary = path + ".tmp-XXXXXX";
  int fd = mkstemp(&temporary[0]);
  if (fd < 0) return Fail(error, path + ": " + std::strerror(errno));
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) ok = false;
    else done += size_t(wrote);
  }
  // mkstemp creates the file with mode 0600, so the wanted mode is set before the rename.
  if (ok) ok = fchmod(fd, mode) == 0;
  // close is checked as well, since a deferred write error can surface there.
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    *error = path + ": " + std::strerror(errno);
    unlink(temporary.c_str());
  }
  return ok;
}
