#pragma once
#include <string>

// Package texts are 8-bit in a Windows code page; authors write UTF-8.
constexpr int kDefaultCodePage = 1252;

// False when a character has no place in the code page; *error names it and its position.
bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string* out, std::string* error);
// Bytes the code page leaves undefined become U+FFFD.
std::string CodePageToUtf8(const std::string& bytes, int codePage);
// Line feeds become CR LF, as the installer's edit controls expect; CR LF stays as it is.
std::string ToCrLf(const std::string& text);
