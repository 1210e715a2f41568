/*
 * Converts 8-bit texts to wide ones with MultiByteToWideChar, and converts UTF-8 to and from wide
 * in caller-sized buffers. A conversion that yields nothing in the requested code page is retried
 * in the ANSI code page. NewFilteredWideText runs the language filter over a package text and
 * appends each kept stretch, converted from its own code page, into one buffer sized from the
 * source length.
 */
#include "language/wide_text_win32.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "package/library_list.h"
#include "package/text_filter.h"

int BytesToWide(const char* bytes, int count, UINT codePage, wchar_t* out) {
  if (count <= 0) return 0;
  // Output room equals the byte count, which relies on each byte yielding at most one wide
  // character.
  int written = MultiByteToWideChar(codePage, 0, bytes, count, out, count);
  // A result of 0 also covers a code page the system cannot convert, so that case is retried in
  // CP_ACP.
  if (written == 0 && codePage != CP_ACP) written = MultiByteToWideChar(CP_ACP, 0, bytes, count, out, count);
  return written;
}

namespace {
struct WideBuilder {
  wchar_t* text;
  int length;
  UINT packageCodePage;
};

void AppendStretch(void* context, const char* bytes, size_t count, LanguageCode section) {
  WideBuilder* wide = static_cast<WideBuilder*>(context);
  // A stretch whose section is 0 is converted from the package's code page.
  UINT codePage = section ? UINT(LanguageCodePage(section)) : wide->packageCodePage;
  wide->length += BytesToWide(bytes, int(count), codePage, wide->text + wide->length);
}

wchar_t* NewWideBuffer(size_t characters) {
  return static_cast<wchar_t*>(std::malloc(characters * sizeof(wchar_t)));
}
}  // namespace

wchar_t* NewWideText(const char* text, UINT codePage) {
  if (!text) text = "";
  size_t length = std::strlen(text);
  wchar_t* wide = NewWideBuffer(length + 1);
  if (!wide) return nullptr;
  // The NUL goes right after the characters written; a failed conversion leaves just an empty
  // text.
  wide[BytesToWide(text, int(length), codePage, wide)] = 0;
  return wide;
}

wchar_t* NewFilteredWideText(const char* text, LanguageCode language, UINT packageCodePage) {
  if (!text) text = "";
  WideBuilder wide{NewWideBuffer(std::strlen(text) + 1), 0, packageCodePage};
  if (!wide.text) return nullptr;
  ForEachKeptStretch(text, language, AppendStretch, &wide);
  wide.text[wide.length] = 0;
  return wide.text;
}

bool Utf8ToWide(const char* utf8, wchar_t* out, int outChars) {
  if (outChars <= 0) return false;
  // A length of -1 converts the NUL too, so a positive result means `out` is terminated.
  if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out, outChars) > 0) return true;
  out[0] = 0;
  return false;
}

bool WideToUtf8(const wchar_t* wide, char* out, int outBytes) {
  if (outBytes <= 0) return false;
  if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, outBytes, nullptr, nullptr) > 0) return true;
  out[0] = 0;
  return false;
}

bool StoredNameToUtf8(const char* storedName, UINT codePage, char* out, size_t outSize) {
  wchar_t name[kMaxEntryNameBytes];
  // The cap leaves a slot for the NUL in `name`, since each byte gives at most one wide character.
  int length = int(strnlen(storedName, kMaxEntryNameBytes - 1));
  name[BytesToWide(storedName, length, codePage, name)] = 0;
  // Sizes above INT_MAX are refused because WideToUtf8 takes an int.
  return outSize <= INT_MAX && WideToUtf8(name, out, int(outSize));
}
