#pragma once
#include <cstddef>
#include <cstdint>

#include "wizard/page_texts.h"

// A page's dialog template (DLGTEMPLATEEX, as the dialog manager reads it from memory), built
// from its one layout with a language's texts, placements and font; a right-to-left language
// gets the whole page mirrored, its texts read right to left except paths and addresses.
// Every page of every language fits in this many bytes (a test holds it).
constexpr size_t kPageTemplateBytes = 8192;

struct DialogFont {
  uint16_t points;
  const char* face;  // UTF-8
};

// The index of the page named `name` in kPageLayouts; -1 when there is none.
int FindPageLayout(const char* name);

// Writes the template of page `page` (an index in kPageLayouts) into `out`, which a dialog
// manager needs aligned on four bytes. The bytes written; 0 when the page does not exist or its
// template does not fit `outSize`.
size_t BuildPageTemplate(int page, const PageTexts& texts, const DialogFont& font, uint8_t* out, size_t outSize);
