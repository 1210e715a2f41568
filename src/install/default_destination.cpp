#include "install/default_destination.h"

#include <cstring>

#include "install/windows_names.h"
#include "language/utf8.h"

namespace {
// The default must be a folder Windows can create.
constexpr size_t kCharacterLimit = kFolderPathUnits;

struct PathBuilder {
  char* text;
  size_t limit;  // bytes, without the NUL
  size_t length;
  size_t characters;  // UTF-16 units
};

bool Fits(const PathBuilder& path, size_t bytes, size_t characters) {
  return bytes <= path.limit - path.length && characters <= kCharacterLimit - path.characters;
}

bool Append(PathBuilder* path, const char* part, size_t partLength) {
  size_t characters = Utf16Units(part, partLength);
  if (!Fits(*path, partLength, characters)) return false;
  std::memcpy(path->text + path->length, part, partLength);
  path->length += partLength;
  path->characters += characters;
  path->text[path->length] = 0;
  return true;
}

// The title as one folder name, after a separator: forbidden characters replaced, trailing dots
// and blanks dropped (Windows drops them itself, and "..", "." or "   " would name no new folder).
// Nothing is appended when no name is left or it does not fit.
void AppendTitleFolder(PathBuilder* path, const char* title) {
  size_t length = std::strlen(title);
  while (length > 0 && (title[length - 1] == '.' || title[length - 1] == ' ')) --length;
  size_t characters = Utf16Units(title, length);
  if (length == 0 || !Fits(*path, length + 1, characters + 1)) return;
  char* out = path->text + path->length;
  *out++ = '\\';
  for (size_t i = 0; i < length; ++i) *out++ = IsForbiddenNameCharacter(static_cast<unsigned char>(title[i])) ? '_' : title[i];
  *out = 0;
  path->length += length + 1;
  path->characters += characters + 1;
}
}  // namespace

void BuildDefaultDestinationFolder(const char* documentsFolder, const char* iconsFolderName, const char* title,
                                   char* folder, size_t folderSize) {
  if (folderSize <= sizeof kFallbackDocumentsFolder) return;
  PathBuilder path{folder, folderSize - 1, 0, 0};
  folder[0] = 0;
  const char* documents = documentsFolder && *documentsFolder ? documentsFolder : kFallbackDocumentsFolder;
  if (!Append(&path, documents, std::strlen(documents)))
    Append(&path, kFallbackDocumentsFolder, std::strlen(kFallbackDocumentsFolder));
  if (folder[path.length - 1] != '\\') Append(&path, "\\", 1);
  if (folder[path.length - 1] != '\\') return;
  const char* icons = iconsFolderName ? iconsFolderName : "";
  if (Append(&path, icons, std::strlen(icons))) AppendTitleFolder(&path, title ? title : "");
}
