#pragma once
#include <cstddef>
#include <string>

// Package texts are 8-bit in a Windows code page; authors write UTF-8.
constexpr int kDefaultCodePage = 1252;

// Why a UTF-8 text did not convert: the byte offset of the character that failed.
struct ConversionFailure {
  size_t offset;
  bool invalidUtf8;  // else the character has no place in the code page
};

// Converts UTF-8 to a Windows code page. False with *failure set when a character cannot be
// converted, or when the code page is unknown (offset 0, invalidUtf8 false, *out empty).
bool ConvertUtf8ToCodePage(const std::string& utf8, int codePage, std::string* out, ConversionFailure* failure);
// As above with a one-line reason: "line 3, column 7: 'ж' (U+0436) is not in code page 1252".
bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string* out, std::string* error);
// "line 3, column 7: 'ж' (U+0436)": where a byte offset of a UTF-8 text lies, and what stands there.
std::string DescribeUtf8Position(const std::string& utf8, size_t offset);
// True when iconv knows the code page.
bool IsKnownCodePage(int codePage);
// True when iconv can write the code page. musl's (the web page's) reads the Chinese, Japanese and
// Korean ones but writes not even plain ASCII into them.
bool CanWriteCodePage(int codePage);
// "cannot write code page 932 here (the quiver tool can)": why a text in a code page that only
// reads here was refused.
std::string CannotWriteCodePage(int codePage);
// A --codepage value: a number iconv knows as a Windows code page. False for anything else.
bool ParseCodePageNumber(const std::string& text, int* codePage);
// Bytes the code page leaves undefined become U+FFFD.
std::string CodePageToUtf8(const std::string& bytes, int codePage);
// The installation engine's conversion of stored entry names (CopyCallbacks::fileSystemName), as
// the installer does it with Windows' tables: the name in the code page `*context` (an int) into
// UTF-8 in `out` of `outSize` bytes with its NUL; false when it does not fit.
bool StoredNameToUtf8(void* context, const char* storedName, char* out, size_t outSize);
// Line feeds become CR LF, as the installer's edit controls expect; CR LF stays as it is.
std::string ToCrLf(const std::string& text);
