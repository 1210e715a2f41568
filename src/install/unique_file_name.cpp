/*
 * Rewrites a file path to a name that is free on the given file system. MakeUniqueFileName splits
 * the path into folder, base and extension and strips a trailing counter group from the base. It
 * then hands over to FindFreeFileName. That function composes folder\base.extension, then the
 * numbered names from kFirstCounter up, each into a kTargetPathBytes buffer, and stops at the
 * first one FileExists rejects. Every exit goes through Finish, which empties the result on
 * failure and turns a Found that does not fit the result into TooLong.
 */
#include "install/unique_file_name.h"

#include <cstring>

#include "install/bounded_text.h"
#include "install/install_failure.h"

namespace {
constexpr const char* kDefaultBase = "Untitled";

// The last `mark` at index 1 or later, or 0 when there is none.
size_t FindLastFrom1(const char* text, size_t length, char mark) {
  // The loop never looks at index 0, so a leading mark is not a split point: ".ico" has no
  // extension and is all base.
  for (size_t i = length; i-- > 1;)
    if (text[i] == mark) return i;
  return 0;
}

// `out` needs length + 1 bytes. Every caller passes a kTargetPathBytes buffer with a length that
// the entry check keeps below that size.
void CopyPart(char* out, const char* from, size_t length) {
  std::memcpy(out, from, length);
  out[length] = 0;
}

// Drops a trailing "(...)" group and the character before it ('Star (2)' -> 'Star'),
// unless that would leave nothing.
void CutCounterGroup(char* base) {
  size_t length = std::strlen(base);
  if (length < 2 || base[length - 1] != ')') return;
  // "Star (2)" has length 8 and open 5, so base[4] becomes 0 and leaves "Star". The character
  // before the '(' is cut whatever it is, and the group's contents are not checked. An open of 1,
  // as in "A(1)", is left alone.
  size_t open = FindLastFrom1(base, length, '(');
  if (open >= 2) base[open - 1] = 0;
}

FreeName Finish(char* result, size_t resultSize, const char* candidate, FreeName outcome) {
  // A found name too long for `result` is reported as TooLong. The result is still emptied so that
  // it never holds a partial name.
  if (outcome == FreeName::Found && std::strlen(candidate) < resultSize) {
    std::strcpy(result, candidate);
    return FreeName::Found;
  }
  if (resultSize > 0) result[0] = 0;
  return outcome == FreeName::Found ? FreeName::TooLong : outcome;
}
// folder\base (counter).extension; no counter group for 0, no dot without an extension.
bool ComposeCandidate(char (&candidate)[kTargetPathBytes], const char* folder, const char* separator,
                      const char* base, uint32_t counter, const char* extension) {
  BoundedText text = BeginBoundedText(candidate, sizeof candidate);
  AppendText(&text, folder);
  AppendText(&text, separator);
  AppendText(&text, base);
  // Counter 0 is the plain name, which has no group at all.
  if (counter) {
    AppendText(&text, " (");
    AppendDecimal(&text, counter);
    AppendText(&text, ")");
  }
  if (extension[0]) {
    AppendText(&text, ".");
    AppendText(&text, extension);
  }
  return Fits(text);
}
}  // namespace

int FileExists(const FileSystem& fs, const char* path) {
  // Only LookupResult::File counts as taken, so a folder, a missing item or any other lookup
  // result gives 0.
  return fs.lookUp(fs.context, path) == LookupResult::File ? 1 : 0;
}

FreeName MakeUniqueFileName(const FileSystem& fs, char* path, size_t pathSize) {
  // strnlen stops at pathSize, so length == pathSize means there is no NUL inside the buffer. The
  // second bound keeps every part within the fixed buffers below.
  size_t length = strnlen(path, pathSize);
  if (length >= pathSize || length >= kTargetPathBytes) return Finish(path, pathSize, "", FreeName::TooLong);

  char folder[kTargetPathBytes], fileName[kTargetPathBytes], base[kTargetPathBytes], extension[kTargetPathBytes];
  size_t slash = FindLastFrom1(path, length, '\\');
  if (slash) {
    // The folder is kept without its backslash; FindFreeFileName puts one back as the separator.
    CopyPart(folder, path, slash);
    CopyPart(fileName, path + slash + 1, length - slash - 1);
  } else {
    folder[0] = 0;
    CopyPart(fileName, path, length);
  }
  size_t nameLength = std::strlen(fileName);
  // "Star (2).ico" gives base "Star (2)" and extension "ico". CutCounterGroup then reduces the
  // base to "Star", so the search restarts from "Star.ico" rather than producing "Star (2)
  // (2).ico".
  size_t dot = FindLastFrom1(fileName, nameLength, '.');
  if (dot) {
    CopyPart(base, fileName, dot);
    CopyPart(extension, fileName + dot + 1, nameLength - dot - 1);
  } else {
    CopyPart(base, fileName, nameLength);
    extension[0] = 0;
  }
  CutCounterGroup(base);
  return FindFreeFileName(fs, path, pathSize, folder, base, extension);
}

FreeName FindFreeFileName(const FileSystem& fs, char* result, size_t resultSize, const char* folder,
                          const char* base, const char* extension) {
  if (!base[0]) base = kDefaultBase;
  size_t folderLength = std::strlen(folder);
  // "C:\" already ends in a backslash and gets no second one. An empty folder gets none, so
  // candidates are bare names.
  const char* separator = folderLength && folder[folderLength - 1] != '\\' ? "\\" : "";

  char candidate[kTargetPathBytes];
  if (!ComposeCandidate(candidate, folder, separator, base, 0, extension))
    return Finish(result, resultSize, "", FreeName::TooLong);
  if (!FileExists(fs, candidate)) return Finish(result, resultSize, candidate, FreeName::Found);

  for (uint32_t counter = kFirstCounter; counter <= kLastCounter; ++counter) {
    // Hitting the limit ends the search at once, because a higher counter only adds digits.
    if (!ComposeCandidate(candidate, folder, separator, base, counter, extension))
      return Finish(result, resultSize, "", FreeName::TooLong);
    if (!FileExists(fs, candidate)) return Finish(result, resultSize, candidate, FreeName::Found);
  }
  // All candidates from the plain name through kLastCounter exist.
  return Finish(result, resultSize, "", FreeName::AllTaken);
}
