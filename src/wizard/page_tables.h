#pragma once
#include <cstddef>
#include <cstdint>

#include "language/languages.h"

// The pages of the wizard and the About box, laid out once for every language, and what each
// language puts into them: made at build time by scripts/page-tables.py from
// resources/page_layouts.txt and resources/languages/<tag>.txt (see dialog_template_builder.h).

// PageLayoutId (MAINDLG, INFORMATION, ...: an index in kPageLayouts) and kPageLayoutCount.
#include "page_layout_ids.h"

constexpr uint16_t kNoTextSlot = 0xFFFF;
constexpr uint8_t kControlOptional = 1;         // only in the languages that place it
constexpr uint8_t kControlReadsLeftToRight = 2;  // a path or an address, in every language

// One control in dialog units, with its full window style.
struct PageControl {
  const char* className;  // null: the predefined class `classOrdinal` (0x80 Button, ...)
  uint16_t classOrdinal;
  uint32_t style;
  int32_t id;
  int16_t x, y, cx, cy;
  uint16_t textSlot;       // the language's text; kNoTextSlot: `textOrdinal` (a resource
  uint16_t textOrdinal;    // number) when nonzero, else `fixedText`, the same in every language
  const char* fixedText;   // UTF-8
  uint8_t flags;
};

struct PageLayout {
  const char* name;  // MAINDLG, INFORMATION, ..., as PageLayoutId names it
  uint32_t style;
  int16_t cx, cy;
  uint16_t captionSlot;
  uint16_t firstControl, controlCount;  // in kPageControls
};

// A control that a language places elsewhere than the layout (or at all, when optional).
struct ControlPlacement {
  uint8_t page;     // index in kPageLayouts
  uint8_t control;  // index within the page
  int16_t x, y, cx, cy;
};

// A language's pages: its dialog font, its direction, its texts (kPageTextSlotCount NUL-terminated
// UTF-8 texts, compressed as one zlib stream in kInterfaceTextStreams) and its placements.
struct InterfaceLanguage {
  LanguageCode code;  // its row in kLanguages
  uint8_t fontPoints;
  const char* fontFace;
  uint8_t rightToLeft;
  uint32_t streamOffset, streamSize;
  uint32_t textBytes;  // inflated
  uint16_t firstPlacement, placementCount;
};

extern const PageControl kPageControls[];
extern const PageLayout kPageLayouts[];
extern const uint16_t kPageTextSlotCount;
extern const ControlPlacement kControlPlacements[];
extern const uint8_t kInterfaceTextStreams[];
extern const InterfaceLanguage kInterfaceLanguages[];
extern const size_t kInterfaceLanguageCount;
