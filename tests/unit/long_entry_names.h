#pragma once
#include <string>

// Names that take more than the 259 bytes a stored name may hold once in UTF-8, yet fit Windows'
// limits: the installer and the quiver tool must both write them, under the same file name. Each
// names a file in an existing sub-folder, so that no one part passes the 255 bytes a Linux file
// system (and Wine on it) takes for a name.
struct LongEntryName {
  unsigned codePage;
  std::string stored;      // in codePage: folder '\' file
  std::string utf8Folder;  // the sub-folder the test makes first
  std::string utf8File;    // within it, without the extension
};

inline std::string Repeated(const std::string& text, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += text;
  return out;
}

constexpr size_t kLongNamePartCharacters = 66;  // 66 + 1 + 66 stored bytes, 265 in UTF-8

inline const LongEntryName (&LongEntryNames())[2] {
  static const LongEntryName names[] = {
      {1251, Repeated("\xE6", kLongNamePartCharacters) + "\\" + Repeated("\xE6", kLongNamePartCharacters),
       Repeated("\xD0\xB6", kLongNamePartCharacters), Repeated("\xD0\xB6", kLongNamePartCharacters)},  // ж
      {1252, Repeated("\xE9", kLongNamePartCharacters) + "\\" + Repeated("\xE9", kLongNamePartCharacters),
       Repeated("\xC3\xA9", kLongNamePartCharacters), Repeated("\xC3\xA9", kLongNamePartCharacters)},  // é
  };
  return names;
}
