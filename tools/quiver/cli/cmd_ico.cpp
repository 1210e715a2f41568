/*
 * Turns one or more SVG, PNG or ICO files into a single ICO file written to the -o path. Options
 * are parsed first, then an optional --sizes list is read into the sides, and each input's kind is
 * checked from its name. The pictures then go to MakeIconFromPictures, whose warnings are printed
 * whether or not it succeeds. The result is written atomically. Exit code 2 marks a usage error
 * and 1 a failure to make or write the icon.
 */
#include <cstdio>

#include "authoring/icon_from_pictures.h"
#include "authoring/icon_pictures.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "io/file_io.h"
#include "io/file_names.h"

namespace {
constexpr char kCommand[] = "quiver ico";

// The inputs it takes: an SVG document, a PNG picture or an ICO file to normalise.
bool IsPicture(FileKind kind) { return kind == FileKind::Svg || kind == FileKind::Png || kind == FileKind::Ico; }
}  // namespace

int RunIco(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  std::string output;
  if (!ParseCommandLine(args, {kCommand, {"-o", "--output", "--sizes"}, {"--quiet", "-q"}, kOneOrMore,
                               "expected an SVG, PNG or ICO file"},
                        &parsed) ||
      !OutputOption(parsed, kCommand, "Name.ico", &output))
    return 2;
  std::string error;
  std::vector<uint32_t> sides;
  // Without --sizes the sides list stays empty and is passed on like that.
  if (parsed.values.count("--sizes") && !ParseIconSides(parsed.values["--sizes"], &sides, &error)) {
    return CommandFailure(kCommand, "--sizes: " + error, 2);
  }
  std::vector<IconPicture> pictures;
  for (const std::string& path : parsed.positional) {
    FileKind kind = FileKindOf(path);
    if (!IsPicture(kind)) return CommandFailure(kCommand, path + ": not an .svg, .png or .ico file", 2);
    pictures.push_back(IconPicture{path, kind, 0});
  }
  std::vector<uint8_t> ico;
  std::string note;
  std::vector<std::string> warnings;
  bool made = MakeIconFromPictures(pictures, sides, &ico, &warnings, &error, &note);
  // Warnings go out before the failure check, so they still appear when making or writing fails.
  for (const std::string& warning : warnings) CommandWarning(kCommand, warning);
  // Whichever step failed has filled in error, so one message serves both.
  if (!made || !WriteFileAtomically(output, ico, &error)) return CommandFailure(kCommand, error);
  if (!parsed.flags.count("--quiet") && !parsed.flags.count("-q"))
    std::printf("%s: %zu bytes: %s\n", output.c_str(), ico.size(), note.c_str());
  return 0;
}
