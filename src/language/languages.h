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
    {3, "italian", 0, 1252, 0},
    {4, "spanish", 0, 1252, 0},
    {5, "german", 0x07, 1252, 300},
    {6, "czech", 0, 1250, 0},
    {7, "dutch", 0x13, 1252, 200},
    {8, "norwegian", 0, 1252, 0},
    {9, "finnish", 0, 1252, 0},
    {10, "danish", 0, 1252, 0},
    {11, "portuguese", 0, 1252, 0},
    {12, "russian", 0x19, 1251, 600},
    {13, "swedish", 0, 1252, 0},
    {14, "chinese", 0x04, 936, 400},
    {16, "bulgarian", 0, 1251, 0},
    {17, "greek", 0, 1253, 0},
    {18, "hebrew", 0, 1255, 0},
    {19, "hungarian", 0, 1250, 0},
    {20, "japanese", 0, 932, 0},
    {21, "korean", 0, 949, 0},
    {22, "polish", 0, 1250, 0},
    // Croatian and Bosnian share the primary language 0x1A and get this interface too.
    {23, "serbian", 0x1A, 1250, 500},
    {24, "slovak", 0, 1250, 0},
    {25, "slovenian", 0, 1250, 0},
    {26, "ukrenian", 0, 1251, 0},
};
constexpr size_t kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);

// The row of a language code; null for 15 and codes outside 1..26.
const Language* FindLanguage(LanguageCode code);

constexpr bool HasUserInterface(const Language& language) { return language.primaryLangId != 0; }
