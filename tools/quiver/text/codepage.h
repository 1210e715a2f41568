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
// A --codepage value: a number iconv knows as a Windows code page. False for anything else.
bool ParseCodePageNumber(const std::string& text, int* codePage);
// Bytes the code page leaves undefined become U+FFFD.
std::string CodePageToUtf8(const std::string& bytes, int codePage);
// Line feeds become CR LF, as the installer's edit controls expect; CR LF stays as it is.
std::string ToCrLf(const std::string& text);
