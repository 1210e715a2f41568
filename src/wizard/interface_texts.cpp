/*
 * Finds a language's page texts and inflates them with zlib into one malloc'd block of
 * NUL-separated UTF-8 texts. PageText walks that block by slot index until ReleasePageTexts frees
 * it.
 */
#include "wizard/interface_texts.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>


const InterfaceLanguage* FindInterfaceLanguage(LanguageCode code) {
  for (size_t i = 0; i < kInterfaceLanguageCount; ++i)
    if (kInterfaceLanguages[i].code == code) return &kInterfaceLanguages[i];
  return nullptr;
}

bool LoadPageTexts(LanguageCode code, PageTexts* out) {
  *out = PageTexts{};
  const InterfaceLanguage* language = FindInterfaceLanguage(code);
  if (!language || language->textBytes == 0) return false;
  char* texts = static_cast<char*>(std::malloc(language->textBytes));
  if (!texts) return false;
  uLongf size = language->textBytes;
  // The inflated size must equal the table's and end in a NUL, so the last text is terminated
  // inside the block.
  if (uncompress(reinterpret_cast<Bytef*>(texts), &size, kInterfaceTextStreams + language->streamOffset,
                 language->streamSize) != Z_OK ||
      size != language->textBytes || texts[size - 1] != 0) {
    std::free(texts);
    return false;
  }
  *out = PageTexts{language, texts, uint32_t(size)};
  return true;
}

void ReleasePageTexts(PageTexts* texts) {
  std::free(texts->texts);
  *texts = PageTexts{};
}

const char* PageText(const PageTexts& texts, uint16_t slot) {
  if (!texts.texts || slot >= kPageTextSlotCount) return "";
  const char* text = texts.texts;
  const char* end = texts.texts + texts.size;
  // Skips one NUL per slot: in "A\0B\0", slot 1 is "B", and slot 2 runs into the end and gives the
  // empty text.
  for (uint16_t i = 0; i < slot; ++i) {
    const void* nul = std::memchr(text, 0, size_t(end - text));
    if (!nul) return "";
    text = static_cast<const char*>(nul) + 1;
    if (text == end) return "";
  }
  return text;
}
