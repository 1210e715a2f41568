/*
 * Tests ParseLibraryManifest, which reads the INI text of a library. Parse always passes
 * "lib/library.ini", so relative paths come back prefixed with "lib/" and each error begins with
 * that path and a line number. The sections are [library], [icons], [formats], [previews] and
 * [sizes]. ManifestItems then turns the parsed manifest into one LibraryItem per [icons] line, in
 * order, joining in its format count and sizes. The error cases check that parsing stops at the
 * first mistake and names its line.
 */
#include <gtest/gtest.h>

#include "authoring/library_items.h"
#include "authoring/library_manifest.h"

namespace {
// Relative paths are resolved against the folder of the path given here; absolute ones are kept as
// written.
bool Parse(const std::string& text, LibraryManifest* manifest, std::string* error) {
  return ParseLibraryManifest(text, "lib/library.ini", manifest, error);
}
}  // namespace

TEST(LibraryManifest, ReadsEverySectionInOrder) {
  const std::string text =
      "\xEF\xBB\xBF; a comment\n"
      "[library]\r\n"
      "title = Desk Icons\r\n"
      "Subtitle=For your desk\n"
      "author = A. Painter\n"
      "website = https://example.org/a;b\n"
      "description = Six icons ; the rest is a comment\n"
      "info = info.txt\n"
      "licence = /abs/license.txt\n"
      "codepage = 1251\n"
      "[formats]\n"
      "Trash = 12\n"
      "[icons]\n"
      "Trash = icons/trash.icns\n"
      "# another comment\n"
      "Computer = /icons/computer.ico\n";
  LibraryManifest manifest;
  std::string error;
  ASSERT_TRUE(Parse(text, &manifest, &error)) << error;
  EXPECT_EQ(manifest.texts.title, "Desk Icons");
  EXPECT_EQ(manifest.texts.subtitle, "For your desk");
  EXPECT_EQ(manifest.texts.author, "A. Painter");
  // A ';' inside the URL stays part of the value, while the " ; " in the description ends it.
  EXPECT_EQ(manifest.texts.webSite, "https://example.org/a;b");
  EXPECT_EQ(manifest.texts.description, "Six icons");
  EXPECT_EQ(manifest.texts.informationText, "lib/info.txt");
  // A path starting with '/' is kept as given rather than joined to "lib/".
  EXPECT_EQ(manifest.texts.agreementText, "/abs/license.txt");
  EXPECT_EQ(manifest.codePage, 1251);
  EXPECT_EQ(manifest.keyLines.at("license"), 9);
  ASSERT_EQ(manifest.icons.size(), 2u);
  EXPECT_EQ(manifest.icons[0].name, "Trash");
  EXPECT_EQ(manifest.icons[0].path, "lib/icons/trash.icns");
  EXPECT_EQ(manifest.icons[0].line, 14);
  EXPECT_EQ(manifest.icons[1].path, "/icons/computer.ico");

  // The origin is "file:line" of the [icons] line. Trash takes its [formats] count of 12;
  // Computer, with no [formats] line, gets -1.
  std::vector<LibraryItem> items = ManifestItems(manifest);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].formatCount, 12);
  EXPECT_EQ(items[0].origin, "lib/library.ini:14");
  EXPECT_EQ(items[1].formatCount, -1);
}

TEST(LibraryManifest, IconsFromPicturesTakeTheirSizes) {
  // "16, 32,48 ,256" checks that spaces on either side of each comma are skipped.
  const std::string text =
      "[library]\n"
      "sizes = 16, 32,48 ,256\n"
      "[icons]\n"
      "Trash = art/trash.svg\n"
      "Folder = art/folder/\n"
      "Home = art/home-*.png\n"
      "Computer = computer.ico\n"
      "[sizes]\n"
      "Folder = 24, 16\n";
  LibraryManifest manifest;
  std::string error;
  ASSERT_TRUE(Parse(text, &manifest, &error)) << error;
  struct {
    PictureSet pictures;
    std::vector<uint32_t> sides;
    std::string sidesOrigin;
  } expected[] = {
      {PictureSet::Svg, {16, 32, 48, 256}, ""},
      {PictureSet::PngFolder, {24, 16}, "lib/library.ini:9"},
      {PictureSet::PngPattern, {16, 32, 48, 256}, ""},
      {PictureSet::None, {}, ""},  // [library] sizes are for icons made from pictures only
  };
  std::vector<LibraryItem> items = ManifestItems(manifest);
  ASSERT_EQ(items.size(), 4u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].pictures, expected[i].pictures) << items[i].name;
    EXPECT_EQ(items[i].sides, expected[i].sides) << items[i].name;
    EXPECT_EQ(items[i].sidesOrigin, expected[i].sidesOrigin) << items[i].name;
  }
}

TEST(LibraryManifest, NamesTheFileAndLineOfTheFirstMistake) {
  // Appended so that [icons] is not empty, leaving each case with just the one mistake it tests.
  const std::string icons = "[icons]\nA = a.ico\n";
  struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"[library]\ntitel = x\n" + icons, "lib/library.ini:2: unknown key 'titel' in [library]"},
      {"[library]\ntitle = x\ntitle = y\n" + icons, "lib/library.ini:3: 'title' is given twice (also on line 2)"},
      {"[library]\nlicense = a\nlicence = b\n" + icons, "lib/library.ini:3: 'licence' is given twice (also on line 2)"},
      {"[library]\ncodepage = cp1252\n" + icons, "lib/library.ini:2: codepage 'cp1252' is not a code page number"},
      {"title = x\n" + icons, "lib/library.ini:1: 'title' stands before any [section]"},
      {icons + "[extras]\nx = 1\n", "lib/library.ini:4: unknown section [extras]"},
      {icons + "this line has no equals sign\n", "lib/library.ini:3: expected [section], key = value or a comment"},
      {icons + "[broken\n", "lib/library.ini:3: expected [section], key = value or a comment"},
      {icons + "B =\n", "lib/library.ini:3: 'B' names no file"},
      {icons + "  B = b.ico\n", "lib/library.ini:3: an indented line continues the previous value"},
      {icons + "[formats]\nA = many\n", "lib/library.ini:4: the format count of 'A' is not a whole number: 'many'"},
      {icons + "[formats]\nA = -1\n", "lib/library.ini:4: the format count of 'A' is not a whole number"},
      {icons + "[formats]\nA = 99999999999\n", "lib/library.ini:4: the format count of 'A' is not a whole number"},
      {"[formats]\nB = 3\n" + icons, "lib/library.ini:2: [formats] names 'B', which [icons] does not list"},
      {icons + "B = " + std::string(300, 'x') + ".ico\n", "lib/library.ini:3: line longer than 198 bytes"},
      {"[library]\ntitle = x\n", "lib/library.ini: [icons] lists no icon files"},
      {"[library]\nsizes = 16, 512\n" + icons, "lib/library.ini:2: sizes: size 512 is above 256"},
      {icons + "[sizes]\nA = 16, 16\n", "lib/library.ini:4: the sizes of 'A': size 16 is given twice"},
      {icons + "[sizes]\nA = 16\nA = 32\n", "lib/library.ini:5: the sizes of 'A' are given twice"},
      {icons + "[sizes]\nB = 16\n", "lib/library.ini:4: [sizes] names 'B', which [icons] does not list"},
      // A mistake after a syntax error: the earlier line is reported.
      {icons + "oops\n[nowhere]\nx = 1\n", "lib/library.ini:3: expected [section]"},
  };
  // The error is compared only up to the expected text's length, so the parser may add more words
  // after it. The "licence" case shows that a second spelling of one key also counts as given
  // twice.
  for (const auto& c : cases) {
    LibraryManifest manifest;
    std::string error;
    EXPECT_FALSE(Parse(c.text, &manifest, &error)) << c.text;
    EXPECT_EQ(error.compare(0, c.error.size(), c.error), 0) << "got: " << error << "\nwanted: " << c.error;
  }
}

// Each [library] key besides the texts, in any case, sets what it names and counts once; every
// section is known by name in any case, and an unknown one is told the whole list.
TEST(LibraryManifest, TakesEachLibraryKeyAndSectionInAnyCase) {
  const std::string icons = "[icons]\nA = a.ico\n";
  LibraryManifest manifest;
  std::string error;
  // Section names and keys are accepted in upper case and mixed case alike. Relative paths in
  // [library] and [previews] are joined to "lib/" like those in [icons].
  ASSERT_TRUE(Parse("[LIBRARY]\nCodePage = 1250\nSIZES = 16, 32\nInstaller-Icon = art/i.ico\nVersion = 2.1\n"
                    "[Icons]\nA = a.icns\n[Formats]\nA = 3\n[PREVIEWS]\nA = p.ico\n[Sizes]\nA = 48\n",
                    &manifest, &error))
      << error;
  EXPECT_EQ(manifest.codePage, 1250);
  EXPECT_EQ(manifest.sizes.sides, (std::vector<uint32_t>{16, 32}));
  EXPECT_EQ(manifest.sizes.line, 3);
  EXPECT_EQ(manifest.installerIcon, "lib/art/i.ico");
  EXPECT_EQ(manifest.version, "2.1");
  EXPECT_EQ(manifest.formats.at("A").count, 3);
  EXPECT_EQ(manifest.previews.at("A").path, "lib/p.ico");
  EXPECT_EQ(manifest.iconSizes.at("A").sides, (std::vector<uint32_t>{48}));
  for (const char* key : {"codepage = 1252", "sizes = 16", "installer-icon = i.ico", "version = 1.0"}) {
    std::string line = key;
    EXPECT_FALSE(Parse("[library]\n" + line + "\n" + line + "\n" + icons, &manifest, &error)) << key;
    EXPECT_NE(error.find("is given twice (also on line 2)"), std::string::npos) << error;
  }
  EXPECT_FALSE(Parse(icons + "[extras]\nx = 1\n", &manifest, &error));
  // The whole message is compared here, including the list of known sections.
  EXPECT_EQ(error, "lib/library.ini:4: unknown section [extras] (expected [library], [icons], [formats], [previews] or [sizes])");
}

TEST(LibraryManifest, MissingFileIsNamed) {
  LibraryManifest manifest;
  std::string error;
  // The path of a file that cannot be read appears in the error text.
  EXPECT_FALSE(ReadLibraryManifest("/nonexistent/library.ini", &manifest, &error));
  EXPECT_NE(error.find("/nonexistent/library.ini"), std::string::npos) << error;
}
