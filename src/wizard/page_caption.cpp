/*
 * Fills a caption template's "%s" with the title and "%%" with a percent sign, copying the title
 * verbatim; Put drops characters past size - 1 so the closing NUL always fits.
 */
#include "wizard/page_caption.h"

namespace {
struct Output {
  char* text;
  size_t size;
  size_t length;
};

void Put(Output* out, char c) {
  if (out->length + 1 < out->size) out->text[out->length++] = c;
}
}  // namespace

void FormatCaption(const char* captionTemplate, const char* title, char* text, size_t size) {
  if (size == 0) return;
  Output out{text, size, 0};
  for (const char* p = captionTemplate; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      for (const char* t = title; *t; ++t) Put(&out, *t);
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      Put(&out, '%');
      ++p;
    } else {
      Put(&out, *p);
    }
  }
  text[out.length] = 0;
}
