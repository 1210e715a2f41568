#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The welcome page draws one image of an icns entry's preview ICO: the one the installer's
// choice rule takes, at most 48 pixels on the page. A preview therefore keeps only images the
// installer can draw: its BMP-form images of at most 48 pixels a side and, when the rule's
// choice is larger, that image too; never PNG-form images or large ones the page would not use.
struct PreviewIco {
  std::vector<uint8_t> ico;  // the ICO file as stored; the source itself when all of it is kept
  uint32_t kept;             // images kept
  uint32_t images;           // images in the source
};

// The drawable part of an ICO file, its image blocks copied as they are, in directory order.
// False with *error set when the file is not an ICO the installer lists, or when none of its
// images can be drawn.
bool TrimPreviewIco(const std::vector<uint8_t>& source, PreviewIco* preview, std::string* error);
