#pragma once
#include <cstddef>
#include <cstdint>

#include "wizard/interface_texts.h"

// A page's dialog template (DLGTEMPLATEEX, as the dialog manager reads it from memory), built
// from its one layout with a language's texts, placements and font; a right-to-left language
// gets the whole page mirrored, its texts read right to left except paths and addresses.
// Every page of every language fits in this many bytes (a test holds it).
constexpr size_t kPageTemplateBytes = 8192;

struct DialogFont {
  uint16_t points;
  const char* face;  // UTF-8
};

// Writes the template of the page laid out as `layout` into `out`, which a dialog manager needs
// aligned on four bytes. The bytes written; 0 when no texts are loaded, `layout` is not one of
// kPageLayouts or its template does not fit `outSize`.
size_t BuildPageTemplate(PageLayoutId layout, const PageTexts& texts, const DialogFont& font, uint8_t* out,
                         size_t outSize);
