// Thai pages shape: the vowel and tone marks that stand above or below a consonant take no room
// of their own in the dialog face the Thai pages are drawn in, so every Thai text is exactly as
// wide with its marks as without them. A face without Thai, or without its marks' zero widths,
// draws them as boxes or beside their letters, and the text grows.
#include <windows.h>
#include <usp10.h>

#include <string>

#include "language/languages.h"
#include "win32/wide_string.h"
#include "win32/win32_check.h"
#include "wizard/interface_texts.h"

namespace {
// Thai's marks above and below: MAI HAN-AKAT, the vowels SARA I to PHINTHU, and MAITAIKHU to
// YAMAKKAN.
bool IsThaiMark(wchar_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

// The width of the text as Uniscribe lays it out, shaped and with fallback fonts for what the
// face lacks, as Windows' controls draw their texts.
int Width(HDC dc, const std::wstring& text) {
  SCRIPT_STRING_ANALYSIS analysis = nullptr;
  if (FAILED(ScriptStringAnalyse(dc, text.c_str(), int(text.size()), int(text.size()) * 3 / 2 + 16, -1,
                                 SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &analysis)))
    return -1;
  const SIZE* size = ScriptString_pSize(analysis);
  int width = size ? size->cx : -1;
  ScriptStringFree(&analysis);
  return width;
}
}  // namespace

int main() {
  const InterfaceLanguage* thai = FindInterfaceLanguage(kThai);
  if (!CHECK_INT(thai != nullptr, 1, "Thai has pages")) return FinishChecks();
  PageTexts texts{};
  if (!CHECK_INT(LoadPageTexts(kThai, &texts), 1, "Thai texts load")) return FinishChecks();
  HDC dc = GetDC(nullptr);
  // The pages' dialog face at its size, as the dialog manager makes it (96 dpi: 8 points is 11 px).
  HFONT font = CreateFontA(-MulDiv(thai->fontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                           DEFAULT_CHARSET, 0, 0, 0, 0, thai->fontFace);
  HGDIOBJ old = SelectObject(dc, font);
  int marked = 0;
  for (uint16_t slot = 0; slot < kPageTextSlotCount; ++slot) {
    std::wstring text = WideString(PageText(texts, slot)), bare;
    for (wchar_t c : text)
      if (!IsThaiMark(c)) bare += c;
    if (bare.size() == text.size()) continue;
    ++marked;
    std::string what = "Thai text " + std::to_string(slot) + ": as wide with its marks as without them";
    CHECK_INT(Width(dc, text), Width(dc, bare), what.c_str());
  }
  CHECK_INT(marked > 10, 1, "Thai texts with marks checked");
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  ReleasePageTexts(&texts);
  return FinishChecks();
}
