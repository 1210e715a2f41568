// The Win32 values scripts/page-tables.py writes into the page tables, held against the Windows
// headers when the cross build compiles this file: a wrong style bit stops the build, no Wine
// needed. The headers name neither the predefined classes' ordinals nor the dialog font; the
// dialog manager checks those under Wine (dialog_templates_test creates every page, compares each
// control's class with what the page needs, and reads the font of every language's pages).
#include <windows.h>

#define PAGE_STYLE(name, value) static_assert(DWORD(name) == DWORD(value), #name " is not " #value);
#define PAGE_CLASS(name, ordinal)
#define PAGE_FONT(points, face)
#include "page_win32_values.h"
