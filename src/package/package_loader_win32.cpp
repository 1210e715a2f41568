#include "package/package_loader_win32.h"

#include "package/file_source_win32.h"

int LoadPackage(HINSTANCE instance, LoadedPackage* package) {
  *package = LoadedPackage{};
  char path[MAX_PATH];
  DWORD pathLength = GetModuleFileNameA(instance, path, sizeof path);
  if (pathLength == 0 || pathLength >= sizeof path) return 0;
  ByteSource source;
  if (!OpenFileByteSource(path, &source)) return 0;
  PackageError error = LoadPackageFrom(source, package);
  CloseFileByteSource(&source);
  return error == PackageError::None;
}
