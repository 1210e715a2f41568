/*
 * Tests FilterLanguageText, which rewrites a NUL-terminated buffer in place. It keeps text outside
 * language sections plus the chosen language's section, and drops directive lines and lone '#'
 * bytes. Fixed examples, directive edge cases and very long inputs are checked first. A separate
 * model, ReferenceFilter, is then compared with the real filter on thousands of random texts built
 * from near-miss pieces. The last test checks ForEachKeptStretch, which reports each kept run with
 * the section it came from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <strings.h>
#include <vector>

#include "language/language_codes.h"
#include "package/text_filter.h"

namespace {
// The filter works on a C string in place, so the text gets a terminating zero; reading the result
// back with data() stops at the first zero, which is how a shortened output is seen.
std::string Filter(const std::string& text, LanguageCode language) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  EXPECT_TRUE(FilterLanguageText(buffer.data(), language));
  return buffer.data();
}

// A literal transcription of the original algorithm (255-character directive buffer, fixed-size
// output, keyword list built from the language words), to compare the real filter against.
std::string ReferenceFilter(const std::string& input, LanguageCode language) {
  // "#endif" maps to section 0, outside every language; the list is searched in order and the
  // first matching keyword wins.
  std::vector<std::pair<std::string, LanguageCode>> keywords = {{"#endif", 0}};
  for (const char* form : {"#if", "#ifdef"})
    for (const Language& language : kLanguages) keywords.push_back({std::string(form) + language.word, language.code});
  std::string out;
  // The current section; 0 is kept for every language, any other value only for the reader's own
  // language.
  LanguageCode s = 0;
  size_t n = input.size(), i = 0;
  // A NUL byte ends the text as well as its length does.
  while (i < n && input[i]) {
    if (input[i] != '#') {
      if (s == 0 || s == language) out += input[i];
      ++i;
      continue;
    }
    // The directive is everything from '#' to the line feed with spaces removed, at most 255
    // bytes; tabs and CR stay, so "# if def French" becomes "#ifdefFrench" but "#if\tfrench"
    // matches nothing.
    char directive[256];
    size_t length = 0, j = i;
    for (; j < n && input[j] != '\n'; ++j)
      if (input[j] != ' ' && length < 255) directive[length++] = input[j];
    directive[length] = 0;
    bool matched = false;
    for (const auto& keyword : keywords) {
      // Only the keyword's own length is compared, case-insensitively, so "#ifenglishversion"
      // still opens the English section.
      if (strncasecmp(directive, keyword.first.c_str(), keyword.first.size()) == 0) {
        s = keyword.second;
        // Resumes after the line feed, or at the end when the directive is on the last line, so
        // the whole directive line is never copied.
        i = j < n ? j + 1 : n;
        matched = true;
        break;
      }
    }
    // An unmatched '#' is dropped on its own and the rest of its line is read as ordinary text:
    // "Price #5" gives "Price 5".
    if (!matched) ++i;
  }
  return out;
}
}  // namespace

// "#1" names no keyword, so "Bye #1" becomes "Bye 1" for every language.
TEST(TextFilter, ExampleTextPerLanguage) {
  const std::string text =
      "Welcome\r\n#ifenglish\r\nHello\r\n#iffrench\r\nBonjour\r\n#endif\r\nBye #1";
  struct {
    LanguageCode language;
    const char* expected;
  } cases[] = {
      {kFrench, "Welcome\r\nBonjour\r\nBye 1"},
      {kEnglish, "Welcome\r\nHello\r\nBye 1"},
      {kGerman, "Welcome\r\nBye 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Filter(text, c.language), c.expected) << c.language;
}

TEST(TextFilter, DirectiveRules) {
  struct {
    const char* what;
    const char* text;
    LanguageCode language;
    const char* expected;
  } cases[] = {
      {"spaces inside the directive", "a\n# if def French\nb\n#endif\nc", kFrench, "a\nb\nc"},
      {"capitals", "#IFFRENCH\nb\n#ENDIF\nc", kEnglish, "c"},
      {"a tab is not dropped", "#if\tfrench\nx", kEnglish, "if\tfrench\nx"},
      {"only the keyword's length counts", "#ifenglishversion\nx\n#endif\n", kEnglish, "x\n"},
      {"unknown # alone is dropped", "Price #5", kEnglish, "Price 5"},
      {"text before a directive stays", "Note #endif trailing words\nNext", kEnglish, "Note Next"},
      {"directive on the last line", "abc\n#endif", kEnglish, "abc\n"},
      {"only another language", "#iffrench\nBonjour\n", kEnglish, ""},
      {"no directive at all", "plain\r\ntext", kRussian, "plain\r\ntext"},
      {"# before a line feed", "a#\nb", kEnglish, "a\nb"},
      {"Italian is never kept", "#ifitalian\nciao\n#endif\nok", kEnglish, "ok"},
      {"#ifdef means #if", "#ifdefrussian\nprivet\n#endif\n", kRussian, "privet\n"},
      {"endif inside a dropped section", "#iffrench\nx #endif\ny", kEnglish, "y"},
      {"sections do not nest", "#iffrench\n#ifenglish\nhi\n#endif\n", kEnglish, "hi\n"},
      {"carriage return is part of the directive", "#endif\r\nx", kEnglish, "x"},
      {"unclosed section runs to the end", "a\n#ifgerman\nb\nc", kEnglish, "a\n"},
      {"language 15 names nothing", "#if\nx", kEnglish, "if\nx"},
      {"empty text", "", kEnglish, ""},
      // A variant with an interface of its own reads its own section, not its neighbour's.
      {"Portugal's section", "#ifportuguese\nBR\n#ifeuropeanportuguese\nPT\n#endif\n", kEuropeanPortuguese, "PT\n"},
      {"Brazil's section", "#ifportuguese\nBR\n#ifeuropeanportuguese\nPT\n#endif\n", kPortuguese, "BR\n"},
      {"Croatian beside Serbian", "#ifserbian\nsr\n#ifdefcroatian\nhr\n#endif\n", kCroatian, "hr\n"},
      {"Traditional Chinese", "#ifchinese\nA\n#iftraditionalchinese\nB\n#endif\n", kTraditionalChinese, "B\n"},
      {"Turkish", "x\n#ifturkish\nmerhaba\n#endif\n", kTurkish, "x\nmerhaba\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Filter(c.text, c.language), c.expected) << c.what;
}

// Each of the 100000 '#' bytes is an unknown directive dropped singly, leaving nothing.
TEST(TextFilter, LongTextsKeepEveryCharacter) {
  // Far beyond the 32 KiB a fixed working buffer would allow.
  std::string text(200000, 'x');
  text += "\n#ifenglish\nend";
  EXPECT_EQ(Filter(text, kEnglish), std::string(200000, 'x') + "\nend");
  std::string hashes(100000, '#');
  EXPECT_EQ(Filter(hashes, kEnglish), "");
}

// The fixed seed makes any failing text reproducible; the pieces mix exact keywords, truncated
// ones ("#endi", "#ifenglis"), spaced and mixed-case forms, tabs and a two-byte UTF-8 letter.
TEST(TextFilter, MatchesTheReferenceOnRandomTexts) {
  const char* pieces[] = {"#endif", "#iffrench", "#IfDef English", "#ifrussian", "# if chinese", "#ifitalian",
                          "#", "#if", "\n", "\r\n", " ", "\t", "abc", "Bonjour", "#ifdefukrenianx", "#endi",
                          "#ifenglis", "é", "#ifdefportuguese"};
  std::mt19937 random(12345);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // Each text joins 0 to 23 random pieces.
    int count = int(random() % 24);
    for (int k = 0; k < count; ++k) text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    // ASSERT stops at the first mismatch and prints the text that caused it.
    for (LanguageCode language : {kEnglish, kFrench, kRussian, kChinese})
      ASSERT_EQ(Filter(text, language), ReferenceFilter(text, language)) << "text: " << text;
  }
}

// Each kept stretch comes with its section, so that a reader converts it from the right code
// page; an unknown "#" splits a stretch, as it is dropped.
TEST(TextFilter, KeptStretchesTellTheirSection) {
  struct Stretch {
    std::string bytes;
    LanguageCode section;
    bool operator==(const Stretch& other) const { return bytes == other.bytes && section == other.section; }
  };
  // The callback has no capture, so results reach the vector through the context pointer.
  auto kept = [](const char* text, LanguageCode language) {
    std::vector<Stretch> stretches;
    ForEachKeptStretch(
        text, language,
        [](void* context, const char* bytes, size_t count, LanguageCode section) {
          static_cast<std::vector<Stretch>*>(context)->push_back({std::string(bytes, count), section});
        },
        &stretches);
    return stretches;
  };
  const char* text = "Top\n#ifrussian\nRu\n#iffrench\nFr\n#endif\nEnd #1";
  // The unknown '#' in "End #1" splits that run into "End " and "1", both in section 0.
  EXPECT_EQ(kept(text, kRussian), (std::vector<Stretch>{{"Top\n", 0}, {"Ru\n", kRussian}, {"End ", 0}, {"1", 0}}));
  EXPECT_EQ(kept(text, kFrench), (std::vector<Stretch>{{"Top\n", 0}, {"Fr\n", kFrench}, {"End ", 0}, {"1", 0}}));
  // A text made only of a directive line reports no stretch at all, not even an empty one.
  EXPECT_EQ(kept("#ifhebrew\n", 18), std::vector<Stretch>{});
  EXPECT_EQ(kept("", kEnglish), std::vector<Stretch>{});
}
