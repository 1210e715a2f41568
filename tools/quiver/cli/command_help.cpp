/*
 * Holds the long help text of each quiver command and returns it with the language table's lists
 * filled in. CommandHelp finds a command's raw text by exact name, then WithLists copies it line
 * by line. A line whose only content after its indent is a marker such as @LANGUAGE_WORDS@ is
 * replaced by the output of the matching generator in kHelpLists, word-wrapped by Wrapped at that
 * same indent. SectionCodePages joins each group of words to its code page with kKeepTogether so
 * wrapping cannot split them, and Wrapped turns that character back into a space once lines are
 * broken. An unknown command yields an empty string.
 */
#include "cli/command_help.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "language/languages.h"

namespace {
// One command's name, matched exactly and case-sensitively by CommandHelp, and its raw help text,
// which may hold marker lines that WithLists expands.
struct HelpText {
  const char* command;
  const char* text;
};

// Raw strings keep the layout as written, so the column alignment here is the printed alignment. A
// marker line (such as @SECTION_CODE_PAGES@ under pack's --codepage) must stand alone after its
// indent to be replaced; every other line is printed as it stands.
constexpr HelpText kHelpTexts[] = {
    {"pack", R"(usage: quiver pack LIBRARY -o Setup.exe [options]

Builds a Windows installer for an icon library. LIBRARY is a library.ini manifest, or a
folder: its library.ini when it has one, otherwise every icon in it, sorted by name, each
an entry of its own that the installer installs:
  Name.ico, Name.icns     as they are (an .icns file's preview made from its own images)
  Name.svg                rendered by librsvg at 16, 24, 32, 48 and 256 px into Name.ico:
                          its viewBox, or without one its width and height (pt, mm, in
                          at 96 dpi, as browsers), fitted to each size
  Name-16.png, ...        PNG pictures, one size each, made into Name.ico; a size the
  Name/16.png, ...        welcome page previews (16, 32, 48) is scaled down from the
                          nearest larger picture when it is missing
.cur cursors and PNG files without a size in their name are left out with a warning. An ICO
made from pictures holds one image per size, largest first: 32-bit images with alpha up to
128 px, which every Windows and the installer draw, PNG-compressed images above; quiver ico
makes the same file on its own. pack says where each icon's images and each .icns entry's
preview came from.

library.ini:
  [library]
  title = Desk Icons              ; the other texts: subtitle, author, website, description
  info = info.txt                 ; UTF-8 text files, may hold #iffrench ... #endif sections
  license = license.txt
  codepage = 1252                 ; code page of the texts outside language sections
  sizes = 16, 24, 32, 48, 256     ; image sizes of the icons made from SVG or PNG pictures
  installer-icon = art/desk.ico   ; the installer's own icon (.ico, .icns, .svg, PNG)
  version = 2.1                   ; product version in the installer's file properties
  [icons]                         ; one entry per line, in install order; paths are relative
  Computer = icons/computer.ico   ; to the manifest's folder
  Trash = icons/trash.icns        ; preview made from its own images, or trash.ico beside it
  Printer = art/printer.svg       ; an SVG document, made into Printer.ico
  Folder = art/folder/            ; a folder of PNG pictures named 16.png, 32.png, ...
  Home = art/home-*.png           ; PNG pictures home-16.png, home-32.png, ... (* the size)
  [formats]                       ; optional: the format count the welcome page shows
  Trash = 4
  [previews]                      ; optional: the ICO an .icns entry's preview is taken from
  Trash = art/trash-small.ico
  [sizes]                         ; optional: the image sizes of one icon made from pictures
  Printer = 16, 20, 24, 32, 40, 48, 64, 256

Sizes run from 1 to 256 pixels. Without sizes an SVG is rendered at 16, 24, 32, 48 and 256
px, and a PNG set keeps its own sizes and gains the missing preview sizes; with them, the
icon holds exactly those, each from the PNG of that size or scaled down from the nearest
larger one. Refused, naming the file: an SVG that does not parse, a PNG that is not square
or is larger than 256 pixels or not of the size its name says, two files for one icon.
Every file is read whatever became of the others: one run names every refused file with
its reason, then fails without writing anything. A folder without any of the icons above
is refused, naming what pack takes.

A preview ICO is stored trimmed to what the welcome page can draw: its BMP-form images of
up to 48 pixels, and the one the installer would choose when that is larger.
Options:
  -o, --output FILE     the installer to write (required); written whole or not at all
  --title TEXT          title of every page; overrides the manifest's title
  --subtitle TEXT       second line of every page header
  --author TEXT         author, shown in the About box
  --website URL         web site, shown in the About box and offered on the last page
  --description TEXT    description, shown in the About box
  --info FILE           information text (UTF-8); overrides the manifest's info
  --license FILE        licence text (UTF-8) the user must accept; overrides license
  --codepage N          Windows code page of the texts and names outside language
                        sections (default: the manifest's codepage, else 1252). Sections
                        are stored in their language's code page:
                        @SECTION_CODE_PAGES@
                        The installer records it, so info, install, preview and verify
                        read the names back without being told.
  --level N             compression level, 0 (none) to 12 (smallest, the default)
  --jobs N              threads that read, render and compress the icons (default: the
                        machine's cores; 1 does one thing at a time); the installer is
                        the same, byte for byte, whatever the number
  --installer-icon FILE the installer's own icon in Explorer, the task bar, the window and
                        the About box: an .ico file with all its images, an .icns file
                        (its sizes up to 256 px), an .svg file or PNG pictures, made into
                        an icon as for an entry (default: the installer's blue disc)
  --product-version X.Y  the version the installer's file properties show: X.Y, X.Y.Z or
                        X.Y.Z.W, whole numbers to 65535 (default 1.0); they also name
                        the title as product, the author as company, "TITLE Setup" as
                        description, the web site as comment and the output file's name
  --stub FILE           installer stub to build on (default: $QUIVER_STUB, else the stub
                        built into quiver); a program whose resources cannot be rewritten
                        safely is refused, with the reason
  -q, --quiet           print nothing but errors and warnings
  --json                print one JSON object instead of the progress lines: every entry
                        (name, source, kind, format count, stored and installed size),
                        the sizes of the icons, package, payload and installer, the
                        payload's ratio to the package, and the warnings

The same inputs always give the same installer, byte for byte. An installer can be
signed afterwards (osslsigncode); it still finds its package.

Examples:
  quiver pack library.ini -o Setup.exe
  quiver pack icons/ -o Setup.exe --title "Desk Icons" --license license.txt
  quiver pack library.ini -o Setup.exe --codepage 1251 --level 9 --quiet
  quiver pack svg-icons/ -o Setup.exe --json > pack-report.json
)"},
    {"info", R"(usage: quiver info FILE [options]

Shows what an installer holds: its texts, total size, code page and every entry with its
images, as the installer reads them. A PNG-form image is listed with the size its PNG header
states, as readable when its PNG data decodes, and as not previewed: the installer installs
it as it is but draws only BMP-form images on its welcome page. For .icns entries the images
are those of the preview, and both the stored size and the size of the .icns file it
installs are shown.

Options:
  --json                 print JSON instead of text; each image has "intact" (the
                         installer can draw it, or its PNG data decodes), "previewable"
                         (the installer can draw it on its welcome page) and "form" (bmp,
                         png, or unreadable); "readable" is kept for older callers, the
                         same value as "intact"
  --language WORD        show the information and licence texts as that language's user
                         sees them: the text outside sections and that language's
                         sections, each read in its code page. The words:
                         @LANGUAGE_WORDS@
  --codepage N           code page of the names and texts outside language sections
                         (default: the one the installer records, else 1252)

Examples:
  quiver info Setup.exe
  quiver info Setup.exe --json --language russian
)"},
    {"verify", R"(usage: quiver verify FILE [options]

Checks an installer the way the installer itself reads it, and more strictly: the program
headers, the package block and its bounds, the zlib stream and its checksum, the texts, the
library list, every ICO directory and image, every icns wrapper and its preview, entry
names, and an Authenticode certificate table when there is one. Prints "FILE: ok" and
exits 0, or prints every problem, each entry's own, and exits 1. Warnings (an entry with
nothing to preview, names the installer would rename) do not fail the check; an image whose
header is impossible does.
Names in messages are read in the recorded code page.

Options:
  --codepage N           read names in code page N instead of the recorded one
  --json                 print one JSON object instead: "ok", the sizes, and "findings",
                         every problem and warning with its "severity" (error or warning),
                         its "entry" (index and name, or null for the whole file) and its
                         "reason"; a bad entry does not hide the later ones. Same exit code.

Examples:
  quiver verify Setup.exe
  quiver verify Setup.exe --json
  quiver verify Setup.exe && osslsigncode sign ... -in Setup.exe -out Setup-signed.exe
)"},
    {"preview", R"(usage: quiver preview FILE -o SHEET.png [options]

Draws the welcome page's preview cells of every entry into one PNG contact sheet.

Options:
  -o FILE                the PNG to write (required)
  --window-colour RRGGBB background colour (default ffffff)
  --columns N            cells per row, 1 to 1000 (default 8)
  --codepage N           read names in code page N (default: the recorded one, else 1252)

Examples:
  quiver preview Setup.exe -o sheet.png
  quiver preview Setup.exe -o sheet.png --window-colour f0f0f0 --columns 4
)"},
    {"install", R"(usage: quiver install FILE DEST [options]

Installs an installer's library into the folder DEST without Windows: every entry is written
as the installer writes it (.ico, or .icns without its preview), taken names get a counter.
File names are written in UTF-8, converted from the code page the installer records.

Options:
  --dry-run              report what would be written, write nothing
  --codepage N           read names in code page N (default: the recorded one, else 1252)

Examples:
  quiver install Setup.exe ~/Icons
  quiver install Setup.exe /tmp/check --dry-run
)"},
    {"ico", R"(usage: quiver ico INPUT... -o Name.ico [options]

Makes one ICO file, the same one quiver pack makes of an icon's pictures, from:
  an SVG document          rendered by librsvg at each size
  PNG pictures             square, at most 256 pixels, each standing for its own size
  an ICO file              to normalise: the deepest image of each size is kept; an image
                           that cannot be (not square, above 256 pixels, damaged, of a
                           depth without colours) is left out with a warning naming it,
                           and the file is refused only when none is left
Inputs may be combined, say an SVG and a hand-drawn 16.png, which then wins at 16 px;
two inputs of one size are refused. The file holds one image per size, largest first:
32-bit images with alpha and an AND mask up to 128 px, which every Windows and the
installer's welcome page draw, PNG-compressed images above. A size no input has is
scaled down from the nearest larger picture. It is written whole or not at all.

Options:
  -o, --output FILE      the ICO file to write (required)
  --sizes LIST           the sizes to store, from 1 to 256 pixels (default for an SVG:
                         16,24,32,48,256; for pictures: their own sizes, and 16, 32 and 48
                         px scaled down from a larger one where missing)
  -q, --quiet            print nothing but errors and warnings

Examples:
  quiver ico trash.svg -o Trash.ico
  quiver ico trash.svg -o Trash.ico --sizes 16,20,24,32,40,48,64,256
  quiver ico trash-16.png trash-32.png trash-256.png -o Trash.ico
  quiver ico old/Trash.ico -o Trash.ico
)"},
};
}  // namespace

namespace {
// Longest line Wrapped produces, indent included; a single word longer than that still goes on a
// line of its own, because a break happens only when the line already holds a word.
constexpr size_t kHelpWidth = 92;
// Code page that SectionCodePages leaves out of the grouped list and names last as the one for all
// other languages.
constexpr int kMostReadersCodePage = 1252;

// The directive words, in the language table's order, in parentheses (which the completion's
// maker reads them from).
std::string LanguageWords() {
  std::string words;
  // A separator goes before every word but the first, so words a, b, c give "a, b, c"; the table's
  // order is kept, not sorted.
  for (const Language& language : kLanguages) words += std::string(words.empty() ? "" : ", ") + language.word;
  return "(" + words + ")";
}

// Joins two words that a line break may not part (a word and its code page); a space once wrapped.
constexpr char kKeepTogether = '\x01';

// "japanese 932; ...; czech, hungarian, ... 1250; ...; the others 1252." from the table.
std::string SectionCodePages() {
  // std::map orders the groups by ascending code page number, so the list's order does not depend
  // on the order of the language table.
  std::map<uint16_t, std::vector<std::string>> byCodePage;
  // Languages in the common code page are not listed one by one; the closing "the others" clause
  // covers them.
  for (const Language& language : kLanguages)
    if (language.codePage != kMostReadersCodePage) byCodePage[language.codePage].push_back(language.word);
  std::string list;
  for (auto& [codePage, words] : byCodePage) {
    // Words within a group are sorted alphabetically, unlike LanguageWords, which keeps table
    // order.
    std::sort(words.begin(), words.end());
    std::string group;
    for (const std::string& word : words) group += (group.empty() ? "" : ", ") + word;
    // Each group ends with the joining character, its number and "; ", so a group's last word and
    // its code page stay on one line; words x, y in code page 1250 give "x, y", the joining
    // character, then "1250; ".
    list += group + kKeepTogether + std::to_string(codePage) + "; ";
  }
  // When no language uses another code page, the result is only the "the others" clause.
  return list + "the others " + std::to_string(kMostReadersCodePage) + ".";
}

// `text` in lines of at most kHelpWidth characters, each starting with `indent`.
std::string Wrapped(const std::string& indent, const std::string& text) {
  // line starts as the indent alone; line.size() > indent.size() below means it already holds at
  // least one word.
  std::string out, line = indent;
  size_t start = 0;
  while (start < text.size()) {
    // Words are split at single spaces only: two spaces in a row give an empty word, which adds a
    // lone space to a line that already has content.
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    // Breaks before a word only if the line already holds one and the word plus its separating
    // space would pass kHelpWidth; with a line of 84 characters, a 7-character word makes 92 and
    // still fits, an 8-character word makes 93 and starts a new line.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + "\n";
      line = indent;
    }
    line += (line.size() > indent.size() ? " " : "") + word;
    // Steps past the space; when end is text.size() this ends the loop.
    start = end + 1;
  }
  // The last line is always written, so an empty text yields one line holding only the indent.
  out += line + "\n";
  // The joining character counts as one column while lines are measured and is turned into a space
  // only after every break is placed.
  std::replace(out.begin(), out.end(), kKeepTogether, ' ');
  return out;
}

// Pairs a marker with the function that builds its replacement, called each time the help is
// produced.
struct HelpList {
  const char* marker;
  std::string (*text)();
};
// Lists of the language table that the texts name by a line of their own: a new language shows
// in the help without an edit here.
constexpr HelpList kHelpLists[] = {
    {"@LANGUAGE_WORDS@", LanguageWords},
    {"@SECTION_CODE_PAGES@", SectionCodePages},
};

std::string WithLists(const char* text) {
  std::string out;
  const char* line = text;
  // Walks the NUL-terminated text one line at a time; the last line may lack a newline.
  while (*line) {
    const char* end = std::strchr(line, '\n');
    std::string whole(line, end ? end - line : std::strlen(line));
    // npos for an empty or all-space line, which then cannot match a marker.
    size_t indent = whole.find_first_not_of(' ');
    const HelpList* list = nullptr;
    // The marker must make up the rest of the line exactly: any text or trailing spaces after it
    // stop the match.
    for (const HelpList& candidate : kHelpLists)
      if (indent != std::string::npos && whole.compare(indent, std::string::npos, candidate.marker) == 0) list = &candidate;
    // A matched line is replaced by the wrapped list at the marker's own indent, and Wrapped ends
    // it with a newline even if the marker line had none; every other line keeps a newline only if
    // it had one.
    out += list ? Wrapped(whole.substr(0, indent), list->text()) : whole + (end ? "\n" : "");
    if (!end) break;
    line = end + 1;
  }
  return out;
}
}  // namespace

// Linear search by exact name; markers are expanded on every call, so the lists always follow the
// current language table.
std::string CommandHelp(const char* command) {
  for (const HelpText& help : kHelpTexts)
    if (std::strcmp(help.command, command) == 0) return WithLists(help.text);
  return std::string();
}
