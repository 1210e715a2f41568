#pragma once
#include <cstddef>
#include <string>

// DecodeUtf8 (language/utf8.h) over a string.
long DecodeUtf8(const std::string& utf8, size_t offset, size_t* length);
