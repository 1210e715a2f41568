#pragma once
#include <windows.h>

#include <cstdint>

// The hidden window that runs the wizard: one modal page per posted command.
LRESULT CALLBACK ControllerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the page of a page command (or the About box) in the current language, owned by
// `owner`, and returns what it ended with; -1 when it could not be opened.
INT_PTR RunPage(HWND owner, uint32_t command);
