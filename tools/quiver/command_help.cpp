/*
 * Keeps the usage text of each quiver subcommand in a fixed table and returns the text for a given
 * command name. The table pairs an exact name with one raw string literal. CommandHelp scans the
 * rows in order and hands back a pointer into that static table, so the result never needs freeing
 * and stays valid for the whole run. An unknown name gives a null pointer.
 */
#include "command_help.h"

#include <cstring>

namespace {
// One row of the help table: both pointers refer to string literals, so rows can live in a
// constexpr array.
struct HelpText {
  // Matched by CommandHelp with strcmp, so case and spelling must be exact: "Pack" or "pack " find
  // nothing.
  const char* command;
  // Returned unchanged; because each literal's closing delimiter starts a line, every text ends in
  // a newline and can be printed without adding one.
  const char* text;
};

// Rows are searched front to back and the first equal name wins, so a second row with the same
// command would never be reached. Raw literals keep line breaks, indentation and quotation marks
// exactly as typed. A text must never contain a close parenthesis followed by a double quote,
// since that ends the literal.
constexpr HelpText kHelpTexts[] = {
    {"pack", R"(usage: quiver pack LIBRARY -o Setup.exe [options]

Builds a Windows installer for an icon library. LIBRARY is a library.ini manifest, or a
folder: its library.ini when it has one, otherwise every .ico and .icns file in it, sorted
by name (an .ico file beside an .icns file of the same name is that file's preview).

library.ini:
  [library]
  title = Desk Icons              ; the other texts: subtitle, author, website, description
  info = info.txt                 ; UTF-8 text files, may hold #iffrench ... #endif sections
  license = license.txt
  codepage = 1252                 ; code page of the texts outside language sections
  [icons]                         ; one entry per line, in install order; paths are relative
  Computer = icons/computer.ico   ; to the manifest's folder
  Trash = icons/trash.icns        ; preview made from its own images, or trash.ico beside it
  [formats]                       ; optional: the format count the welcome page shows
  Trash = 4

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
                        are stored in their language's code page (russian 1251, chinese 936,
                        czech/polish/serbian/... 1250, greek 1253, japanese 932, ...)
  --level N             compression level, 0 (none) to 12 (smallest, the default)
  --stub FILE           installer stub to build on (default: $QUIVER_STUB, else the stub
                        built into quiver)
  -q, --quiet           print nothing but errors and warnings

The same inputs always give the same installer, byte for byte. An installer can be
signed afterwards (osslsigncode); it still finds its package.

Examples:
  quiver pack library.ini -o Setup.exe
  quiver pack icons/ -o Setup.exe --title "Desk Icons" --license license.txt
  quiver pack library.ini -o Setup.exe --codepage 1251 --level 9 --quiet
)"},
    {"info", R"(usage: quiver info FILE [options]

Shows what an installer holds: its texts, total size and every entry with its images, as
the installer reads them. For .icns entries the images are those of the preview.

Options:
  --json                 print JSON instead of text
  --language WORD        show the information and licence texts as that language's user
                         sees them (english, french, german, dutch, russian, chinese,
                         serbian), read in that language's code page
  --codepage N           code page of the texts outside language sections (default 1252)

Examples:
  quiver info Setup.exe
  quiver info Setup.exe --json --language russian
)"},
    {"verify", R"(usage: quiver verify FILE

Checks an installer the way the installer itself reads it, and more strictly: the program
headers, the package block and its bounds, the zlib stream and its checksum, the texts, the
library list, every ICO directory and image, every icns wrapper and its preview, entry names,
and an Authenticode certificate table when there is one. Prints "FILE: ok" and exits 0, or
prints the first problem and exits 1. Warnings (an entry with nothing to preview, names the
installer would rename) do not fail the check.

Examples:
  quiver verify Setup.exe
  quiver verify Setup.exe && osslsigncode sign ... -in Setup.exe -out Setup-signed.exe
)"},
    {"preview", R"(usage: quiver preview FILE -o SHEET.png [options]

Draws the welcome page's preview cells of every entry into one PNG contact sheet.

Options:
  -o FILE                the PNG to write (required)
  --window-colour RRGGBB background colour (default ffffff)
  --columns N            cells per row, 1 to 1000 (default 8)

Examples:
  quiver preview Setup.exe -o sheet.png
  quiver preview Setup.exe -o sheet.png --window-colour f0f0f0 --columns 4
)"},
    {"install", R"(usage: quiver install FILE DEST [options]

Installs an installer's library into the folder DEST without Windows: every entry is written
as the installer writes it (.ico, or .icns without its preview), taken names get a counter.

Options:
  --dry-run              report what would be written, write nothing

Examples:
  quiver install Setup.exe ~/Icons
  quiver install Setup.exe /tmp/check --dry-run
)"},
};
}  // namespace

// command must point to a NUL-terminated string, since strcmp reads it with no length limit; the
// search costs one comparison per row, at most five here.
const char* CommandHelp(const char* command) {
  // The range loop covers the array's full extent, so adding a row needs no separate count kept in
  // step.
  for (const HelpText& help : kHelpTexts)
    if (std::strcmp(help.command, command) == 0) return help.text;
  // Reached only when no row matched, letting a caller tell an unknown command from a known one.
  return nullptr;
}
