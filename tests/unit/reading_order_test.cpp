#include <gtest/gtest.h>

#include <string>

#include "language/reading_order.h"

namespace {
const char* Name(ReadingOrder order) {
  switch (order) {
    case ReadingOrder::kLeftToRight: return "left to right";
    case ReadingOrder::kRightToLeft: return "right to left";
    default: return "neutral";
  }
}
}  // namespace

// A package text reads in the direction of its first letter, whatever digits, punctuation or
// marks come before it.
TEST(ReadingOrder, FirstStrongCharacterDecides) {
  struct {
    std::u16string text;
    ReadingOrder expected;
  } cases[] = {
      {u"Devices 1.0", ReadingOrder::kLeftToRight},
      {u"1.0 Devices", ReadingOrder::kLeftToRight},
      {u"\u05E9\u05DC\u05D5\u05DD Devices", ReadingOrder::kRightToLeft},  // Hebrew, then Latin
      {u"Devices \u05E9\u05DC\u05D5\u05DD", ReadingOrder::kLeftToRight},
      {u"2026 \u05E9\u05DC\u05D5\u05DD", ReadingOrder::kRightToLeft},     // digits, then Hebrew
      {u"(\u00A9) \u0645\u0631\u062D\u0628\u0627", ReadingOrder::kRightToLeft},  // Arabic
      {u"\u0661\u0662\u0663 abc", ReadingOrder::kLeftToRight},              // Arabic-Indic digits are weak
      {u"\u05B0\u05B4x", ReadingOrder::kLeftToRight},                        // Hebrew points are marks
      {u"\u0301\u05D0", ReadingOrder::kRightToLeft},                         // combining accent first
      {u"\u2014 \u041F\u0440\u0438\u0432\u0435\u0442", ReadingOrder::kLeftToRight},  // dash, Cyrillic
      {u"\u300C\u6B22\u8FCE\u300D", ReadingOrder::kLeftToRight},            // CJK bracket, Han
      {u"\u00E9t\u00E9", ReadingOrder::kLeftToRight},
      {u"\u00BB\u00AB x", ReadingOrder::kLeftToRight},
      {u"\uFB2A", ReadingOrder::kRightToLeft},                               // Hebrew presentation form
      {u"\uFEFF\u200F1.0 Devices", ReadingOrder::kRightToLeft},              // a right-to-left mark
      {u"\u200E\u05D0", ReadingOrder::kLeftToRight},                         // a left-to-right mark
      {u"\xD802\xDD00", ReadingOrder::kRightToLeft},  // U+10900 Phoenician, a surrogate pair
      {u"\xD83D\xDE00 \u05D0", ReadingOrder::kRightToLeft},  // an emoji is neutral
      {u"\xD801\xDC00", ReadingOrder::kLeftToRight},  // U+10400 Deseret
      {u"\xD802 x", ReadingOrder::kLeftToRight},      // a lone high surrogate is skipped
      {u"", ReadingOrder::kNeutral},
      {u"1.0 - (2026) ... !?", ReadingOrder::kNeutral},
      {u" \r\n\t\u00A0\u2003", ReadingOrder::kNeutral},
  };
  for (const auto& c : cases) {
    ReadingOrder order = FirstStrongReadingOrder(c.text.data(), c.text.size());
    EXPECT_EQ(order, c.expected) << Name(order) << " for the case of " << c.text.size() << " units starting U+"
                                 << std::hex << (c.text.empty() ? 0 : unsigned(c.text[0]));
  }
}

// Only the given length is read: a Hebrew letter past it does not count.
TEST(ReadingOrder, ReadsOnlyTheGivenUnits) {
  const char16_t text[] = u"1.0 \u05D0 Devices";
  EXPECT_EQ(FirstStrongReadingOrder(text, 4), ReadingOrder::kNeutral);
  EXPECT_EQ(FirstStrongReadingOrder(text, 5), ReadingOrder::kRightToLeft);
  const char16_t pair[] = u"\xD802\xDD00";
  EXPECT_EQ(FirstStrongReadingOrder(pair, 1), ReadingOrder::kNeutral);  // half a pair
}

TEST(ReadingOrder, BlocksEdges) {
  struct {
    uint32_t code;
    ReadingOrder expected;
  } cases[] = {
      {'A', ReadingOrder::kLeftToRight},     {'@', ReadingOrder::kNeutral},         {'z', ReadingOrder::kLeftToRight},
      {0x05D0, ReadingOrder::kRightToLeft},  {0x05EA, ReadingOrder::kRightToLeft},  {0x05C7, ReadingOrder::kNeutral},
      {0x0627, ReadingOrder::kRightToLeft},  {0x064B, ReadingOrder::kNeutral},      {0x06F5, ReadingOrder::kNeutral},
      {0x0900, ReadingOrder::kLeftToRight},  {0xFDFF, ReadingOrder::kRightToLeft},  {0xFEFC, ReadingOrder::kRightToLeft},
      {0xFF21, ReadingOrder::kLeftToRight},  {0x1E900, ReadingOrder::kRightToLeft}, {0x110000, ReadingOrder::kNeutral},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadingOrderOfCodePoint(c.code), c.expected) << std::hex << c.code;
}
