#pragma once
#include <cstdint>

#include "language/language_codes.h"

// English ids of the string table; each language's variant is the id plus its offset.
constexpr uint32_t kStringWindowName = 501;
constexpr uint32_t kStringUntitledEntry = 504;
constexpr uint32_t kStringFormatCount = 505;
constexpr uint32_t kStringTotalSize = 506;
constexpr uint32_t kStringMyIcons = 507;
constexpr uint32_t kStringFolderPrompt = 508;
constexpr uint32_t kStringStartupError = 513;
constexpr uint32_t kStringOldWindows = 514;
// Every string each language file holds, at these ids plus its offset.
constexpr uint32_t kEnglishStringIds[] = {kStringWindowName, kStringUntitledEntry, kStringFormatCount, kStringTotalSize,
                                          kStringMyIcons,    kStringFolderPrompt,  kStringStartupError, kStringOldWindows};

constexpr int kLocalizedStringCharacters = 260;

// The user-interface language for the user's default language; start-up keeps it in the
// installer's state and passes it to the lookups below.
LanguageCode SelectLanguage();

// `language`'s text of a string, empty when the table lacks it. One shared buffer: the result
// lasts until the next call.
const wchar_t* LoadLocalizedString(uint32_t englishId, LanguageCode language);
