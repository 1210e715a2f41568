/*
 * Turns an InstallFailureReason into a fixed English text through a table searched in order, and
 * fills an InstallFailure record for callers that passed one. NoteInstallFailure only sets reason,
 * systemError and path; entryName is left for the caller to fill.
 */
#include "install/install_failure.h"

#include <cstring>

namespace {
struct ReasonText {
  InstallFailureReason reason;
  const char* text;
};

constexpr ReasonText kReasonTexts[] = {
    {InstallFailureReason::None, "no failure"},
    {InstallFailureReason::FolderPathTooShort, "destination folder path is too short"},
    {InstallFailureReason::PathTooLong, "path is too long for Windows (247 characters for a folder, 259 for a file)"},
    {InstallFailureReason::NotAFolder, "a file stands where a folder is needed"},
    {InstallFailureReason::FolderNotCreated, "cannot create folder"},
    {InstallFailureReason::NameRefused, "entry name leaves the destination folder or holds a forbidden character"},
    {InstallFailureReason::BadIcnsWrapper, "icns preview length runs past the entry's data"},
    {InstallFailureReason::NoFreeName, "every numbered name is taken"},
    {InstallFailureReason::FolderInTheWay, "a folder has the file's name"},
    {InstallFailureReason::FileNotCreated, "cannot create file"},
    {InstallFailureReason::WriteFellShort, "cannot write file"},
    {InstallFailureReason::TooManyAttempts, "free names keep being taken by another program"},
    {InstallFailureReason::PackageUnreadable, "the installer's package could not be read again"},
};
}  // namespace

const char* InstallFailureText(InstallFailureReason reason) {
  // This is a linear search. A reason missing from the table gets "unknown failure".
  for (const ReasonText& entry : kReasonTexts)
    if (entry.reason == reason) return entry.text;
  return "unknown failure";
}

void NoteInstallFailure(InstallFailure* failure, InstallFailureReason reason, int32_t systemError,
                        const char* path) {
  // Callers may pass a null record when they only need the 0 or 1 result.
  if (!failure) return;
  failure->reason = reason;
  failure->systemError = systemError;
  // Cleared first, so a null path leaves an empty path rather than the one from an earlier
  // failure.
  failure->path[0] = 0;
  if (path) {
    // strncpy leaves no NUL when the path is as long as the room or longer, hence the explicit
    // terminator; a longer path is cut.
    std::strncpy(failure->path, path, sizeof failure->path - 1);
    failure->path[sizeof failure->path - 1] = 0;
  }
}
