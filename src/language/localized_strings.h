#pragma once
#include <cstdint>

#include "language/language_codes.h"

// kStringWindowName, ... and kEnglishStringIds: the English ids of the string table, made from
// resources/languages/languages.txt; each language's variant is the id plus its offset.
#include "string_ids.h"

constexpr int kLocalizedStringCharacters = 260;

// The user-interface language for the user's default language; start-up keeps it in the
// installer's state and passes it to the lookups below.
LanguageCode SelectLanguage();

// `language`'s text of a string, empty when the table lacks it. One shared buffer: the result
// lasts until the next call.
const wchar_t* LoadLocalizedString(uint32_t englishId, LanguageCode language);
