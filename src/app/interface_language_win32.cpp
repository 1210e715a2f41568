#include "app/interface_language.h"

#include "app/installer_state.h"
#include "language/wide_text_win32.h"

namespace {
struct FaceSearch {
  bool found;
  wchar_t first[LF_FACESIZE];  // the first family found that is not a vertical one ("@...")
};

int CALLBACK OnFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  FaceSearch* search = reinterpret_cast<FaceSearch*>(data);
  if (font->lfFaceName[0] == L'@') return 1;
  search->found = true;
  lstrcpynW(search->first, font->lfFaceName, LF_FACESIZE);
  return 0;
}

// A font family the system has: `face` when it has it (any character set), else the first
// family it has for `charset`; false when neither.
bool FindInstalledFace(const wchar_t* face, BYTE charset, wchar_t* out) {
  HDC screen = GetDC(nullptr);
  FaceSearch search{};
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
  EnumFontFamiliesExW(screen, &wanted, OnFontFamily, reinterpret_cast<LPARAM>(&search), 0);
  if (!search.found) {
    LOGFONTW any{};
    any.lfCharSet = charset;
    EnumFontFamiliesExW(screen, &any, OnFontFamily, reinterpret_cast<LPARAM>(&search), 0);
  }
  ReleaseDC(nullptr, screen);
  if (search.found) lstrcpynW(out, search.first, LF_FACESIZE);
  return search.found;
}

BYTE CharsetOfCodePage(int codePage) {
  CHARSETINFO info{};
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(codePage)), &info, TCI_SRCCODEPAGE))
    return DEFAULT_CHARSET;
  return BYTE(info.ciCharset);
}

// A language whose dialogs Windows shows in a face of their own (MS UI Gothic for Japanese,
// Gulim for Korean) gets that face, or, on a system without it, a face the system has for the
// language's script; the installer's own fonts follow it. The others keep MS Shell Dlg, the
// dialog face every Windows maps to its own.
void ChooseLanguageFace(const InterfaceLanguage& language) {
  g_installer.dialogFont = DialogFont{language.fontPoints, language.fontFace};
  g_installer.languageFace[0] = 0;
  if (lstrcmpA(language.fontFace, "MS Shell Dlg") == 0) return;
  wchar_t face[LF_FACESIZE], installed[LF_FACESIZE];
  if (!Utf8ToWide(language.fontFace, face, LF_FACESIZE)) return;
  if (!FindInstalledFace(face, CharsetOfCodePage(LanguageCodePage(g_installer.languageCode)), installed)) return;
  lstrcpynW(g_installer.languageFace, installed, LF_FACESIZE);
  if (WideToUtf8(installed, g_installer.dialogFaceUtf8, sizeof g_installer.dialogFaceUtf8))
    g_installer.dialogFont.face = g_installer.dialogFaceUtf8;
}
}  // namespace

bool LoadInterfaceLanguage() {
  if (!LoadPageTexts(g_installer.languageCode, &g_installer.pageTexts)) {
    if (!LoadPageTexts(kEnglish, &g_installer.pageTexts)) return false;
    g_installer.languageCode = kEnglish;
  }
  ChooseLanguageFace(*g_installer.pageTexts.language);
  return true;
}
