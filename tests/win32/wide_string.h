#pragma once
#include <windows.h>

#include <string>

// A UTF-8 text as a wide string for the Win32 test programs; empty when it is not UTF-8.
inline std::wstring WideString(const char* utf8) {
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (length <= 0) return L"";
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, &wide[0], length);
  wide.resize(size_t(length) - 1);
  return wide;
}
