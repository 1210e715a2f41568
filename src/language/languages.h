#pragma once
#include <cstddef>
#include <cstdint>

// Language numbers shared by the user interface and the text sections (#iffrench ...): 1 to 26;
// 15 names no language. Those with a Windows language in the table have a user interface.
using LanguageCode = int32_t;
constexpr LanguageCode kEnglish = 1;
constexpr LanguageCode kFrench = 2;
constexpr LanguageCode kGerman = 5;
constexpr LanguageCode kDutch = 7;
constexpr LanguageCode kRussian = 12;
constexpr LanguageCode kChinese = 14;
constexpr LanguageCode kSerbian = 23;
constexpr LanguageCode kLastLanguageCode = 26;

// Everything the program and the tools know about a language, in one row. Adding a user
// interface language means its Windows language and string-id offset here and its texts in
// resources/languages/<word>.txt (its string table at that offset, every page's texts, its font
// and direction); a test checks that the two agree.
struct Language {
  LanguageCode code;
  const char* word;             // names its text sections: "#if<word>", "#ifdef<word>"
  uint16_t primaryLangId;       // the Windows primary language (LANGID & 0x3FF) that picks its
                                // user interface; 0 when it has none
  uint16_t codePage;            // the Windows ANSI code page of its readers' systems: a text
                                // section in this language is stored in it
  uint16_t stringIdOffset;      // added to an English string id (user-interface languages)
};

// In language-code order, which is also the order in which directive words are compared.
constexpr Language kLanguages[] = {
    {1, "english", 0x09, 1252, 0},
    {2, "french", 0x0C, 1252, 100},
    {3, "italian", 0x10, 1252, 700},
    {4, "spanish", 0x0A, 1252, 800},
    {5, "german", 0x07, 1252, 300},
    {6, "czech", 0x05, 1250, 900},
    {7, "dutch", 0x13, 1252, 200},
    // Bokmål (0x0414) and Nynorsk (0x0814) share the primary language and get this interface.
    {8, "norwegian", 0x14, 1252, 1000},
    {9, "finnish", 0x0B, 1252, 1100},
    {10, "danish", 0x06, 1252, 1200},
    // Every Portuguese, of Brazil (0x0416) and of Portugal (0x0816) alike.
    {11, "portuguese", 0x16, 1252, 1300},
    {12, "russian", 0x19, 1251, 600},
    {13, "swedish", 0x1D, 1252, 1400},
    {14, "chinese", 0x04, 936, 400},
    {16, "bulgarian", 0x02, 1251, 1500},
    {17, "greek", 0x08, 1253, 1600},
    {18, "hebrew", 0x0D, 1255, 1700},
    {19, "hungarian", 0x0E, 1250, 1800},
    {20, "japanese", 0x11, 932, 1900},
    {21, "korean", 0x12, 949, 2000},
    {22, "polish", 0x15, 1250, 2100},
    // Croatian and Bosnian share the primary language 0x1A and get this interface too.
    {23, "serbian", 0x1A, 1250, 500},
    {24, "slovak", 0x1B, 1250, 2200},
    {25, "slovenian", 0x24, 1250, 2300},
    // The package format spells Ukrainian so in its directives.
    {26, "ukrenian", 0x22, 1251, 2400},
};
constexpr size_t kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);

// The row of a language code; null for 15 and codes outside 1..26.
const Language* FindLanguage(LanguageCode code);

constexpr bool HasUserInterface(const Language& language) { return language.primaryLangId != 0; }
