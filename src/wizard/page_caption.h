#pragma once
#include <cstddef>

constexpr size_t kCaptionTemplateBytes = 128;
constexpr size_t kCaptionBytes = 256;

// Fills the caption template's "%s" with the title ("%%" is a percent sign; any other "%"
// stands as itself). The title is data, never a format: a "%" in it is shown unchanged.
// The result is cut to fit `size` bytes with its NUL.
void FormatCaption(const char* captionTemplate, const char* title, char* out, size_t size);
