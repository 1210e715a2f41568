/*
 * Converts installer texts between UTF-8 and stored bytes, cut at section directives so each
 * stretch uses its own code page. ForEachStretch yields stretches in order; encoding and decoding
 * join per-stretch conversions, while filtering lets the installer's filter choose the kept
 * stretches and converts those.
 */
#include "text/section_text.h"

#include <set>

#include "text/codepage.h"
#include "language/language_codes.h"
#include "package/section_directive.h"
#include "package/text_filter.h"

namespace {
// A stretch of the text that is stored in one code page.
struct Stretch {
  size_t begin, end;
  LanguageCode section;  // 0 outside sections
};

// Cuts the text where the installer's filter would see a section begin or end: a directive line
// belongs to the section it opens (its bytes are dropped by the filter in any case).
template <typename Visit>
void ForEachStretch(const std::string& text, Visit visit) {
  LanguageCode section = 0;
  size_t begin = 0, i = 0;
  while (i < text.size()) {
    SectionDirective directive;
    // Only '#' bytes are tried as directive starts; a failed match moves on one byte.
    if (text[i] != '#' || !MatchSectionDirective(text.data(), text.size(), i, &directive)) {
      ++i;
      continue;
    }
    // Text before a directive stays in the old section, and the directive is a stretch of the new
    // one: a directive at 5 ending at 12 gives [begin,5) then [5,12), and scanning resumes at 12.
    if (i > begin) visit(Stretch{begin, i, section});
    section = directive.section;
    visit(Stretch{i, directive.end, section});
    begin = i = directive.end;
  }
  // Text after the last directive, or all of it when there is none, keeps the last section.
  if (text.size() > begin) visit(Stretch{begin, text.size(), section});
}

int StretchCodePage(const Stretch& stretch, int codePage) {
  return stretch.section == 0 ? codePage : LanguageCodePage(stretch.section);
}

std::string SectionName(LanguageCode section) {
  return section == 0 ? "outside language sections" : std::string("the ") + LanguageWord(section) + " section";
}
}  // namespace

bool EncodeSectionedText(const std::string& utf8, int codePage, std::string* out, std::string* error) {
  // Line ends become CR LF before cutting, so stretch offsets and output bytes both refer to the
  // CR LF text.
  std::string text = ToCrLf(utf8);
  out->clear();
  bool ok = true;
  ForEachStretch(text, [&](const Stretch& stretch) {
    // ForEachStretch cannot stop early, so stretches after the first failure are skipped, leaving
    // *out partial.
    if (!ok) return;
    int stretchCodePage = StretchCodePage(stretch, codePage);
    std::string piece = text.substr(stretch.begin, stretch.end - stretch.begin);
    std::string converted;
    ConversionFailure failure{};
    if (!ConvertUtf8ToCodePage(piece, stretchCodePage, &converted, &failure)) {
      // failure.offset counts within the piece; adding the stretch start places it in the whole
      // text.
      std::string where = DescribeUtf8Position(text, stretch.begin + failure.offset);
      if (failure.invalidUtf8)
        *error = "invalid UTF-8 at " + where;
      else if (!CanWriteCodePage(stretchCodePage))
        *error = CannotWriteCodePage(stretchCodePage) + " (" + SectionName(stretch.section) + ")";
      else
        *error = where + " is not in code page " + std::to_string(stretchCodePage) + " (" +
                 SectionName(stretch.section) + ")";
      ok = false;
      return;
    }
    *out += converted;
  });
  return ok;
}

std::string DecodeSectionedText(const std::string& bytes, int codePage) {
  std::string out;
  ForEachStretch(bytes, [&](const Stretch& stretch) {
    out += CodePageToUtf8(bytes.substr(stretch.begin, stretch.end - stretch.begin), StretchCodePage(stretch, codePage));
  });
  return out;
}

namespace {
struct FilteredText {
  std::string utf8;
  int codePage;
};

void AppendStretch(void* context, const char* bytes, size_t count, LanguageCode section) {
  FilteredText* text = static_cast<FilteredText*>(context);
  // Section 0 is text outside sections, read in the caller's code page.
  text->utf8 += CodePageToUtf8(std::string(bytes, count), section ? LanguageCodePage(section) : text->codePage);
}
}  // namespace

std::string FilteredSectionedText(const std::string& bytes, int codePage, LanguageCode language) {
  FilteredText text{"", codePage};
  ForEachKeptStretch(bytes.c_str(), language, AppendStretch, &text);
  return text.utf8;
}
