#include <gtest/gtest.h>

#include "io/file_names.h"

TEST(FileNames, KindComesFromTheExtensionOfTheFileNameAlone) {
  struct {
    const char* path;
    FileKind kind;
  } cases[] = {
      {"Trash.ico", FileKind::Ico},
      {"art/Trash.ICNS", FileKind::Icns},
      {"art/Trash.Svg", FileKind::Svg},
      {"/abs/Name-*.png", FileKind::Png},
      {"pointer.cur", FileKind::Cursor},
      {"busy.ANI", FileKind::Cursor},
      {"Trash.ico.txt", FileKind::Other},
      {"Trashico", FileKind::Other},
      {".ico", FileKind::Other},       // nothing before the extension
      {"art/.svg", FileKind::Other},   // likewise, in a folder
      {"art.svg/", FileKind::Other},   // a folder
      {"art.png/name", FileKind::Other},
      {"", FileKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(FileKindOf(c.path), c.kind) << c.path;
  EXPECT_TRUE(HasExtension("icons/Name-16.png", "-16.png"));  // any ending, as patterns give
  EXPECT_FALSE(HasExtension("icons/-16.png", "-16.png"));
}

TEST(FileNames, SplitAtTheLastSlash) {
  struct {
    const char* path;
    const char* name;
    const char* folder;
    const char* prefix;
    const char* withoutExtension;
  } cases[] = {
      {"icons/Trash.ico", "Trash.ico", "icons", "icons/", "icons/Trash"},
      {"a/b.c/Trash.icns", "Trash.icns", "a/b.c", "a/b.c/", "a/b.c/Trash"},
      {"Trash.ico", "Trash.ico", ".", "", "Trash"},
      {"/quiver", "quiver", "", "/", "/quiver"},
      {"a.d/README", "README", "a.d", "a.d/", "a.d/README"},
      {"icons/", "", "icons", "icons/", "icons/"},
      {"", "", ".", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(FolderPrefixOf(c.path), c.prefix) << c.path;
    EXPECT_EQ(WithoutExtension(c.path), c.withoutExtension) << c.path;
  }
}
