/*
 * Entry point of the quiver command line: it reads the first argument, answers help and version
 * requests itself, and otherwise passes the remaining arguments to the matching command in
 * kCommands. Exit codes follow the commands' convention, with 2 for every usage problem found
 * here.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_help.h"
#include "cli/commands.h"
#include "authoring/embedded_stub.h"

namespace {
struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* usage;
  const char* summary;
};

// Each usage is printed both in the command list and after a command returns 2; the names must
// also appear in kHelpTexts, or the command's help is reported as an unknown command.
constexpr Command kCommands[] = {
    {"pack", RunPack, "pack LIBRARY -o Setup.exe [options]", "build an installer (LIBRARY: library.ini or a folder)"},
    {"info", RunInfo, "info FILE [--json] [--language WORD]", "show what an installer holds"},
    {"verify", RunVerify, "verify FILE [--json]", "check an installer thoroughly"},
    {"preview", RunPreview, "preview FILE -o SHEET.png [options]", "draw the welcome page's previews"},
    {"install", RunInstall, "install FILE DEST [--dry-run]", "install a library without Windows"},
    {"ico", RunIco, "ico INPUT... -o Name.ico [options]", "make an ICO file from SVG or PNG pictures"},
};

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: quiver COMMAND [arguments]\n\ncommands:\n");
  // %-38s pads every usage to one column; a longer usage pushes its summary further right.
  for (const Command& command : kCommands) std::fprintf(out, "  quiver %-38s %s\n", command.usage, command.summary);
  std::fprintf(out,
               "\n  quiver help COMMAND        every option of a command, with examples\n"
               "  quiver --version           the version, and whether the installer stub is built in\n");
}

void PrintVersion() {
  const uint8_t* stub = nullptr;
  size_t stubSize = 0;
  // The version line says whether a stub is built in, with its size when EmbeddedStub reports one.
  if (EmbeddedStub(&stub, &stubSize))
    std::printf("quiver %s (installer stub built in, %zu bytes)\n", QUIVER_VERSION, stubSize);
  else
    std::printf("quiver %s (no built-in installer stub: give --stub or $QUIVER_STUB)\n", QUIVER_VERSION);
}

bool IsHelpFlag(const char* arg) { return !std::strcmp(arg, "--help") || !std::strcmp(arg, "-h"); }

int PrintCommandHelp(const char* name) {
  std::string help = CommandHelp(name);
  if (help.empty()) {
    std::fprintf(stderr, "quiver: unknown command '%s'\n", name);
    return 2;
  }
  std::fputs(help.c_str(), stdout);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  // A bare "help" prints the list on stdout and succeeds, whereas no argument at all prints it on
  // stderr and returns 2.
  if (IsHelpFlag(argv[1]) || (!std::strcmp(argv[1], "help") && argc == 2)) {
    PrintUsage(stdout);
    return 0;
  }
  // argc is at least 3 here, so argv[2] exists; any arguments after it are ignored.
  if (!std::strcmp(argv[1], "help")) return PrintCommandHelp(argv[2]);
  if (!std::strcmp(argv[1], "--version") || !std::strcmp(argv[1], "version")) {
    PrintVersion();
    return 0;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    // A help flag anywhere before "--" shows the command's help instead of running it; after "--"
    // it is passed on as an ordinary argument.
    for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
      if (IsHelpFlag(argv[i])) return PrintCommandHelp(command.name);
    std::vector<std::string> args(argv + 2, argv + argc);
    int result = command.run(args);
    // Only exit code 2 adds the usage reminder; a failure (1) leaves stderr to the command's own
    // line.
    if (result == 2) std::fprintf(stderr, "usage: quiver %s\n       quiver help %s\n", command.usage, command.name);
    return result;
  }
  std::fprintf(stderr, "quiver: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
