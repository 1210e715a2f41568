/*
 * Converts text between UTF-16 and UTF-8 with the Windows code-page calls, formats and escapes
 * text for one-line log descriptions, matches wildcard patterns, and reads or writes whole files
 * in one call. The functions share no state; Escape and the hook's quoting both end in ToUtf8.
 */
#pragma once
// Part of gui_driver.cpp (one test program per .cpp in this folder); text_fit_hook uses its
// conversions too.
// Text conversions, escaping and whole-file reads and writes.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>

namespace gui_driver {
inline std::string ToUtf8(const std::wstring& wide) {
  // Empty input returns before the calls, which do not accept a zero-length source.
  if (wide.empty()) return "";
  // The first call, given no buffer, returns the byte count needed; the second fills a string of
  // exactly that size.
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), &utf8[0], length, nullptr, nullptr);
  return utf8;
}

inline std::wstring FromUtf8(const std::string& utf8) {
  if (utf8.empty()) return L"";
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &wide[0], length);
  return wide;
}

inline std::string Format(const char* format, ...) {
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  // Longer output is cut to 511 characters, still terminated, so the return reads a bounded
  // string.
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return buffer;
}

// Keeps one description on one line: line breaks, tabs and backslashes as C escapes, other
// control characters and noncharacters (a static's resource ordinal is U+FFFF and the id) as
// \uXXXX.
inline std::string Escape(const std::wstring& text) {
  std::wstring escaped;
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': escaped += L"\\\\"; break;
      case L'\n': escaped += L"\\n"; break;
      case L'\r': escaped += L"\\r"; break;
      case L'\t': escaped += L"\\t"; break;
      default:
        if (c >= 0x20 && c < 0xFFFE) {
          escaped += c;
          break;
        }
        wchar_t code[8];
        swprintf(code, 8, L"\\u%04X", unsigned(c));
        escaped += code;
    }
  }
  return ToUtf8(escaped);
}

inline bool MatchesPattern(const wchar_t* pattern, const wchar_t* text) {
  if (!*pattern) return !*text;
  // A star first matches nothing, then consumes one text character and retries: "a*c" on "abc"
  // fails at 'b', then consumes it and matches.
  if (*pattern == L'*') return MatchesPattern(pattern + 1, text) || (*text && MatchesPattern(pattern, text + 1));
  // A question mark takes any one character but never the text's end.
  return *text && (*pattern == L'?' || *pattern == *text) && MatchesPattern(pattern + 1, text + 1);
}

inline bool WriteFileText(const std::wstring& path, const std::string& text) {
  // CREATE_ALWAYS empties an existing file; share mode 0 keeps others out while it is written.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
  CloseHandle(file);
  return ok;
}

inline bool ReadFileText(const std::wstring& path, std::string* text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(file, nullptr);
  text->assign(size, '\0');
  DWORD read = 0;
  // Success needs the whole size read in one call.
  BOOL ok = size == INVALID_FILE_SIZE ? FALSE : ReadFile(file, &(*text)[0], size, &read, nullptr) && read == size;
  CloseHandle(file);
  return ok;
}
}  // namespace gui_driver
