/*
 * Serializes one page into an in-memory DLGTEMPLATEEX. BuildPageTemplate counts the controls the
 * language shows, then writes the header, caption, font and each shown control. Every byte passes
 * through PutWord on one TemplateWriter, whose overflow flag is sticky: a buffer that is too small
 * stops all later writes, and the build returns 0. PlaceControl decides both placement and
 * visibility and is consulted the same way in both passes, so the count matches the items written.
 */
#include "wizard/dialog_template_builder.h"

#include <cstring>

#include "language/utf8.h"

namespace {
constexpr uint32_t kLayoutRightToLeft = 0x00400000;  // WS_EX_LAYOUTRTL: the window is mirrored
constexpr uint32_t kRightToLeftReading = 0x00002000;  // WS_EX_RTLREADING
constexpr uint16_t kOrdinalMark = 0xFFFF;
constexpr uint16_t kDefaultCharset = 1;  // DEFAULT_CHARSET, in the byte after `italic`
constexpr uint16_t kReplacement = 0xFFFD;

// length never exceeds size, so size - length cannot wrap; once overflowed is set it stays set.
struct TemplateWriter {
  uint8_t* data;
  size_t size;
  size_t length;
  bool overflowed;
};

void PutWord(TemplateWriter* out, uint16_t value) {
  if (out->overflowed || out->size - out->length < 2) {
    out->overflowed = true;
    return;
  }
  out->data[out->length++] = uint8_t(value);
  out->data[out->length++] = uint8_t(value >> 8);
}

void PutDword(TemplateWriter* out, uint32_t value) {
  PutWord(out, uint16_t(value));
  PutWord(out, uint16_t(value >> 16));
}

// Only whole words are written, so length is always even and at most one zero word reaches the
// boundary: a length of 6 becomes 8.
void AlignToDword(TemplateWriter* out) {
  while (out->length % 4 && !out->overflowed) PutWord(out, 0);
}

// UTF-8 as NUL-terminated UTF-16.
void PutText(TemplateWriter* out, const char* utf8) {
  size_t size = std::strlen(utf8);
  // DecodeUtf8 sets length to the bytes it consumed. A code point above U+FFFF becomes a surrogate
  // pair: U+1F600 gives 0xF600 after the subtraction, so 0xD83D then 0xDE00.
  for (size_t offset = 0, length = 1; offset < size; offset += length) {
    long code = DecodeUtf8(utf8, size, offset, &length);
    if (code < 0) code = kReplacement;
    if (code > 0xFFFF) {
      PutWord(out, uint16_t(0xD800 + ((code - 0x10000) >> 10)));
      PutWord(out, uint16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      PutWord(out, uint16_t(code));
    }
  }
  PutWord(out, 0);
}

void PutOrdinal(TemplateWriter* out, uint16_t ordinal) {
  PutWord(out, kOrdinalMark);
  PutWord(out, ordinal);
}

struct Place {
  int16_t x, y, cx, cy;
};

// Where the language puts the control, and whether it has it at all (an optional control only
// where it is placed).
bool PlaceControl(const InterfaceLanguage& language, int page, int index, const PageControl& control,
                  Place* place) {
  *place = Place{control.x, control.y, control.cx, control.cy};
  // The first placement naming this page and control wins, and it also marks the control as shown.
  for (uint16_t i = 0; i < language.placementCount; ++i) {
    const ControlPlacement& placement = kControlPlacements[language.firstPlacement + i];
    if (placement.page != page || placement.control != index) continue;
    *place = Place{placement.x, placement.y, placement.cx, placement.cy};
    return true;
  }
  // Without a placement, a required control keeps its layout position and an optional one is left
  // out.
  return (control.flags & kControlOptional) == 0;
}

void PutControl(TemplateWriter* out, const PageControl& control, const Place& place, const PageTexts& texts,
                bool rightToLeft) {
  AlignToDword(out);
  PutDword(out, 0);  // help id
  // Controls flagged to read left to right get no right-to-left reading, which is what
  // KeepPicturesAndPathsUnmirrored later looks for to leave them unmirrored.
  PutDword(out, rightToLeft && !(control.flags & kControlReadsLeftToRight) ? kRightToLeftReading : 0);
  PutDword(out, control.style);
  PutWord(out, uint16_t(place.x));
  PutWord(out, uint16_t(place.y));
  PutWord(out, uint16_t(place.cx));
  PutWord(out, uint16_t(place.cy));
  PutDword(out, uint32_t(control.id));
  if (control.className)
    PutText(out, control.className);
  else
    PutOrdinal(out, control.classOrdinal);
  // A text slot takes precedence over a text ordinal, and that over fixed text; with none of them
  // the title is empty.
  if (control.textSlot != kNoTextSlot)
    PutText(out, PageText(texts, control.textSlot));
  else if (control.textOrdinal)
    PutOrdinal(out, control.textOrdinal);
  else
    PutText(out, control.fixedText ? control.fixedText : "");
  PutWord(out, 0);  // no creation data
}
}  // namespace

size_t BuildPageTemplate(PageLayoutId layoutId, const PageTexts& texts, const DialogFont& font, uint8_t* out,
                         size_t outSize) {
  int page = int(layoutId);
  if (size_t(page) >= kPageLayoutCount || !texts.language) return 0;
  const PageLayout& layout = kPageLayouts[page];
  const InterfaceLanguage& language = *texts.language;
  bool rightToLeft = language.rightToLeft != 0;
  uint16_t shown = 0;
  Place place;
  // The item count precedes the items in the header, so the shown controls are counted before
  // anything is written.
  for (uint16_t i = 0; i < layout.controlCount; ++i)
    if (PlaceControl(language, page, i, kPageControls[layout.firstControl + i], &place)) ++shown;

  TemplateWriter writer{out, outSize, 0, false};
  PutWord(&writer, 1);  // DLGTEMPLATEEX
  PutWord(&writer, kOrdinalMark);
  PutDword(&writer, 0);  // help id
  PutDword(&writer, rightToLeft ? kLayoutRightToLeft | kRightToLeftReading : 0);
  PutDword(&writer, layout.style);
  PutWord(&writer, shown);
  PutWord(&writer, 0);
  PutWord(&writer, 0);
  PutWord(&writer, uint16_t(layout.cx));
  PutWord(&writer, uint16_t(layout.cy));
  PutWord(&writer, 0);  // no menu
  PutWord(&writer, 0);  // the dialog class
  PutText(&writer, PageText(texts, layout.captionSlot));
  PutWord(&writer, font.points);
  PutWord(&writer, 0);  // weight
  PutWord(&writer, kDefaultCharset << 8);  // not italic; charset
  PutText(&writer, font.face);
  for (uint16_t i = 0; i < layout.controlCount; ++i) {
    const PageControl& control = kPageControls[layout.firstControl + i];
    if (PlaceControl(language, page, i, control, &place)) PutControl(&writer, control, place, texts, rightToLeft);
  }
  return writer.overflowed ? 0 : writer.length;
}
