#pragma once
#include <string>

// The information and agreement texts as the package stores them: every "#if<language>" section
// in its language's Windows code page (its directive line included), the text outside sections in
// `codePage`, lines ended by CR LF. The installer filters the bytes before it shows them, so
// each reader sees only text of their own code page.
//
// False with *error set ("line 4, column 3: 'ж' (U+0436) is not in code page 1252 (outside
// language sections)") when a character has no place in its code page. *warning (may be empty)
// notes non-ASCII text outside sections when sections of other code pages exist: readers of those
// languages see that text in their own code page.
bool EncodeSectionedText(const std::string& utf8, int codePage, std::string* out, std::string* error,
                         std::string* warning);

// The stored bytes back in UTF-8, each section read in its language's code page.
std::string DecodeSectionedText(const std::string& bytes, int codePage);
