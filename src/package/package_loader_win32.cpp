/*
 * Opens the module's own file as a ByteSource, passes it to LoadPackageFrom, and closes the file
 * whatever the outcome.
 */
#include "package/package_loader_win32.h"

#include "package/file_source_win32.h"

int LoadPackage(HINSTANCE instance, LoadedPackage* package) {
  *package = LoadedPackage{};
  wchar_t path[MAX_PATH];
  DWORD pathLength = GetModuleFileNameW(instance, path, MAX_PATH);
  // A length equal to MAX_PATH means the path was cut short.
  if (pathLength == 0 || pathLength >= MAX_PATH) return 0;
  ByteSource source;
  if (!OpenFileByteSource(path, &source)) return 0;
  PackageError error = LoadPackageFrom(source, package);
  CloseFileByteSource(&source);
  return error == PackageError::None;
}
