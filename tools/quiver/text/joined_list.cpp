/*
 * Joins parts with commas, putting " and " before the last one.
 */
#include "text/joined_list.h"

std::string JoinedList(const std::vector<std::string>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}
