#pragma once
#include <windows.h>

// Next ends a page with 1, Cancel with 0, Back with 3. True when `command` was one of them.
bool EndPageOnButton(HWND page, WORD command);
