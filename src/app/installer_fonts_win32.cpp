#include "app/installer_fonts.h"

#include "app/installer_state.h"

namespace {
struct FontRecipe {
  int points;  // negative: character height; positive: cell height
  int weight;
  HFONT InstallerState::*field;
};

// Created in this order; all Tahoma (or the language's own face), swiss, default charset.
constexpr FontRecipe kFonts[] = {
    {-7, FW_NORMAL, &InstallerState::smallFont},
    {10, FW_BOLD, &InstallerState::headingFont},
    {-16, FW_MEDIUM, &InstallerState::titleFont},
};
}  // namespace

void CreateInstallerFonts() {
  HDC screen = GetDC(GetDesktopWindow());
  int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(GetDesktopWindow(), screen);
  const wchar_t* face = g_installer.languageFace[0] ? g_installer.languageFace : L"Tahoma";
  for (const FontRecipe& font : kFonts)
    g_installer.*font.field =
        CreateFontW(MulDiv(font.points, dpiY, 72), 0, 0, 0, font.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}
