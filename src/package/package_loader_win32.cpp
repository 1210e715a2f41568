#include "package/package_loader_win32.h"

#include "app/installer_state.h"
#include "package/file_source_win32.h"
#include "package/package_reader.h"

int LoadPackage(HINSTANCE instance, const uint8_t** list, uint32_t* listSize) {
  char path[MAX_PATH];
  DWORD pathLength = GetModuleFileNameA(instance, path, sizeof path);
  if (pathLength == 0 || pathLength >= sizeof path) return 0;
  ByteSource source;
  if (!OpenFileByteSource(path, &source)) return 0;
  LoadedPackage package;
  PackageError error = LoadPackageFrom(source, &package);
  CloseFileByteSource(&source);
  if (error != PackageError::None) return 0;

  g_installer.packageBuffer = package.buffer;
  g_installer.packageSize = package.size;
  g_installer.totalSize = package.totalSize;
  g_installer.title = package.texts.title;
  g_installer.subtitle = package.texts.subtitle;
  g_installer.author = package.texts.author;
  g_installer.webSite = package.texts.webSite;
  g_installer.description = package.texts.description;
  g_installer.informationText = package.texts.informationText;
  g_installer.agreementText = package.texts.agreementText;
  *list = package.list;
  *listSize = package.listSize;
  return 1;
}
