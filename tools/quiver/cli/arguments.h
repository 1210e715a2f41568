#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "text/package_code_page.h"

// "COMMAND: message" on stderr ("quiver info: x.exe: No such file"). Returns `exitCode`, so that
// a command can end with `return CommandFailure(...)`.
int CommandFailure(const char* command, const std::string& message, int exitCode = 1);

// "COMMAND: warning: message" on stderr.
void CommandWarning(const char* command, const std::string& message);

struct ParsedArguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  // "--title" -> "My Icons"
  std::set<std::string> flags;                 // "--json"
};

// Options take their value from the next argument or after "="; "--" ends the options.
// False with *error set for an unknown option or a missing value.
bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                    const std::set<std::string>& flagOptions, ParsedArguments* parsed, std::string* error);

// What a command takes: its name for messages ("quiver info"), its options, how many positional
// arguments (exactly that many, or kOneOrMore), and what to say when they do not fit.
constexpr int kOneOrMore = -1;
struct CommandSyntax {
  const char* command;
  std::set<std::string> valueOptions, flagOptions;
  int positional;
  const char* expected;  // "expected one installer file"
};

// Parses a command's arguments. False, with "COMMAND: why" printed, for an unknown option, a
// missing value or the wrong number of positional arguments.
bool ParseCommandLine(const std::vector<std::string>& args, const CommandSyntax& syntax, ParsedArguments* parsed);

// The -o (--output) file. False, with "COMMAND: no output file (-o EXAMPLE)" printed, without one.
bool OutputOption(const ParsedArguments& parsed, const char* command, const char* example, std::string* output);

std::string ValueOr(const ParsedArguments& parsed, const std::string& option, const std::string& fallback);

// The --codepage option, when given, into *codePage (left as it is otherwise). False, with the
// one-line message for `command` ("quiver info") printed, when its value is no code page number.
bool ReadCodePageOption(const ParsedArguments& parsed, const char* command, int* codePage);

// ChooseCodePage for `command` ("quiver info"), a record it cannot use noted on stderr as
// "COMMAND: warning: why".
CodePageReading ChooseCommandCodePage(const RecordedCodePage& recorded, int override, const char* command);
