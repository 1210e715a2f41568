#pragma once
#include <cstdint>
#include <string>

// A 5 x 8 pixel font for the contact sheet's labels: printable ASCII, with Windows-1252 letters
// drawn as their unaccented base letters and anything else as '?'.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 8;
constexpr int kGlyphAdvance = 6;

// Column bits of a character, bit 0 the top row.
const uint8_t* GlyphColumns(uint8_t character);

// Width in pixels of a line of text, without the spacing after the last character.
int TextWidth(const std::string& text);
