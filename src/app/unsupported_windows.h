#pragma once
#include "language/language_codes.h"

// Says, in a message box in `language`, that this Windows is too old for the installer. Only
// calls Windows 95 has are made: the text is read from the string table's resource itself and
// shown through the ANSI message box, in the system's code page, or in English when the
// language's text does not fit that code page.
void ShowUnsupportedWindows(LanguageCode language);
