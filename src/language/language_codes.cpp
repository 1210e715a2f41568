#include "language/language_codes.h"

#include <cstring>

namespace {
struct PrimaryLanguage {
  uint16_t primary;
  LanguageCode code;
};
constexpr PrimaryLanguage kPrimaryLanguages[] = {
    {0x04, kChinese}, {0x07, kGerman}, {0x0C, kFrench}, {0x13, kDutch}, {0x19, kRussian}, {0x1A, kSerbian},
};

struct InterfaceLanguage {
  LanguageCode code;
  uint32_t stringIdOffset;
  const char* templateSuffix;
};
constexpr InterfaceLanguage kInterfaceLanguages[] = {
    {kEnglish, 0, ""},     {kFrench, 100, "_FR"},  {kGerman, 300, "_GE"},  {kDutch, 200, "_DU"},
    {kRussian, 600, "_RU"}, {kChinese, 400, "_CN"}, {kSerbian, 500, "_SR"},
};

constexpr const char* kLanguageWords[kLastLanguageCode + 1] = {
    nullptr,     "english",   "french",   "italian", "spanish",   "german", "czech",
    "dutch",     "norwegian", "finnish",  "danish",  "portuguese", "russian", "swedish",
    "chinese",   nullptr,     "bulgarian", "greek",  "hebrew",    "hungarian", "japanese",
    "korean",    "polish",    "serbian",  "slovak",  "slovenian", "ukrenian",
};

const InterfaceLanguage* FindInterfaceLanguage(LanguageCode code) {
  for (const InterfaceLanguage& language : kInterfaceLanguages)
    if (language.code == code) return &language;
  return nullptr;
}

bool EqualsIgnoringAsciiCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = (*a >= 'A' && *a <= 'Z') ? char(*a + 32) : *a;
    char y = (*b >= 'A' && *b <= 'Z') ? char(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}
}  // namespace

LanguageCode LanguageForLangId(uint16_t langId) {
  uint16_t primary = langId & 0x3FF;
  for (const PrimaryLanguage& entry : kPrimaryLanguages)
    if (entry.primary == primary) return entry.code;
  return kEnglish;
}

const char* LanguageWord(LanguageCode code) {
  return code >= 1 && code <= kLastLanguageCode ? kLanguageWords[code] : nullptr;
}

LanguageCode LanguageForWord(const char* word) {
  for (LanguageCode code = 1; code <= kLastLanguageCode; ++code)
    if (kLanguageWords[code] && EqualsIgnoringAsciiCase(kLanguageWords[code], word)) return code;
  return 0;
}

bool HasUserInterface(LanguageCode code) { return FindInterfaceLanguage(code) != nullptr; }

uint32_t StringIdForLanguage(uint32_t englishId, LanguageCode code) {
  const InterfaceLanguage* language = FindInterfaceLanguage(code);
  return englishId + (language ? language->stringIdOffset : 0);
}

const char* TemplateSuffix(LanguageCode code) {
  const InterfaceLanguage* language = FindInterfaceLanguage(code);
  return language ? language->templateSuffix : "";
}

bool FormatTemplateName(const char* name, LanguageCode code, char* buffer, size_t bufferSize) {
  const char* suffix = TemplateSuffix(code);
  size_t nameLength = std::strlen(name);
  size_t suffixLength = std::strlen(suffix);
  if (bufferSize == 0) return false;
  if (nameLength + suffixLength >= bufferSize) {
    buffer[0] = 0;
    return false;
  }
  std::memcpy(buffer, name, nameLength);
  std::memcpy(buffer + nameLength, suffix, suffixLength + 1);
  return true;
}
