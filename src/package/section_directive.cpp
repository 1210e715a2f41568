#include "package/section_directive.h"

#include <cstring>

namespace {
struct Keyword {
  const char* text;
  LanguageCode section;  // 0 closes the open section
};

// Compared in this order; the first keyword that begins the directive text wins.
constexpr Keyword kKeywords[] = {
    {"#endif", 0},
    {"#ifenglish", 1},        {"#iffrench", 2},        {"#ifitalian", 3},     {"#ifspanish", 4},
    {"#ifgerman", 5},         {"#ifczech", 6},         {"#ifdutch", 7},       {"#ifnorwegian", 8},
    {"#iffinnish", 9},        {"#ifdanish", 10},       {"#ifportuguese", 11}, {"#ifrussian", 12},
    {"#ifswedish", 13},       {"#ifchinese", 14},      {"#ifbulgarian", 16},  {"#ifgreek", 17},
    {"#ifhebrew", 18},        {"#ifhungarian", 19},    {"#ifjapanese", 20},   {"#ifkorean", 21},
    {"#ifpolish", 22},        {"#ifserbian", 23},      {"#ifslovak", 24},     {"#ifslovenian", 25},
    {"#ifukrenian", 26},
    {"#ifdefenglish", 1},     {"#ifdeffrench", 2},     {"#ifdefitalian", 3},  {"#ifdefspanish", 4},
    {"#ifdefgerman", 5},      {"#ifdefczech", 6},      {"#ifdefdutch", 7},    {"#ifdefnorwegian", 8},
    {"#ifdeffinnish", 9},     {"#ifdefdanish", 10},    {"#ifdefportuguese", 11}, {"#ifdefrussian", 12},
    {"#ifdefswedish", 13},    {"#ifdefchinese", 14},   {"#ifdefbulgarian", 16}, {"#ifdefgreek", 17},
    {"#ifdefhebrew", 18},     {"#ifdefhungarian", 19}, {"#ifdefjapanese", 20}, {"#ifdefkorean", 21},
    {"#ifdefpolish", 22},     {"#ifdefserbian", 23},   {"#ifdefslovak", 24},  {"#ifdefslovenian", 25},
    {"#ifdefukrenian", 26},
};
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 51, "51 directive keywords");

// Only this many characters of a directive ever take part in a comparison.
constexpr size_t kLongestKeyword = 16;

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Prefix comparison over the keyword's length, ignoring the case of ASCII letters.
bool BeginsWithKeyword(const char* directive, size_t directiveLength, const char* keyword) {
  size_t i = 0;
  for (; keyword[i]; ++i)
    if (i >= directiveLength || AsciiLower(directive[i]) != AsciiLower(keyword[i])) return false;
  return true;
}
}  // namespace

bool MatchSectionDirective(const char* text, size_t length, size_t hash, SectionDirective* directive) {
  // Collecting stops after the longest keyword's length, so a line full of unknown "#" stays linear.
  char collected[kLongestKeyword];
  size_t collectedLength = 0;
  for (size_t j = hash; j < length && text[j] != '\n' && collectedLength < kLongestKeyword; ++j)
    if (text[j] != ' ') collected[collectedLength++] = text[j];
  for (const Keyword& keyword : kKeywords) {
    if (!BeginsWithKeyword(collected, collectedLength, keyword.text)) continue;
    const char* lineFeed = static_cast<const char*>(std::memchr(text + hash, '\n', length - hash));
    directive->section = keyword.section;
    directive->end = lineFeed ? size_t(lineFeed - text) + 1 : length;
    return true;
  }
  return false;
}
