#pragma once
#include "language/language_codes.h"

// The Windows ANSI code page of the systems whose users read a language's section: the
// installer shows a text's bytes in the system's code page, so each section is stored in its own.
// 0 for codes that name no language.
int LanguageCodePage(LanguageCode code);
