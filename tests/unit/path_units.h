#pragma once
#include <cstddef>
#include <string>

// The characters paths are measured with: Windows counts UTF-16 units, the engine holds UTF-8.
struct UnitCharacter {
  const char* utf8;
  size_t units;  // UTF-16 units of one
};
constexpr UnitCharacter kUnitCharacters[] = {
    {"a", 1},
    {"\xC3\xA9", 1},          // é: two bytes
    {"\xE3\x82\xA2", 1},      // ア: three bytes
    {"\xF0\x9F\x98\x80", 2},  // 😀: four bytes, a surrogate pair
};

// Text of exactly `units` UTF-16 units: as many of `character` as fit, then 'a's.
inline std::string TextOfUnits(const UnitCharacter& character, size_t units) {
  std::string text;
  for (size_t i = 0; i < units / character.units; ++i) text += character.utf8;
  return text + std::string(units % character.units, 'a');
}
