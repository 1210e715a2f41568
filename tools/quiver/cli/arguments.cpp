/*
 * Parses command lines against a command's declared options and prints its failures and warnings
 * to stderr as "command: message". ParseArguments does the splitting, ParseCommandLine adds the
 * check on the count of positional words, and the other helpers read particular options from the
 * result.
 */
#include "cli/arguments.h"

#include <cstdio>

#include "io/fail.h"
#include "text/codepage.h"

bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                    const std::set<std::string>& flagOptions, ParsedArguments* parsed, std::string* error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--", and for any word shorter than two characters or not starting with '-', the
    // argument is positional, so "-" alone is positional.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed->positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::string value;
    bool hasValue = false;
    size_t equals = arg.find('=');
    // Only a double-dash option splits at '='; "-o=x" stays whole and is refused as unknown.
    if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    // A flag written with "=value" is not taken as a flag here, and unless it is also a value
    // option it is refused.
    if (flagOptions.count(name) && !hasValue) {
      parsed->flags.insert(name);
    } else if (valueOptions.count(name)) {
      if (!hasValue) {
        if (i + 1 >= args.size()) return Fail(error, "option " + name + " needs a value");
        // The next argument is taken as the value even when it starts with '-'. A repeated option
        // keeps its last value.
        value = args[++i];
      }
      parsed->values[name] = value;
    } else {
      return Fail(error, "unknown option " + arg);
    }
  }
  return true;
}

std::string ValueOr(const ParsedArguments& parsed, const std::string& option, const std::string& fallback) {
  auto found = parsed.values.find(option);
  return found == parsed.values.end() ? fallback : found->second;
}

int CommandFailure(const char* command, const std::string& message, int exitCode) {
  std::fprintf(stderr, "%s: %s\n", command, message.c_str());
  return exitCode;
}

void CommandWarning(const char* command, const std::string& message) {
  std::fprintf(stderr, "%s: warning: %s\n", command, message.c_str());
}

bool ReadCodePageOption(const ParsedArguments& parsed, const char* command, int* codePage) {
  auto value = parsed.values.find("--codepage");
  if (value == parsed.values.end() || ParseCodePageNumber(value->second, codePage)) return true;
  CommandFailure(command, "--codepage takes a Windows code page number, such as 1252 or 1251");
  return false;
}

CodePageReading ChooseCommandCodePage(const RecordedCodePage& recorded, int override, const char* command) {
  std::string warning;
  CodePageReading reading = ChooseCodePage(recorded, override, &warning);
  if (!warning.empty()) CommandWarning(command, warning);
  return reading;
}

bool ParseCommandLine(const std::vector<std::string>& args, const CommandSyntax& syntax, ParsedArguments* parsed) {
  std::string error;
  bool parsedAll = ParseArguments(args, syntax.valueOptions, syntax.flagOptions, parsed, &error);
  size_t count = parsed->positional.size();
  // Example: a positional count of 1 wants exactly one word, while kOneOrMore accepts any count
  // from one up.
  bool fits = syntax.positional == kOneOrMore ? count >= 1 : count == size_t(syntax.positional);
  if (parsedAll && fits) return true;
  // A parse error is shown in preference to the expected-syntax text, since a parse that stopped
  // early may also leave the positional count short.
  CommandFailure(syntax.command, error.empty() ? syntax.expected : error);
  return false;
}

bool OutputOption(const ParsedArguments& parsed, const char* command, const char* example, std::string* output) {
  *output = ValueOr(parsed, "-o", ValueOr(parsed, "--output", ""));
  if (!output->empty()) return true;
  CommandFailure(command, std::string("no output file (-o ") + example + ")");
  return false;
}
