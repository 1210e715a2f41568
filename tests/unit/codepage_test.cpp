#include <gtest/gtest.h>

#include <string>

#include "text/codepage.h"

// Texts of the double-byte code pages that end inside a character, or hold bytes the table does
// not define: every byte is read once, never one past the end, and what cannot be shown becomes
// U+FFFD. glibc's CP949 takes such bytes in before refusing them, which once made the
// conversion step past the end of the text.
TEST(CodePageToUtf8, BadBytesAtTheEndOfDoubleByteTexts) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct {
    int codePage;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {949, "\xa2\xe8", replacement},
      {949, "A\xa2\xe8", "A" + replacement},
      {949, "\xb0\xa1\xff", "\xEA\xB0\x80" + replacement},  // U+AC00, then a byte of no character
      {932, "\xa2\xe8", "\xEF\xBD\xA2" + replacement},       // half-width U+FF62, then a lone lead byte
      {936, "abc\x81", "abc" + replacement},
      {950, "\xa4\x40\xa4", "\xE4\xB8\x80" + replacement},  // U+4E00, then a lone lead byte
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.expected) << c.codePage;
}

// Romanian sections are stored in 1250, which has no comma-below letters: ș ț Ș Ț are written as
// the cedilla letters Romanian systems of that code page show; other code pages keep refusing them.
TEST(Utf8ToCodePage, RomanianCommaBelowLettersIn1250) {
  struct {
    int codePage;
    std::string utf8;
    bool converts;
    std::string expected;
  } cases[] = {
      {1250, "\xC8\x99i \xC8\x9B" "ar\xC4\x83 \xC8\x98 \xC8\x9A", true, "\xBAi \xFE" "ar\xE3 \xAA \xDE"},
      {1250, "a\xC8\x80", false, ""},  // U+0200, a letter 1250 lacks, still refused
      {1252, "\xC8\x99", false, ""},
  };
  for (const auto& c : cases) {
    std::string out, error;
    EXPECT_EQ(Utf8ToCodePage(c.utf8, c.codePage, &out, &error), c.converts) << c.utf8 << error;
    if (c.converts) EXPECT_EQ(out, c.expected) << c.utf8;
  }
}
