/*
 * Converts text between UTF-8 and Windows code pages with iconv, naming each code page "CP" plus
 * its number, and turns LF line ends into CRLF. Utf8ToCodePage stops at the first character it
 * cannot convert and describes where it is; CodePageToUtf8 fails only by returning its input
 * unchanged for an unknown code page and otherwise substitutes for bytes it cannot convert.
 */
#include "codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace {
std::string IconvName(int codePage) { return "CP" + std::to_string(codePage); }

// Position of the first character that failed, as line:column of the UTF-8 text.
std::string DescribePosition(const std::string& utf8, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < utf8.size(); ++i) {
    if (utf8[i] == '\n') {
      ++line;
      column = 1;
    } else if ((uint8_t(utf8[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  // Extends the quoted excerpt over the failing character's continuation bytes, so a multi-byte
  // character is shown whole.
  size_t end = offset + 1;
  while (end < utf8.size() && (uint8_t(utf8[end]) & 0xC0) == 0x80) ++end;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": '" +
         utf8.substr(offset, end - offset) + "'";
}
}  // namespace

bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string* out, std::string* error) {
  iconv_t cd = iconv_open(IconvName(codePage).c_str(), "UTF-8");
  if (cd == iconv_t(-1)) {
    *error = "unknown code page " + std::to_string(codePage);
    return false;
  }
  // The output buffer holds twice the input plus four bytes; the unused tail is cut off after
  // conversion.
  out->assign(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* outPtr = &(*out)[0];
  size_t outLeft = out->size();
  bool ok = true;
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
    // inLeft counts unconsumed input, so the difference is the byte offset of the failing
    // character; errno then picks the message, EILSEQ as a character missing from the code page
    // and any other error as invalid UTF-8.
    size_t offset = utf8.size() - inLeft;
    *error = (errno == EILSEQ ? "character not in code page " + std::to_string(codePage) + " at "
                              : "invalid UTF-8 at ") +
             DescribePosition(utf8, offset);
    ok = false;
  }
  iconv_close(cd);
  // Keeps whatever was converted, even on failure.
  out->resize(out->size() - outLeft);
  return ok;
}

std::string CodePageToUtf8(const std::string& bytes, int codePage) {
  iconv_t cd = iconv_open("UTF-8", IconvName(codePage).c_str());
  // An unknown code page returns the bytes unchanged.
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
    // E2BIG only means the buffer filled, which the loop drains and continues; any other error
    // replaces one input byte with the marker and moves past it.
    if (result == size_t(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // an undefined byte
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // A newline already preceded by CR is left alone, so CRLF text is unchanged; "a\nb\r\n"
    // becomes "a\r\nb\r\n".
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}
