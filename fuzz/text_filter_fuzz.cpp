// A language byte and a text in: the filter, compared with a plain rendering of its rules
// (every directive line collected in full, every keyword compared in order).
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "language/language_codes.h"
#include "package/text_filter.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

const std::vector<std::pair<std::string, LanguageCode>>& Keywords() {
  static const auto* keywords = [] {
    auto* list = new std::vector<std::pair<std::string, LanguageCode>>{{"#endif", 0}};
    for (const char* form : {"#if", "#ifdef"})
      for (const Language& language : kLanguages) list->push_back({std::string(form) + language.word, language.code});
    return list;
  }();
  return *keywords;
}

std::string Reference(const std::string& text, LanguageCode language) {
  std::string kept;
  LanguageCode section = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '#') {
      if (section == 0 || section == language) kept += text[i];
      ++i;
      continue;
    }
    size_t end = text.find('\n', i);
    if (end == std::string::npos) end = text.size();
    std::string directive;
    for (size_t j = i; j < end; ++j)
      if (text[j] != ' ') directive += text[j];
    bool matched = false;
    for (const auto& [keyword, code] : Keywords()) {
      if (directive.size() >= keyword.size() && strncasecmp(directive.c_str(), keyword.c_str(), keyword.size()) == 0) {
        section = code;
        i = end < text.size() ? end + 1 : end;
        matched = true;
        break;
      }
    }
    if (!matched) ++i;
  }
  return kept;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  LanguageCode language = data[0] % (kLastLanguageCode + 2);  // 0 and one past the last included: no section is kept
  // The text ends at its first NUL, as the installer reads it; the buffer is exactly that long.
  const char* begin = reinterpret_cast<const char*>(data + 1);
  std::string text(begin, strnlen(begin, size - 1));
  char* buffer = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  Check(FilterLanguageText(buffer, language));
  Check(buffer == Reference(text, language));
  std::free(buffer);
  return 0;
}
