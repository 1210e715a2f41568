/*
 * Passes the first argument to one of four command functions and gives them the remaining
 * arguments. Exit code 2 means a usage error. main returns it for a missing or unknown command,
 * and when a command returns 2 main prints that command's usage line to stderr.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"

namespace {
struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* usage;
};

// Each row's usage text is printed after "quiver ", both in the full listing and on its own when
// its command returns 2.
constexpr Command kCommands[] = {
    {"pack", RunPack,
     "pack DIR -o OUT.exe [--stub STUB.exe] [--title T] [--subtitle S] [--author A] [--website URL]\n"
     "                [--description D] [--info FILE] [--license FILE]"},
    {"info", RunInfo, "info FILE [--json] [--language english|french|german|dutch|russian|chinese|serbian]"},
    {"preview", RunPreview, "preview FILE -o SHEET.png [--window-colour RRGGBB] [--columns N]"},
    {"install", RunInstall, "install FILE DEST [--dry-run]"},
};

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage:\n");
  for (const Command& command : kCommands) std::fprintf(out, "  quiver %s\n", command.usage);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  // Help goes to stdout with status 0; every other usage message goes to stderr.
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
    PrintUsage(stdout);
    return 0;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    // The program name and the command name are dropped.
    std::vector<std::string> args(argv + 2, argv + argc);
    int result = command.run(args);
    if (result == 2) std::fprintf(stderr, "usage: quiver %s\n", command.usage);
    return result;
  }
  std::fprintf(stderr, "quiver: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
