#pragma once
#include <cstddef>
#include <cstdint>

#include "language/languages.h"

// The user-interface language for a Windows LANGID: only the primary language counts.
LanguageCode LanguageForLangId(uint16_t langId);

// The word that names a language in section directives ("french"), or null for 15 and codes
// outside 1..kLastLanguageCode.
const char* LanguageWord(LanguageCode code);
// The code for a directive word, case-insensitive; 0 when no language has that word.
LanguageCode LanguageForWord(const char* word);

// True for the languages that have a user interface.
bool HasUserInterface(LanguageCode code);

// The Windows ANSI code page in which a section in this language is stored; 0 for codes that
// name no language.
int LanguageCodePage(LanguageCode code);

// String ids are the English id plus a per-language offset; other codes add nothing.
uint32_t StringIdForLanguage(uint32_t englishId, LanguageCode code);
