#pragma once
#include <cstddef>

#include "language/language_codes.h"

// Section directives of the information and agreement texts ("#iffrench", "#endif"), recognised
// where a "#" stands: the directive line runs from it to the next line feed, spaces do not count,
// and a keyword matches when the line begins with it (ASCII case ignored).
struct SectionDirective {
  LanguageCode section;  // 0 for "#endif"
  size_t end;            // just past the line feed that ends the directive line, or the text's end
};

// True when text[hash] (a "#") opens a recognised directive line within the first `length`
// characters. Every character that takes part is ASCII, so the answer is the same for a text in
// UTF-8 and for that text in any ASCII-compatible Windows code page.
bool MatchSectionDirective(const char* text, size_t length, size_t hash, SectionDirective* directive);
