/*
 * Checks an entry's name before it becomes a path under the destination folder. A first pass
 * refuses forbidden characters anywhere in the name; a second pass splits the name at backslashes
 * and tests each component.
 */
#include "install/entry_name.h"

#include <cstring>
#include <string_view>

#include "install/windows_names.h"

namespace {
// substr() would drag the throwing machinery into the installer; this cannot throw.
std::string_view Prefix(std::string_view text, size_t length) {
  return std::string_view(text.data(), length < text.size() ? length : text.size());
}

// Only folder components are refused for a trailing dot or blank; the last one gets an extension
// after it.
bool IsSafeComponent(std::string_view component, bool isLast) {
  if (component.empty() || component == "." || component == "..") return false;
  if (!isLast && (component.back() == '.' || component.back() == ' ')) return false;
  return !IsDeviceName(component.data(), component.size());
}
}  // namespace

bool IsSafeEntryName(const char* name, size_t nameSize) {
  size_t length = strnlen(name, nameSize);
  // A name with no NUL within nameSize is refused.
  if (length == nameSize) return false;
  std::string_view rest(name, length);
  if (rest.empty()) return true;
  for (char c : rest)  // the backslash separates the name's folders
    if (c != '\\' && IsForbiddenNameCharacter(static_cast<unsigned char>(c))) return false;
  for (;;) {
    size_t slash = rest.find('\\');
    bool isLast = slash == std::string_view::npos;
    // For "a\b", "a" is tested as a folder and then "b" as the last component. A slash of npos
    // makes Prefix take the whole rest.
    if (!IsSafeComponent(Prefix(rest, slash), isLast)) return false;
    if (isLast) return true;
    rest.remove_prefix(slash + 1);
  }
}
