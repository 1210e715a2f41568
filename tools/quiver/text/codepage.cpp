#include "text/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "package/library_list.h"
#include "text/utf8.h"

namespace {
std::string IconvName(int codePage) { return "CP" + std::to_string(codePage); }

// Where iconv reported `irreversible` substitutions instead of refusing (musl's, in the web page,
// writes '*' for a character its target lacks; glibc's refuses): the offset of the first
// character that does not convert on its own without one. Characters start at bytes that are not
// continuation bytes.
size_t FirstSubstitution(iconv_t cd, const std::string& utf8) {
  for (size_t start = 0; start < utf8.size();) {
    size_t end = start + 1;
    while (end < utf8.size() && (uint8_t(utf8[end]) & 0xC0) == 0x80) ++end;
    char* in = const_cast<char*>(utf8.data() + start);
    size_t inLeft = end - start;
    char bytes[16];
    char* outPtr = bytes;
    size_t outLeft = sizeof bytes;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != 0) return start;
    start = end;
  }
  return utf8.size();
}

}  // namespace

std::string DescribeUtf8Position(const std::string& utf8, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < utf8.size(); ++i) {
    if (utf8[i] == '\n') {
      ++line;
      column = 1;
    } else if (utf8[i] != '\r' && (uint8_t(utf8[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
  if (offset >= utf8.size()) return where;
  size_t length = 1;
  long codePoint = DecodeUtf8(utf8, offset, &length);
  if (codePoint < 0) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", unsigned(uint8_t(utf8[offset])));
    return where + ": byte " + byte;
  }
  char name[24];
  std::snprintf(name, sizeof name, "U+%04lX", codePoint);
  return where + ": '" + utf8.substr(offset, length) + "' (" + name + ")";
}

bool IsKnownCodePage(int codePage) {
  iconv_t cd = iconv_open(IconvName(codePage).c_str(), "UTF-8");
  if (cd == iconv_t(-1)) return false;
  iconv_close(cd);
  return true;
}

bool CanWriteCodePage(int codePage) {
  std::string out;
  ConversionFailure failure{};
  return ConvertUtf8ToCodePage("A", codePage, &out, &failure);
}

std::string CannotWriteCodePage(int codePage) {
  return "cannot write code page " + std::to_string(codePage) + " here (the quiver tool can)";
}

bool ParseCodePageNumber(const std::string& text, int* codePage) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  int value = std::stoi(text);
  if (!IsKnownCodePage(value)) return false;
  *codePage = value;
  return true;
}

namespace {
// Romanian's comma-below letters (U+0218 to U+021B) are not in 1250, the code page of Romanian
// systems, which hold the cedilla letters Romanian was written with before them: S, s, T, t with
// a cedilla (U+015E, U+015F, U+0162, U+0163). Both are two UTF-8 bytes, so offsets stay.
constexpr int kRomanianCodePage = 1250;
constexpr struct {
  char comma[3];
  char cedilla[3];
} kCommaBelowLetters[] = {
    {"\xC8\x98", "\xC5\x9E"}, {"\xC8\x99", "\xC5\x9F"}, {"\xC8\x9A", "\xC5\xA2"}, {"\xC8\x9B", "\xC5\xA3"},
};

std::string WithCedillaLetters(std::string utf8) {
  for (size_t at = utf8.find('\xC8'); at != std::string::npos && at + 1 < utf8.size(); at = utf8.find('\xC8', at + 1))
    for (const auto& letter : kCommaBelowLetters)
      if (utf8[at + 1] == letter.comma[1]) utf8.replace(at, 2, letter.cedilla, 2);
  return utf8;
}
}  // namespace

bool ConvertUtf8ToCodePage(const std::string& text, int codePage, std::string* out, ConversionFailure* failure) {
  const std::string utf8 = codePage == kRomanianCodePage ? WithCedillaLetters(text) : text;
  out->clear();
  iconv_t cd = iconv_open(IconvName(codePage).c_str(), "UTF-8");
  if (cd == iconv_t(-1)) {
    *failure = ConversionFailure{0, false};
    return false;
  }
  // No Windows code page takes more than two bytes for a character that UTF-8 writes in one.
  std::string buffer(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* outPtr = &buffer[0];
  size_t outLeft = buffer.size();
  size_t converted = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  bool ok = converted != size_t(-1);
  if (ok && converted > 0) {
    *failure = ConversionFailure{FirstSubstitution(cd, utf8), false};
    ok = false;
  } else if (!ok) {
    bool badSequence = errno != EILSEQ;  // EINVAL: the text ends inside a character
    size_t offset = utf8.size() - inLeft;
    size_t length = 1;
    *failure = ConversionFailure{offset, badSequence || DecodeUtf8(utf8, offset, &length) < 0};
  }
  // Stateful conversions may still hold a character back.
  if (ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1)) {
    *failure = ConversionFailure{utf8.size(), false};
    ok = false;
  }
  iconv_close(cd);
  buffer.resize(buffer.size() - outLeft);
  if (ok) *out = std::move(buffer);
  return ok;
}

bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string* out, std::string* error) {
  ConversionFailure failure{};
  if (ConvertUtf8ToCodePage(utf8, codePage, out, &failure)) return true;
  if (!IsKnownCodePage(codePage))
    *error = "unknown code page " + std::to_string(codePage);
  else if (failure.invalidUtf8)
    *error = "invalid UTF-8 at " + DescribeUtf8Position(utf8, failure.offset);
  else if (!CanWriteCodePage(codePage))
    *error = CannotWriteCodePage(codePage);
  else
    *error = DescribeUtf8Position(utf8, failure.offset) + " is not in code page " + std::to_string(codePage);
  return false;
}

std::string CodePageToUtf8(const std::string& bytes, int codePage) {
  iconv_t cd = iconv_open("UTF-8", IconvName(codePage).c_str());
  if (cd == iconv_t(-1)) return bytes;
  std::string out;
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    if (result == size_t(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // an undefined byte, or a lead byte without its trail
      // Some converters (glibc's CP949) take the bad bytes in before they refuse them.
      if (inLeft > 0) {
        ++in;
        --inLeft;
      }
    }
  }
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, sizeof buffer - outLeft);
  iconv_close(cd);
  return out;
}

bool StoredNameToUtf8(void* context, const char* storedName, char* out, size_t outSize) {
  std::string name = CodePageToUtf8(std::string(storedName, strnlen(storedName, kMaxEntryNameBytes)),
                                    *static_cast<const int*>(context));
  if (name.size() >= outSize) return false;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return true;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}
