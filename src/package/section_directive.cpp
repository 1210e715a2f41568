#include "package/section_directive.h"

#include <cstring>

#include "language/ascii_case.h"

namespace {
// The keywords are "#endif", then "#if<word>" for every language in code order, then
// "#ifdef<word>" likewise: compared in that order, the first that begins the directive wins.
constexpr const char kEndKeyword[] = "#endif";
constexpr const char* kOpeningForms[] = {"#if", "#ifdef"};

constexpr size_t TextLength(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

constexpr size_t LongestKeyword() {
  size_t longest = TextLength(kEndKeyword);
  for (const Language& language : kLanguages) {
    size_t keyword = TextLength(kOpeningForms[1]) + TextLength(language.word);
    if (keyword > longest) longest = keyword;
  }
  return longest;
}

// Only this many characters of a directive ever take part in a comparison.
constexpr size_t kLongestKeyword = LongestKeyword();

// The language a directive's collected characters open, 0 for "#endif", -1 for none.
LanguageCode KeywordSection(const char* collected, size_t length) {
  if (BeginsWithIgnoringAsciiCase(collected, length, kEndKeyword)) return 0;
  for (const char* form : kOpeningForms) {
    size_t formLength = TextLength(form);
    if (!BeginsWithIgnoringAsciiCase(collected, length, form)) continue;
    for (const Language& language : kLanguages)
      if (BeginsWithIgnoringAsciiCase(collected + formLength, length - formLength, language.word)) return language.code;
  }
  return -1;
}
}  // namespace

bool MatchSectionDirective(const char* text, size_t length, size_t hash, SectionDirective* directive) {
  // Collecting stops after the longest keyword's length, so a line full of unknown "#" stays linear.
  char collected[kLongestKeyword];
  size_t collectedLength = 0;
  for (size_t j = hash; j < length && text[j] != '\n' && collectedLength < kLongestKeyword; ++j)
    if (text[j] != ' ') collected[collectedLength++] = text[j];
  LanguageCode section = KeywordSection(collected, collectedLength);
  if (section < 0) return false;
  const char* lineFeed = static_cast<const char*>(std::memchr(text + hash, '\n', length - hash));
  directive->section = section;
  directive->end = lineFeed ? size_t(lineFeed - text) + 1 : length;
  return true;
}
