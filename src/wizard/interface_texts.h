#pragma once
#include <cstdint>

#include "language/languages.h"
#include "wizard/page_tables.h"

// The texts of one language's pages, inflated once at start-up and kept for the whole run.
struct PageTexts {
  const InterfaceLanguage* language;  // null while nothing is loaded
  char* texts;                        // kPageTextSlotCount NUL-terminated UTF-8 texts (malloc)
  uint32_t size;
};

// The pages of a language; null for a language without a user interface.
const InterfaceLanguage* FindInterfaceLanguage(LanguageCode code);

// Inflates `code`'s texts into `out`; false, with `out` empty, when the language has none or its
// stream does not inflate to exactly what the table says.
bool LoadPageTexts(LanguageCode code, PageTexts* out);
void ReleasePageTexts(PageTexts* texts);

// The text of `slot`; the empty text when there is none.
const char* PageText(const PageTexts& texts, uint16_t slot);
