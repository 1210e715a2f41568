#pragma once
#include <cstddef>
#include <cstdint>

// Language numbers shared by the user interface and the text sections (#iffrench ...): 1 to
// kLastLanguageCode; 15 names no language. Those with a Windows language in the table have a
// user interface.
using LanguageCode = int32_t;

// Everything the program and the tools know about a language, in one row. The rows are made from
// resources/languages/languages.txt (adding a user-interface language is its row there and its
// texts in resources/languages/<tag>.txt); the build checks that the two agree.
struct Language {
  LanguageCode code;
  const char* word;             // names its text sections: "#if<word>", "#ifdef<word>"
  uint16_t primaryLangId;       // the Windows primary language (LANGID & 0x3FF) of its user
                                // interface; 0 when it has none
  const uint16_t* langIds;      // when not null, only these whole LANGIDs pick it (a variant of
  uint8_t langIdCount;          // a language, chosen by its sublanguage); else every LANGID of
                                // its primary language that no other row names whole
  uint16_t codePage;            // the Windows ANSI code page of its readers' systems: a text
                                // section in this language is stored in it
  uint16_t stringIdOffset;      // added to an English string id (user-interface languages)
};

// kEnglish, kFrench, ... and kLastLanguageCode; kLanguages in language-code order, which is also
// the order in which directive words are compared.
#include "languages.inc"
constexpr size_t kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);

// The row of a language code; null for 15 and codes outside 1..kLastLanguageCode.
const Language* FindLanguage(LanguageCode code);

constexpr bool HasUserInterface(const Language& language) { return language.primaryLangId != 0; }
