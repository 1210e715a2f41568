/*
 * Registers and creates the installer's controller window. MakeControllerClass takes its icon,
 * menu and class name from g_controllerClassName, so the entry function must fill that name first.
 * RegisterControllerClass uses RegisterClassExW, looked up at run time, to add a small icon when
 * ChooseExtendedClassCall yields it, and falls back to RegisterClassW when it yields null.
 * CreateControllerWindow records the instance, then creates and shows the window under both global
 * names.
 */
#include "app/controller_class.h"

#include "app/installer_state.h"
#include "wizard/controller_window_win32.h"
#include "wizard/window_class_call.h"

wchar_t g_controllerClassName[kClassBufferCharacters];
wchar_t g_controllerWindowName[kClassBufferCharacters];

namespace {
constexpr wchar_t kSmallIconName[] = L"SMALL";
using RegisterClassExProc = ATOM(WINAPI*)(const WNDCLASSEXW*);

// GetProcAddress yields null when USER32 lacks the export, and the caller takes that as having no
// extended call.
void* LookUpRegisterClassEx() {
  HMODULE user = GetModuleHandleA("USER32");
  return user ? reinterpret_cast<void*>(GetProcAddress(user, "RegisterClassExW")) : nullptr;
}
}  // namespace

WNDCLASSW MakeControllerClass(HINSTANCE instance) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = ControllerWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, g_controllerClassName);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour index plus one stands for that colour's brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszMenuName = g_controllerClassName;
  windowClass.lpszClassName = g_controllerClassName;
  return windowClass;
}

ATOM RegisterControllerClass(const WNDCLASSW& windowClass) {
  auto registerEx = reinterpret_cast<RegisterClassExProc>(ChooseExtendedClassCall(GetVersion(), LookUpRegisterClassEx));
  if (!registerEx) return RegisterClassW(&windowClass);
  WNDCLASSEXW extended{};
  // RegisterClassExW rejects a structure whose cbSize is not set.
  extended.cbSize = sizeof extended;
  extended.style = windowClass.style;
  extended.lpfnWndProc = windowClass.lpfnWndProc;
  extended.hInstance = windowClass.hInstance;
  extended.hIcon = windowClass.hIcon;
  extended.hCursor = windowClass.hCursor;
  extended.hbrBackground = windowClass.hbrBackground;
  extended.lpszMenuName = windowClass.lpszMenuName;
  extended.lpszClassName = windowClass.lpszClassName;
  // hIconSm is the only field that WNDCLASSW lacks.
  extended.hIconSm = LoadIconW(windowClass.hInstance, kSmallIconName);
  return registerEx(&extended);
}

int CreateControllerWindow(HINSTANCE instance, int showCommand) {
  // Stored first, because messages sent during CreateWindowExW reach the window procedure before
  // the call returns.
  g_installer.instance = instance;
  HWND window = CreateWindowExW(0, g_controllerClassName, g_controllerWindowName, WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
  if (!window) return 0;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return 1;
}
