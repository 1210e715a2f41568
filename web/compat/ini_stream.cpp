#include "ini.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

// As Debian builds libinih: comments start a line with ';' or '#', or follow a blank inside a line
// with ';'; an indented line continues the previous name's value; a UTF-8 byte order mark on the
// first line is skipped; section and name are cut to 49 bytes.
namespace {
constexpr char kLineComments[] = ";#";
constexpr char kInlineComment = ';';
constexpr size_t kMaxSectionOrName = 49;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// `text` without leading blanks; trailing blanks cut off up to `end`.
char* Trimmed(char* text, char* end) {
  while (*text && IsBlank(*text)) ++text;
  while (end > text && IsBlank(end[-1])) *--end = '\0';
  return text;
}

// The first of `stops` in `text`, or an inline comment, or the end: where the text's content ends.
char* ContentEnd(char* text, const char* stops) {
  bool afterBlank = false;
  for (; *text; ++text) {
    if (stops && std::strchr(stops, *text)) break;
    if (afterBlank && *text == kInlineComment) break;
    afterBlank = IsBlank(*text);
  }
  return text;
}
}  // namespace

int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user) {
  char line[INI_MAX_LINE];
  std::string section, previousName;
  int number = 0, firstError = 0;
  auto failAt = [&](int at) {
    if (!firstError) firstError = at;
  };
  while (reader(line, INI_MAX_LINE, stream)) {
    ++number;
    size_t length = std::strlen(line);
    if (length == INI_MAX_LINE - 1 && line[length - 1] != '\n') {
      // Longer than the buffer: the rest of the line is read and dropped, and counts as an error.
      char rest[16];
      while (reader(rest, sizeof rest, stream)) {
        failAt(number);
        size_t restLength = std::strlen(rest);
        if (restLength && rest[restLength - 1] == '\n') break;
      }
    }
    char* start = line;
    if (number == 1 && length >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0) start += 3;
    start = Trimmed(start, line + length);
    if (*start == '\0' || std::strchr(kLineComments, *start)) continue;
    // Indented (or after the byte order mark): more of the previous value.
    if (start > line && !previousName.empty()) {
      *ContentEnd(start, nullptr) = '\0';
      char* value = Trimmed(start, start + std::strlen(start));
      if (!handler(user, section.c_str(), previousName.c_str(), value)) failAt(number);
      continue;
    }
    if (*start == '[') {
      char* end = ContentEnd(start + 1, "]");
      if (*end != ']') {
        failAt(number);
        continue;
      }
      section.assign(start + 1, std::min(size_t(end - start - 1), kMaxSectionOrName));
      previousName.clear();
      continue;
    }
    char* end = ContentEnd(start, "=:");
    if (*end != '=' && *end != ':') {
      failAt(number);
      continue;
    }
    *end = '\0';
    char* name = Trimmed(start, end);
    char* value = end + 1;
    char* valueEnd = ContentEnd(value, nullptr);
    *valueEnd = '\0';
    value = Trimmed(value, valueEnd);
    previousName.assign(name, std::min(std::strlen(name), kMaxSectionOrName));
    if (!handler(user, section.c_str(), name, value)) failAt(number);
  }
  return firstError;
}
