#pragma once
#include <windows.h>

// Turns the program's own file into a ready installer state. On a package that cannot be
// loaded it shows the start-up error box itself. Nonzero on success.
int RunStartup(HINSTANCE instance);

// The start-up error box: the language's text, captioned "Installation", no owner.
void ShowStartupError();
