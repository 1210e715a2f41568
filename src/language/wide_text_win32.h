#pragma once
#include <windows.h>

#include "language/language_codes.h"

// The installer keeps 8-bit texts where its core works on bytes (package texts in their code
// pages, paths in UTF-8) and hands Windows wide ones, so that what the user reads and the files
// it names never depend on the system's code page for programs that are not Unicode.

// `count` bytes in `codePage` into `out`, which holds at least `count` wide characters (every
// byte of a Windows code page gives at most one); the characters written, without a NUL. A code
// page the system lacks reads as the system's own.
int BytesToWide(const char* bytes, int count, UINT codePage, wchar_t* out);

// `text`'s bytes in `codePage` as a new NUL-terminated wide text (malloc), or null when there is
// no memory. A code page the system lacks reads as the system's own.
wchar_t* NewWideText(const char* text, UINT codePage);

// What the language filter keeps of a package text, each stretch converted from its own code
// page: the language's sections from the language's, the rest from `packageCodePage`.
wchar_t* NewFilteredWideText(const char* text, LanguageCode language, UINT packageCodePage);

// UTF-8 into `out` of `outChars` wide characters with the NUL, and back into `outBytes` bytes.
// False, with `out` empty, when the text does not fit.
bool Utf8ToWide(const char* utf8, wchar_t* out, int outChars);
bool WideToUtf8(const wchar_t* wide, char* out, int outBytes);

// An entry's stored name (at most 259 bytes, in `codePage`) as the UTF-8 the file system takes,
// into `out` of `outSize` bytes with its NUL; false when it does not fit. The quiver tool
// converts with the same limits, so that both write the same files.
bool StoredNameToUtf8(const char* storedName, UINT codePage, char* out, size_t outSize);
