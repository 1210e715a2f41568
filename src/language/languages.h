#pragma once
#include <cstddef>
#include <cstdint>

// Language numbers shared by the user interface and the text sections (#iffrench ...): 1 to 26;
// 15 names no language. Those with a template suffix in the table have a user interface.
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
// interface language means one row here, its strings (resources/strings.rc, at its string-id
// offset) and its eight page templates (resources/dialogs_*.rc, named with its suffix); a test
// checks that the resources have them.
struct Language {
  LanguageCode code;
  const char* word;             // names its text sections: "#if<word>", "#ifdef<word>"
  uint16_t primaryLangId;       // the Windows primary language (LANGID & 0x3FF) that picks its
                                // user interface; 0 when it has none
  uint16_t codePage;            // the Windows ANSI code page of its readers' systems: a text
                                // section in this language is stored in it
  uint16_t stringIdOffset;      // added to an English string id (user-interface languages)
  const char* templateSuffix;   // appended to a template name; null when it has no user interface
};

// In language-code order, which is also the order in which directive words are compared.
constexpr Language kLanguages[] = {
    {1, "english", 0x09, 1252, 0, ""},
    {2, "french", 0x0C, 1252, 100, "_FR"},
    {3, "italian", 0, 1252, 0, nullptr},
    {4, "spanish", 0, 1252, 0, nullptr},
    {5, "german", 0x07, 1252, 300, "_GE"},
    {6, "czech", 0, 1250, 0, nullptr},
    {7, "dutch", 0x13, 1252, 200, "_DU"},
    {8, "norwegian", 0, 1252, 0, nullptr},
    {9, "finnish", 0, 1252, 0, nullptr},
    {10, "danish", 0, 1252, 0, nullptr},
    {11, "portuguese", 0, 1252, 0, nullptr},
    {12, "russian", 0x19, 1251, 600, "_RU"},
    {13, "swedish", 0, 1252, 0, nullptr},
    {14, "chinese", 0x04, 936, 400, "_CN"},
    {16, "bulgarian", 0, 1251, 0, nullptr},
    {17, "greek", 0, 1253, 0, nullptr},
    {18, "hebrew", 0, 1255, 0, nullptr},
    {19, "hungarian", 0, 1250, 0, nullptr},
    {20, "japanese", 0, 932, 0, nullptr},
    {21, "korean", 0, 949, 0, nullptr},
    {22, "polish", 0, 1250, 0, nullptr},
    // Croatian and Bosnian share the primary language 0x1A and get this interface too.
    {23, "serbian", 0x1A, 1250, 500, "_SR"},
    {24, "slovak", 0, 1250, 0, nullptr},
    {25, "slovenian", 0, 1250, 0, nullptr},
    {26, "ukrenian", 0, 1251, 0, nullptr},
};
constexpr size_t kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);

// The row of a language code; null for 15 and codes outside 1..26.
const Language* FindLanguage(LanguageCode code);

constexpr bool HasUserInterface(const Language& language) { return language.templateSuffix != nullptr; }
