#include "cli/command_help.h"

#include <cstring>

namespace {
struct HelpText {
  const char* command;
  const char* text;
};

constexpr HelpText kHelpTexts[] = {
    {"pack", R"(usage: quiver pack LIBRARY -o Setup.exe [options]

Builds a Windows installer for an icon library. LIBRARY is a library.ini manifest, or a
folder: its library.ini when it has one, otherwise every .ico and .icns file in it, sorted
by name, each an entry of its own that the installer installs (an .icns file's preview is
made from its own images; .cur cursors are left out with a warning). For each .icns entry
pack says where its preview came from.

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
  [previews]                      ; optional: the ICO an .icns entry's preview is taken from
  Trash = art/trash-small.ico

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
                        are stored in their language's code page (russian 1251, chinese 936,
                        czech/polish/serbian/... 1250, greek 1253, japanese 932, ...). The
                        installer records it, so info, install, preview and verify read the
                        names back without being told.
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

Shows what an installer holds: its texts, total size, code page and every entry with its
images, as the installer reads them (PNG-form images with the size their PNG header states;
the installer never draws them). For .icns entries the images are those of the preview, and
both the stored size and the size of the .icns file it installs are shown.

Options:
  --json                 print JSON instead of text
  --language WORD        show the information and licence texts as that language's user
                         sees them (english, french, german, dutch, russian, chinese,
                         serbian), read in that language's code page
  --codepage N           code page of the names and texts outside language sections
                         (default: the one the installer records, else 1252)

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
installer would rename) do not fail the check; an image whose header is impossible does.
Names in messages are read in the recorded code page.

Options:
  --codepage N           read names in code page N instead of the recorded one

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
};
}  // namespace

const char* CommandHelp(const char* command) {
  for (const HelpText& help : kHelpTexts)
    if (std::strcmp(help.command, command) == 0) return help.text;
  return nullptr;
}
