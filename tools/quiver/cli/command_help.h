#pragma once

// The text of `quiver help COMMAND` and `quiver COMMAND --help`: what the command does, every
// option, and examples. Null for an unknown command.
const char* CommandHelp(const char* command);
