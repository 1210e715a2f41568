#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads and crash-safe writes for the command-line tool.
bool IsFolder(const std::string& path);  // follows symbolic links
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
constexpr mode_t kExecutableMode = 0755;
constexpr mode_t kDocumentMode = 0644;

// Writes to a temporary file beside `path` and renames it into place with `mode`; nothing is left
// on failure.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error,
                         mode_t mode = kDocumentMode);
