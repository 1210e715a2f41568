#pragma once
#include <string>

// What a path's spelling tells: its folder, its file name, its extension and the kind of file
// that extension names. Paths are '/'-separated; extensions match with ASCII case ignored.

enum class FileKind { Other, Ico, Icns, Svg, Png, Cursor };

struct ExtensionKind {
  const char* extension;
  FileKind kind;
};

constexpr ExtensionKind kExtensionKinds[] = {
    {".ico", FileKind::Ico}, {".icns", FileKind::Icns},  {".svg", FileKind::Svg},
    {".png", FileKind::Png}, {".cur", FileKind::Cursor}, {".ani", FileKind::Cursor},
};

// True when the file name ends in `extension`, ASCII case ignored on both sides, and has more to
// it than that.
bool HasExtension(const std::string& path, const char* extension);
FileKind FileKindOf(const std::string& path);  // Other where no extension of the table matches

std::string FileNameOf(const std::string& path);      // "icons/a.png" -> "a.png"; no '/': the path
std::string FolderOf(const std::string& path);        // "icons/a.png" -> "icons"; no '/': "."
std::string FolderPrefixOf(const std::string& path);  // "icons/a.png" -> "icons/"; no '/': ""
std::string WithoutExtension(const std::string& path);  // "icons/a.png" -> "icons/a"
