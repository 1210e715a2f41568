#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads and crash-safe writes for the command-line tool.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
// Writes to a temporary file beside `path` and renames it into place; nothing is left on failure.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
