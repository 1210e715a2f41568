#pragma once
#include <cstddef>

#include "language/language_codes.h"

// Keeps the text outside any section and the sections of `language`, drops the other
// sections and every recognised directive line (with its line feed), in place.
// The result is never longer than the input. False only when the working buffer cannot be
// allocated; the text is then left as it was.
bool FilterLanguageText(char* text, LanguageCode language);

// What the filter keeps of `text`, stretch by stretch and in order, without changing it: each
// stretch with the section it lies in, 0 outside sections, else `language`. The bytes of a
// section are in its language's code page, the others in the package's, so a reader that
// converts them converts each stretch by its own.
using KeptStretch = void (*)(void* context, const char* bytes, size_t count, LanguageCode section);
void ForEachKeptStretch(const char* text, LanguageCode language, KeptStretch keep, void* context);
