// A right-to-left line that mixes in a Latin word ("Windows") keeps its words in right-to-left
// order also in a control that lays it out left to right, as Wine's static controls do with the
// welcome page's lines: laid out with a left-to-right base, as Uniscribe lays out a control's
// text, the words that come before the Latin one stand to its right and those after it to its
// left. Every text of every right-to-left language's pages.
#include <windows.h>
#include <usp10.h>

#include <string>
#include <vector>

#include "language/languages.h"
#include "win32/wide_string.h"
#include "win32/win32_check.h"
#include "wizard/interface_texts.h"

namespace {
bool IsRightToLeftLetter(wchar_t c) { return (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x0620 && c <= 0x064A); }
bool IsLatinLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// The first Latin letter of the line that is not a printf conversion ("%s", "%d"); npos if none.
size_t FirstLatinLetter(const std::wstring& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (IsLatinLetter(line[i]) && !(i > 0 && line[i - 1] == L'%')) return i;
  return std::wstring::npos;
}

// The place, from the left, of the run that holds each character when the line is laid out left
// to right: the runs and their levels as Uniscribe, which lays out the text of Windows' controls,
// finds them (ScriptItemize, with a left-to-right base), put in display order (ScriptLayout).
std::vector<int> VisualRuns(const std::wstring& line) {
  std::vector<int> runOf(line.size(), -1);
  std::vector<SCRIPT_ITEM> items(line.size() + 1);
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};  // uBidiLevel 0: the line's base direction is left to right
  int count = 0;
  if (FAILED(ScriptItemize(line.c_str(), int(line.size()), int(items.size()), &control, &state, items.data(), &count)))
    return runOf;
  std::vector<BYTE> levels(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) levels[size_t(i)] = BYTE(items[size_t(i)].a.s.uBidiLevel);
  std::vector<int> visualToLogical(static_cast<size_t>(count)), logicalToVisual(static_cast<size_t>(count));
  if (FAILED(ScriptLayout(count, levels.data(), visualToLogical.data(), logicalToVisual.data()))) return runOf;
  for (int i = 0; i < count; ++i)
    for (int c = items[size_t(i)].iCharPos; c < items[size_t(i) + 1].iCharPos; ++c)
      runOf[size_t(c)] = logicalToVisual[size_t(i)];
  return runOf;
}

// Checks one line; true when it mixes a Latin word into right-to-left words.
bool CheckLine(const std::wstring& line, const std::string& what) {
  size_t latin = FirstLatinLetter(line);
  if (latin == std::wstring::npos) return false;
  size_t before = std::wstring::npos, after = std::wstring::npos;
  for (size_t i = 0; i < latin; ++i)
    if (IsRightToLeftLetter(line[i])) before = i;
  for (size_t i = latin; i < line.size() && after == std::wstring::npos; ++i)
    if (IsRightToLeftLetter(line[i])) after = i;
  if (before == std::wstring::npos && after == std::wstring::npos) return false;
  std::vector<int> places = VisualRuns(line);
  if (before != std::wstring::npos)
    CHECK_INT(places[before] > places[latin], 1, (what + ": the words before the Latin one stand to its right").c_str());
  if (after != std::wstring::npos)
    CHECK_INT(places[after] < places[latin], 1, (what + ": the words after the Latin one stand to its left").c_str());
  return true;
}

}  // namespace

int main() {
  int rightToLeftLanguages = 0;
  for (size_t i = 0; i < kInterfaceLanguageCount; ++i) {
    const InterfaceLanguage& language = kInterfaceLanguages[i];
    if (!language.rightToLeft) continue;
    ++rightToLeftLanguages;
    PageTexts texts{};
    std::string name = "language " + std::to_string(language.code);
    if (!CHECK_INT(LoadPageTexts(language.code, &texts), 1, (name + ": texts load").c_str())) continue;
    int mixed = 0;
    for (uint16_t slot = 0; slot < kPageTextSlotCount; ++slot) {
      std::wstring text = WideString(PageText(texts, slot));
      size_t start = 0;
      while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        if (CheckLine(text.substr(start, end - start), name + " text " + std::to_string(slot))) ++mixed;
        start = end + 1;
      }
    }
    // Not a pass by having nothing to check: each such language has a line that names Windows.
    CHECK_INT(mixed > 0, 1, (name + ": has lines that mix in a Latin word").c_str());
    ReleasePageTexts(&texts);
  }
  CHECK_INT(rightToLeftLanguages, 2, "right-to-left languages (Hebrew, Arabic)");
  return FinishChecks();
}
