/*
 * Filters a text by language sections. ForEachKeptStretch scans for "#", hands each run of bytes
 * between them to a callback when it lies outside sections or in the wanted language, and skips
 * directive lines. FilterLanguageText gathers those runs into a scratch buffer and copies them
 * back over the text.
 */
#include "package/text_filter.h"

#include <cstdlib>
#include <cstring>

#include "package/section_directive.h"

void ForEachKeptStretch(const char* text, LanguageCode language, KeptStretch keep, void* context) {
  if (!text) return;
  size_t length = std::strlen(text);
  LanguageCode section = 0;
  size_t start = 0, i = 0;
  // A stretch ends at every "#": a directive or an unknown "#" alone, both dropped.
  auto endStretch = [&](size_t end) {
    // Empty stretches are skipped, as between a directive's line feed and a "#" that follows it at
    // once.
    if (end > start && (section == 0 || section == language)) keep(context, text + start, end - start, section);
  };
  while (i < length) {
    if (text[i] != '#') {
      ++i;
      continue;
    }
    endStretch(i);
    SectionDirective directive;
    if (MatchSectionDirective(text, length, i, &directive)) {
      section = directive.section;
      // Resuming past the directive's line feed drops the whole line; "#endif" sets section 0, so
      // the text after it is kept again.
      i = directive.end;
    } else {
      // An unrecognised "#" is dropped alone; the bytes right after it begin the next stretch.
      ++i;
    }
    start = i;
  }
  endStretch(length);
}

namespace {
struct KeptText {
  char* text;
  size_t length;
};

void Append(void* context, const char* bytes, size_t count, LanguageCode) {
  KeptText* kept = static_cast<KeptText*>(context);
  std::memcpy(kept->text + kept->length, bytes, count);
  kept->length += count;
}
}  // namespace

bool FilterLanguageText(char* text, LanguageCode language) {
  if (!text || !text[0]) return true;
  size_t length = std::strlen(text);
  // The kept bytes never outnumber the input, so length + 1 holds them and the NUL; filtering into
  // a copy leaves the text unchanged while it is still being scanned.
  KeptText kept{static_cast<char*>(std::malloc(length + 1)), 0};
  if (!kept.text) return false;
  ForEachKeptStretch(text, language, Append, &kept);
  kept.text[kept.length] = 0;
  std::memcpy(text, kept.text, kept.length + 1);
  std::free(kept.text);
  return true;
}
