#include "install/default_destination.h"

#include <cstring>
#include <string>

namespace {
constexpr char kForbiddenInNames[] = "<>:\"/\\|?*";

bool IsForbiddenInName(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::strchr(kForbiddenInNames, c) != nullptr;
}

// The title as one folder name: forbidden characters replaced, trailing dots and blanks dropped
// (Windows drops them itself, and "..", "." or "   " would name no new folder).
std::string TitleAsFolderName(const char* title) {
  std::string name;
  for (const char* p = title; *p; ++p) name += IsForbiddenInName(*p) ? '_' : *p;
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

bool Append(std::string* path, const std::string& part, size_t limit) {
  if (path->size() + part.size() > limit) return false;
  *path += part;
  return true;
}
}  // namespace

void BuildDefaultDestinationFolder(const char* documentsFolder, const char* iconsFolderName, const char* title,
                                   char* folder, size_t folderSize) {
  if (folderSize == 0) return;
  const size_t limit = folderSize - 1;
  std::string path = documentsFolder && *documentsFolder ? documentsFolder : kFallbackDocumentsFolder;
  if (path.size() > limit) path = kFallbackDocumentsFolder;
  if (path.back() != '\\') Append(&path, "\\", limit);
  std::string titleName = TitleAsFolderName(title ? title : "");
  if (path.back() == '\\' && Append(&path, iconsFolderName ? iconsFolderName : "", limit) && !titleName.empty())
    Append(&path, "\\" + titleName, limit);
  std::memcpy(folder, path.c_str(), path.size() + 1);
}
