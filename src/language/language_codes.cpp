/*
 * Answers questions about languages by scanning kLanguages in table order, so the first matching
 * row wins. Rows are looked up by code, by whole or primary Windows LANGID, or by directive word.
 * Code pages and localized string ids are derived from the row found.
 */
#include "language/language_codes.h"

#include "language/ascii_case.h"

const Language* FindLanguage(LanguageCode code) {
  for (const Language& language : kLanguages)
    if (language.code == code) return &language;
  return nullptr;
}

namespace {
const Language* FindInterfaceLanguage(LanguageCode code) {
  const Language* language = FindLanguage(code);
  // A row without a user interface is treated like a missing one.
  return language && HasUserInterface(*language) ? language : nullptr;
}
}  // namespace

// A variant named by its whole LANGID (Croatian beside Serbian, Traditional beside Simplified
// Chinese) wins over the interface of its primary language.
LanguageCode LanguageForLangId(uint16_t langId) {
  // Whole LANGIDs are tried first, so a variant row wins over a row that takes the same primary
  // language.
  for (const Language& language : kLanguages)
    for (uint8_t i = 0; i < language.langIdCount; ++i)
      if (language.langIds[i] == langId) return language.code;
  // The low 10 bits are the primary language: 0x041A gives 0x01A. Rows that list whole LANGIDs are
  // skipped here, so they match only their own LANGIDs.
  uint16_t primary = langId & 0x3FF;
  for (const Language& language : kLanguages)
    if (language.primaryLangId != 0 && language.langIdCount == 0 && language.primaryLangId == primary)
      return language.code;
  // A LANGID no row claims falls back to English.
  return kEnglish;
}

const char* LanguageWord(LanguageCode code) {
  const Language* language = FindLanguage(code);
  return language ? language->word : nullptr;
}

LanguageCode LanguageForWord(const char* word) {
  for (const Language& language : kLanguages)
    if (EqualsIgnoringAsciiCase(language.word, word)) return language.code;
  return 0;
}

bool HasUserInterface(LanguageCode code) { return FindInterfaceLanguage(code) != nullptr; }

int LanguageCodePage(LanguageCode code) {
  const Language* language = FindLanguage(code);
  return language ? language->codePage : 0;
}

uint32_t StringIdForLanguage(uint32_t englishId, LanguageCode code) {
  const Language* language = FindInterfaceLanguage(code);
  // An unknown code, or one without a user interface, adds 0 and so yields the English string.
  return englishId + (language ? language->stringIdOffset : 0);
}
