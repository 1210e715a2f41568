#pragma once
#include <windows.h>

constexpr int kClassBufferCharacters = 100;
constexpr wchar_t kControllerClassName[] = L"Vantrel";

// Class and window names of the controller window, set by the entry function. A Unicode window,
// so that its name (the taskbar button's) reads in the user's language on any system.
extern wchar_t g_controllerClassName[kClassBufferCharacters];
extern wchar_t g_controllerWindowName[kClassBufferCharacters];

// Fills the controller's window class for `instance`.
WNDCLASSW MakeControllerClass(HINSTANCE instance);
// Registers it through whichever class call the running system offers; the atom or 0.
ATOM RegisterControllerClass(const WNDCLASSW& windowClass);
// Stores the instance, creates the controller window and shows it. Nonzero on success.
int CreateControllerWindow(HINSTANCE instance, int showCommand);
