#include "language/reading_order.h"

namespace {
struct CodeRange {
  uint32_t first, last;
  ReadingOrder order;
};

constexpr ReadingOrder N = ReadingOrder::kNeutral;
constexpr ReadingOrder L = ReadingOrder::kLeftToRight;
constexpr ReadingOrder R = ReadingOrder::kRightToLeft;

// Ranges in ascending order; a code point in none of them is a letter that reads left to right.
// The right-to-left blocks (Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic, their
// presentation forms and the historic scripts of the supplementary planes) are strong but for
// their combining marks and the Arabic-Indic digits, which are listed as neutral first.
constexpr CodeRange kRanges[] = {
    {0x0000, 0x0040, N},  // controls, space, ASCII punctuation and digits
    {0x005B, 0x0060, N},
    {0x007B, 0x00A9, N},
    {0x00AB, 0x00B4, N},
    {0x00B6, 0x00B9, N},
    {0x00BB, 0x00BF, N},
    {0x00D7, 0x00D7, N},
    {0x00F7, 0x00F7, N},
    {0x02B9, 0x02BA, N},
    {0x02C2, 0x02CF, N},
    {0x02D2, 0x02DF, N},
    {0x02E5, 0x02ED, N},
    {0x02EF, 0x036F, N},  // modifier symbols, combining diacritics
    {0x0590, 0x05BD, N},  // Hebrew cantillation and points
    {0x05BE, 0x05BE, R},
    {0x05BF, 0x05BF, N},
    {0x05C0, 0x05C0, R},
    {0x05C1, 0x05C2, N},
    {0x05C3, 0x05C3, R},
    {0x05C4, 0x05C5, N},
    {0x05C6, 0x05C6, R},
    {0x05C7, 0x05C7, N},
    {0x05C8, 0x05FF, R},  // Hebrew letters
    {0x0600, 0x060A, N},  // Arabic number signs, signs of the digits
    {0x060B, 0x060B, R},
    {0x060C, 0x060C, N},
    {0x060D, 0x060D, R},
    {0x060E, 0x061A, N},
    {0x061B, 0x064A, R},  // Arabic letters
    {0x064B, 0x065F, N},  // harakat
    {0x0660, 0x0669, N},  // Arabic-Indic digits
    {0x066A, 0x066A, N},
    {0x066B, 0x066C, N},
    {0x066D, 0x066F, R},
    {0x0670, 0x0670, N},
    {0x0671, 0x06D5, R},
    {0x06D6, 0x06ED, N},
    {0x06EE, 0x06EF, R},
    {0x06F0, 0x06F9, N},  // Extended Arabic-Indic digits
    {0x06FA, 0x0710, R},
    {0x0711, 0x0711, N},
    {0x0712, 0x072F, R},
    {0x0730, 0x074A, N},  // Syriac points
    {0x074B, 0x07A5, R},
    {0x07A6, 0x07B0, N},  // Thaana vowel signs
    {0x07B1, 0x07EA, R},
    {0x07EB, 0x07F3, N},
    {0x07F4, 0x07F5, R},
    {0x07F6, 0x07F9, N},
    {0x07FA, 0x0815, R},
    {0x0816, 0x082D, N},
    {0x082E, 0x0858, R},
    {0x0859, 0x085B, N},
    {0x085C, 0x0897, R},
    {0x0898, 0x089F, N},
    {0x08A0, 0x08C9, R},
    {0x08CA, 0x08FF, N},
    {0x1AB0, 0x1AFF, N},  // combining marks
    {0x1DC0, 0x1DFF, N},
    {0x2000, 0x200D, N},  // spaces, joiners
    {0x200E, 0x200E, L},  // left-to-right mark
    {0x200F, 0x200F, R},  // right-to-left mark
    {0x2010, 0x2070, N},  // punctuation, the bidi embeddings and isolates
    {0x2074, 0x207E, N},
    {0x2080, 0x208E, N},
    {0x20A0, 0x20FF, N},  // currency signs, combining marks for symbols
    {0x2100, 0x2101, N},
    {0x2103, 0x2106, N},
    {0x2108, 0x2109, N},
    {0x2190, 0x2BFF, N},  // arrows, mathematical and technical symbols, boxes, shapes, dingbats
    {0x2E00, 0x2E7F, N},
    {0x3000, 0x3004, N},  // CJK punctuation
    {0x3008, 0x3020, N},
    {0xD800, 0xDFFF, N},  // a lone surrogate
    {0xFB1D, 0xFB1D, R},
    {0xFB1E, 0xFB1E, N},
    {0xFB1F, 0xFDFF, R},  // Hebrew and Arabic presentation forms
    {0xFE00, 0xFE6F, N},  // variation selectors, small and vertical forms
    {0xFE70, 0xFEFE, R},
    {0xFEFF, 0xFF20, N},  // byte order mark, full-width punctuation and digits
    {0xFF3B, 0xFF40, N},
    {0xFF5B, 0xFF65, N},
    {0xFFF0, 0xFFFF, N},
    {0x10800, 0x10FFF, R},  // Cypriot, Phoenician, Kharoshthi and the other historic scripts
    {0x1E800, 0x1EFFF, R},  // Mende Kikakui, Adlam, Arabic mathematical letters
    {0x1F000, 0x1FBFF, N},  // tiles, cards, emoji, symbols
    {0xE0000, 0xE0FFF, N},  // tags, variation selectors
};

constexpr bool Ascending() {
  for (size_t i = 0; i < sizeof kRanges / sizeof kRanges[0]; ++i)
    if (kRanges[i].first > kRanges[i].last || (i && kRanges[i - 1].last >= kRanges[i].first)) return false;
  return true;
}
static_assert(Ascending(), "the search needs the ranges sorted and apart");
}  // namespace

ReadingOrder ReadingOrderOfCodePoint(uint32_t code) {
  size_t low = 0, high = sizeof kRanges / sizeof kRanges[0];
  while (low < high) {
    size_t middle = (low + high) / 2;
    if (code < kRanges[middle].first)
      high = middle;
    else if (code > kRanges[middle].last)
      low = middle + 1;
    else
      return kRanges[middle].order;
  }
  return code > 0x10FFFF ? N : L;
}
