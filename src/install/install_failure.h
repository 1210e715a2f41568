#pragma once
#include <cstdint>

#include "install/path_limits.h"

// Why an installation stopped. The engine itself only answers 0 or 1; this record lets a
// caller that can show more (the command-line tool) say what went wrong and where.
enum class InstallFailureReason : int32_t {
  None,
  FolderPathTooShort,  // two characters or fewer
  PathTooLong,         // a folder, target path or name that does not fit its buffer
  NotAFolder,          // a prefix of the destination names a file
  FolderNotCreated,
  NameRefused,       // the entry's name would leave the folder or holds a forbidden character
  BadIcnsWrapper,    // the preview length runs past the entry's data
  NoFreeName,        // every counter name is taken
  FolderInTheWay,    // a folder carries the target file's name
  FileNotCreated,
  WriteFellShort,
  TooManyAttempts,   // the free name kept being taken by someone else
  PackageUnreadable, // the package could not be inflated again from the installer file
};

struct InstallFailure {
  InstallFailureReason reason;
  int32_t systemError;           // errno or GetLastError when the system refused, else 0
  char path[kTargetPathBytes];   // the folder prefix or target file concerned
  char entryName[260];           // the entry being written, empty for the destination folder
};

const char* InstallFailureText(InstallFailureReason reason);

// Records a failure when the caller asked for one; `path` may be null.
void NoteInstallFailure(InstallFailure* failure, InstallFailureReason reason, int32_t systemError,
                        const char* path);
