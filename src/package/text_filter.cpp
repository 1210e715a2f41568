#include "package/text_filter.h"

#include <cstdlib>
#include <cstring>

#include "package/section_directive.h"

bool FilterLanguageText(char* text, LanguageCode language) {
  if (!text || !text[0]) return true;
  size_t length = std::strlen(text);
  char* kept = static_cast<char*>(std::malloc(length + 1));
  if (!kept) return false;

  size_t keptLength = 0;
  LanguageCode section = 0;
  size_t i = 0;
  while (i < length) {
    if (text[i] != '#') {
      if (section == 0 || section == language) kept[keptLength++] = text[i];
      ++i;
      continue;
    }
    SectionDirective directive;
    if (MatchSectionDirective(text, length, i, &directive)) {
      section = directive.section;
      i = directive.end;
    } else {
      ++i;  // an unknown "#" alone is dropped
    }
  }
  kept[keptLength] = 0;
  std::memcpy(text, kept, keptLength + 1);
  std::free(kept);
  return true;
}
