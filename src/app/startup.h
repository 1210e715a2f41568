#pragma once
#include <windows.h>

// Turns the program's own file into a ready installer state. On a package that cannot be
// loaded it shows the start-up error box itself. Nonzero on success.
int RunStartup(HINSTANCE instance);

// The start-up error box: the language's text under the program's name in that language, read
// right to left in a right-to-left language; no owner.
void ShowStartupError();
