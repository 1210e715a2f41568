#include "package/package_loader.h"

#include "app/installer_state.h"
#include "package/package_reader.h"

namespace {
uint32_t ReadFileAt(void* context, uint64_t offset, void* destination, uint32_t length) {
  HANDLE file = static_cast<HANDLE>(context);
  LONG high = LONG(offset >> 32);
  if (SetFilePointer(file, LONG(uint32_t(offset)), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR)
    return 0;
  DWORD read = 0;
  if (!ReadFile(file, destination, length, &read, nullptr)) return 0;
  return read;
}
}  // namespace

int LoadPackage(HINSTANCE instance, const uint8_t** list, uint32_t* listSize) {
  char path[MAX_PATH];
  DWORD pathLength = GetModuleFileNameA(instance, path, sizeof path);
  if (pathLength == 0 || pathLength >= sizeof path) return 0;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD sizeHigh = 0;
  DWORD sizeLow = GetFileSize(file, &sizeHigh);
  if (sizeLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    CloseHandle(file);
    return 0;
  }
  ByteSource source{file, ReadFileAt, (uint64_t(sizeHigh) << 32) | sizeLow};
  LoadedPackage package;
  PackageError error = LoadPackageFrom(source, &package);
  CloseHandle(file);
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
