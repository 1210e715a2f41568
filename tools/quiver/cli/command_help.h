#pragma once
#include <string>

// The text of `quiver help COMMAND` and `quiver COMMAND --help`: what the command does, every
// option, and examples, with the language table's lists filled in. Empty for an unknown command.
std::string CommandHelp(const char* command);
