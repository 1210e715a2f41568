#pragma once
#include <string>

#include "language/languages.h"

// The information and agreement texts as the package stores them: every "#if<language>" section
// in its language's Windows code page (its directive line included), the text outside sections in
// `codePage`, lines ended by CR LF. The installer filters the bytes before it shows them, so
// each reader sees only text of their own code page.
//
// False with *error set ("line 4, column 3: 'ж' (U+0436) is not in code page 1252 (outside
// language sections)") when a character has no place in its code page. The installer reads each
// stretch in the code page it is stored in, so any reader sees every stretch it is shown as
// written.
bool EncodeSectionedText(const std::string& utf8, int codePage, std::string* out, std::string* error);

// The stored bytes back in UTF-8, each section read in its language's code page.
std::string DecodeSectionedText(const std::string& bytes, int codePage);

// What the installer shows a user of `language`: the text outside sections (read in `codePage`)
// and that language's sections (read in its code page), in UTF-8.
std::string FilteredSectionedText(const std::string& bytes, int codePage, LanguageCode language);
