/*
 * Draws an installer's library entries into one contact-sheet PNG. The window colour and the
 * column count are parsed first, then the code page option, before the installer is opened. The
 * library is loaded from the installer, the code page chosen, and the sheet drawn with that code
 * page. The library and the package are released before encoding and writing. A sheet of width
 * zero means there was nothing to show.
 */
#include <cstdio>
#include <cstdlib>

#include "cli/arguments.h"
#include "text/codepage.h"
#include "cli/commands.h"
#include "imaging/contact_sheet.h"
#include "io/file_io.h"
#include "inspect/installer_reader.h"
#include "library/library_model.h"
#include "library/memory_preview.h"
#include "imaging/png_file.h"

namespace {
constexpr int kDefaultColumns = 8;
constexpr int kMaxColumns = 1000;

// "RRGGBB" in hexadecimal, as web colours are written.
bool ParseColour(const std::string& text, WindowColour* colour) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
  *colour = WindowColour{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16)};
  return true;
}

bool ParseColumns(const std::string& text, int* columns) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // A nonzero *end means characters after the number, so "8x" is rejected, as is an empty text.
  if (text.empty() || *end || value < 1 || value > kMaxColumns) return false;
  *columns = int(value);
  return true;
}

constexpr char kCommand[] = "quiver preview";
}  // namespace

int RunPreview(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  std::string output;
  if (!ParseCommandLine(args, {kCommand, {"-o", "--window-colour", "--columns", "--codepage"}, {}, 1,
                               "expected one installer file and -o OUT.png"},
                        &parsed) ||
      !OutputOption(parsed, kCommand, "OUT.png", &output))
    return 2;
  std::string error;
  WindowColour window{255, 255, 255};
  int columns = kDefaultColumns;
  // The default "ffffff" goes through the same parser as a given value.
  if (!ParseColour(ValueOr(parsed, "--window-colour", "ffffff"), &window))
    return CommandFailure(kCommand, "--window-colour takes six hexadecimal digits, RRGGBB", 2);
  if (!ParseColumns(ValueOr(parsed, "--columns", std::to_string(kDefaultColumns)), &columns))
    return CommandFailure(kCommand, "--columns takes a number from 1 to " + std::to_string(kMaxColumns), 2);

  int override = 0;
  if (!ReadCodePageOption(parsed, kCommand, &override)) return 2;

  LoadedPackage package{};
  LibraryEntry* library = nullptr;
  RecordedCodePage recorded{};
  if (!LoadInstallerLibrary(parsed.positional[0], &package, &library, &recorded, &error)) return CommandFailure(kCommand, error);
  CodePageReading reading = ChooseCommandCodePage(recorded, override, kCommand);
  ContactSheet sheet = DrawContactSheet(library, window, columns, reading.codePage);
  // Both are released before the empty check, so every exit after drawing leaves them released.
  ReleaseLibraryList(library, MemoryPreviewRenderer(&window));
  ReleaseLoadedPackage(&package);
  // A width of zero means the library had no entries to draw.
  if (sheet.width == 0) return CommandFailure(kCommand, parsed.positional[0] + ": the library has no entries to show");

  std::vector<uint8_t> png;
  if (!EncodePng(sheet.width, sheet.height, sheet.rgb, &png, &error) ||
      !WriteFileAtomically(output, png, &error))
    return CommandFailure(kCommand, error);
  return 0;
}
