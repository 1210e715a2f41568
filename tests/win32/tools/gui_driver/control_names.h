#pragma once
// Part of gui_driver.cpp (one test program per .cpp in this folder).
// Controls by the names resources/control_ids.h gives them. The build lists that header's IDC_
// names in control_id_names.inc, one CONTROL(IDC_...) line each (see cmake/win32.cmake), so the
// table below holds every name the header defines, with the value it defines.
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <string>

#include "control_ids.h"

namespace gui_driver {
struct ControlName {
  const wchar_t* name;
  long id;
};

#define CONTROL(name) {L"" #name, name},
constexpr ControlName kControlNames[] = {
#include "control_id_names.inc"
};
#undef CONTROL

// The controls of the system's message box, which no header of ours names.
constexpr ControlName kMessageBoxControlNames[] = {
    {L"IDOK", IDOK},
    {L"IDCANCEL", IDCANCEL},
    {L"MESSAGE_BOX_TEXT", 0xFFFF},  // its text, in Windows and in Wine
};

inline bool IsNameCharacter(wchar_t c) { return iswalnum(c) || c == L'_'; }

template <size_t N>
const ControlName* FindControlName(const ControlName (&table)[N], const wchar_t* name, size_t length) {
  for (const ControlName& control : table)
    if (std::wcslen(control.name) == length && std::wcsncmp(control.name, name, length) == 0) return &control;
  return nullptr;
}

// The control at the start of `text`: a number, or a name of either table; `*end` is set to what
// follows it. False when it is neither.
inline bool ReadControlId(const wchar_t* text, long* id, const wchar_t** end) {
  if (iswdigit(*text) || *text == L'-' || *text == L'+') {
    wchar_t* stop = nullptr;
    *id = std::wcstol(text, &stop, 10);
    *end = stop;
    return stop != text;
  }
  size_t length = 0;
  while (IsNameCharacter(text[length])) ++length;
  const ControlName* found = FindControlName(kControlNames, text, length);
  if (!found) found = FindControlName(kMessageBoxControlNames, text, length);
  if (!found) return false;
  *id = found->id;
  *end = text + length;
  return true;
}

// A whole option value naming a control, e.g. "IDC_NEXT_BUTTON", "IDOK" or "1".
inline bool ParseControlId(const std::wstring& text, long* id) {
  const wchar_t* end = nullptr;
  return !text.empty() && ReadControlId(text.c_str(), id, &end) && *end == 0;
}

// The name control_ids.h gives an id, or null (IDC_STATIC names no single control).
inline const wchar_t* ControlNameOf(long id) {
  for (const ControlName& control : kControlNames)
    if (control.id == id && control.id != IDC_STATIC) return control.name;
  return nullptr;
}
}  // namespace gui_driver
