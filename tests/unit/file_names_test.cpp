#include <gtest/gtest.h>

#include "io/file_names.h"

// A path's kind comes from the extension of its file name alone; its folder and name are split
// at the last slash.
TEST(FileNames, KindFolderAndNameOfAPath) {
  struct {
    const char* path;
    FileKind kind;
    const char* name;
    const char* folder;
    const char* prefix;
    const char* withoutExtension;
  } cases[] = {
      {"icons/Trash.ico", FileKind::Ico, "Trash.ico", "icons", "icons/", "icons/Trash"},
      {"a/b.c/Trash.ICNS", FileKind::Icns, "Trash.ICNS", "a/b.c", "a/b.c/", "a/b.c/Trash"},
      {"Trash.Svg", FileKind::Svg, "Trash.Svg", ".", "", "Trash"},
      {"/abs/Name-*.png", FileKind::Png, "Name-*.png", "/abs", "/abs/", "/abs/Name-*"},
      {"pointer.cur", FileKind::Cursor, "pointer.cur", ".", "", "pointer"},
      {"busy.ANI", FileKind::Cursor, "busy.ANI", ".", "", "busy"},
      {"Trash.ico.txt", FileKind::Other, "Trash.ico.txt", ".", "", "Trash.ico"},
      {"/quiver", FileKind::Other, "quiver", "", "/", "/quiver"},
      {"a.d/README", FileKind::Other, "README", "a.d", "a.d/", "a.d/README"},
      {".ico", FileKind::Other, ".ico", ".", "", ""},  // nothing before the extension
      {"art/.svg", FileKind::Other, ".svg", "art", "art/", "art/"},
      {"art.svg/", FileKind::Other, "", "art.svg", "art.svg/", "art.svg/"},  // a folder
      {"", FileKind::Other, "", ".", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileKindOf(c.path), c.kind) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(FolderPrefixOf(c.path), c.prefix) << c.path;
    EXPECT_EQ(WithoutExtension(c.path), c.withoutExtension) << c.path;
  }
  struct {
    const char* path;
    const char* extension;
    bool has;
  } endings[] = {
      {"icons/Name-16.png", "-16.png", true},  // any ending, as patterns give
      {"icons/-16.png", "-16.png", false},
      {"icons/Trash.ico", ".ICO", true},  // the extension given in capitals matches too
      {"icons/Trash.Ico", ".iCo", true},
      {"icons/Trash.icns", ".ICO", false},
  };
  for (const auto& e : endings) EXPECT_EQ(HasExtension(e.path, e.extension), e.has) << e.path << " " << e.extension;
}
