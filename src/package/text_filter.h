#pragma once
#include "language/language_codes.h"

// Keeps the text outside any section and the sections of `language`, drops the other
// sections and every recognised directive line (with its line feed), in place.
// The result is never longer than the input. False only when the working buffer cannot be
// allocated; the text is then left as it was.
bool FilterLanguageText(char* text, LanguageCode language);
