#pragma once
// Part of gui_driver.cpp (one test program per .cpp in this folder).
// A step: an action and its options, parsed from one line.
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace gui_driver {
struct Option {
  std::wstring name;
  std::wstring value;
};

struct Step {
  std::wstring action;
  std::vector<Option> options;
  bool optional = false;
  std::string line;  // as written, for the log
};

inline const std::wstring* Find(const Step& step, const wchar_t* name) {
  for (const Option& option : step.options)
    if (option.name == name) return &option.value;
  return nullptr;
}

inline std::wstring Text(const Step& step, const wchar_t* name) {
  const std::wstring* value = Find(step, name);
  return value ? *value : L"";
}

inline long Number(const Step& step, const wchar_t* name, long fallback) {
  const std::wstring* value = Find(step, name);
  return value ? std::wcstol(value->c_str(), nullptr, 0) : fallback;
}

// Splits a line into words: blanks separate, double quotes group, \" and \\ escape in quotes.
inline bool SplitWords(const std::wstring& line, std::vector<std::wstring>* words) {
  size_t i = 0;
  for (;;) {
    while (i < line.size() && iswspace(line[i])) ++i;
    if (i == line.size()) return true;
    std::wstring word;
    bool quoted = false;
    for (; i < line.size() && (quoted || !iswspace(line[i])); ++i) {
      wchar_t c = line[i];
      if (c == L'"') {
        quoted = !quoted;
      } else if (quoted && c == L'\\' && i + 1 < line.size() && (line[i + 1] == L'"' || line[i + 1] == L'\\')) {
        word += line[++i];
      } else {
        word += c;
      }
    }
    if (quoted) return false;
    words->push_back(word);
  }
}

inline bool MakeStep(const std::vector<std::wstring>& words, Step* step) {
  if (words.empty()) return false;
  step->action = words[0];
  if (!step->action.empty() && step->action[0] == L'?') {
    step->optional = true;
    step->action.erase(0, 1);
  }
  for (size_t i = 1; i < words.size(); i += 2) {
    if (words[i].compare(0, 2, L"--") != 0 || i + 1 >= words.size()) return false;
    step->options.push_back({words[i].substr(2), words[i + 1]});
  }
  return true;
}
}  // namespace gui_driver
