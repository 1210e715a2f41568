/*
 * Backs a ByteSource with a Win32 file handle: opening fills in the handle, a read callback and
 * the 64-bit size, and each read moves the handle's single file pointer to its offset before
 * reading.
 */
#include "package/file_source_win32.h"

namespace {
uint32_t ReadFileAt(void* context, uint64_t offset, void* destination, uint32_t length) {
  HANDLE file = static_cast<HANDLE>(context);
  LONG high = LONG(offset >> 32);
  // SetFilePointer takes the offset as low and high 32-bit halves, and INVALID_SET_FILE_POINTER is
  // also a valid low half, so only a nonzero last error means failure.
  if (SetFilePointer(file, LONG(uint32_t(offset)), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR)
    return 0;
  DWORD read = 0;
  if (!ReadFile(file, destination, length, &read, nullptr)) return 0;
  // A short count, for example at the end of the file, is returned as is.
  return read;
}
}  // namespace

bool OpenFileByteSource(const wchar_t* path, ByteSource* source) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD sizeHigh = 0;
  DWORD sizeLow = GetFileSize(file, &sizeHigh);
  // GetFileSize has the same ambiguity: a low word of all ones can be a real size.
  if (sizeLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    CloseHandle(file);
    return false;
  }
  *source = ByteSource{file, ReadFileAt, (uint64_t(sizeHigh) << 32) | sizeLow};
  return true;
}

void CloseFileByteSource(ByteSource* source) {
  // Clearing the context makes a second close do nothing.
  if (source->context) CloseHandle(static_cast<HANDLE>(source->context));
  source->context = nullptr;
}
