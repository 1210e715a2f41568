#pragma once
#include <windows.h>

constexpr int kClassBufferBytes = 100;
constexpr char kControllerClassName[] = "Vantrel";

// Class and window names of the controller window, set by the entry function.
extern char g_controllerClassName[kClassBufferBytes];
extern char g_controllerWindowName[kClassBufferBytes];

// Fills the controller's window class for `instance`.
WNDCLASSA MakeControllerClass(HINSTANCE instance);
// Registers it through whichever class call the running system offers; the atom or 0.
ATOM RegisterControllerClass(const WNDCLASSA& windowClass);
// Stores the instance, creates the controller window and shows it. Nonzero on success.
int CreateControllerWindow(HINSTANCE instance, int showCommand);
