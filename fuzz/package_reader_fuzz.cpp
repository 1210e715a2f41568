// A whole installer file in: block locator, block read, inflate, package parse, then the rest of
// the installer's start-up over what was loaded (text filter, library, previews, preview choice).
// Random bytes seldom survive zlib's checks, so half of the mutations are made to the inflated
// package, which is then compressed again: the parser behind zlib sees damaged packages in
// sound streams.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "library/choose_best_image.h"
#include "library/library_model.h"
#include "library/memory_preview.h"
#include "package/block_locator.h"
#include "package/byte_order.h"
#include "package/package_reader.h"
#include "package/text_filter.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {
constexpr WindowColour kWindow{0xF0, 0xF0, 0xF0};

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckText(const char* text, const LoadedPackage& package) {
  Check(text != nullptr);
  Check(std::strlen(text) < package.size);
}

void RunStartup(LoadedPackage* package, LanguageCode language) {
  // Texts and the list must lie inside what the stream produced.
  Check(package->size <= UINT32_MAX - kInflateSlack);
  Check(package->list >= package->buffer + 8 && package->list + package->listSize == package->buffer + package->size);
  const PackageTexts& texts = package->texts;
  for (const char* text : {texts.title, texts.subtitle, texts.author, texts.webSite, texts.description,
                           texts.informationText, texts.agreementText})
    CheckText(text, *package);
  FilterLanguageText(texts.informationText, language);
  FilterLanguageText(texts.agreementText, language);

  const PreviewRenderer renderer = MemoryPreviewRenderer(&kWindow);
  LibraryEntry* library = ParseLibraryList(package->list, package->listSize, renderer);
  for (const LibraryEntry* entry = library; entry; entry = entry->next) {
    Check(entry->images != nullptr);
    const IconImage* best = ChooseBestImage(entry->images, kWelcomeSizeIndex, kWelcomeDepthIndex);
    Check(best != nullptr);
    if (const MemoryPreview* preview = AsMemoryPreview(best->bitmap))
      Check(preview->width == best->width && preview->height == best->height);
  }
  ReleaseLibraryList(library, renderer);
}

// The inflated package of a file, or false when the file carries no readable block.
bool InflateFromFile(const uint8_t* data, size_t size, uint64_t* blockOffset, std::vector<uint8_t>* package) {
  MemoryByteSource memory{data, size};
  if (FindPackageBlockOffset(MakeMemoryByteSource(&memory), blockOffset) != PackageError::None) return false;
  if (size - *blockOffset < 8) return false;
  const uint8_t* block = data + *blockOffset;
  uint32_t blockSize = ReadLe32(block);
  if (blockSize < 4 || blockSize > size - *blockOffset - 4) return false;
  uLongf produced = ReadLe32(block + 4);
  if (produced > 1u << 22) return false;
  package->resize(produced ? produced : 1);
  if (uncompress(package->data(), &produced, block + 8, blockSize - 4) != Z_OK) return false;
  package->resize(produced);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryByteSource memory{data, size};
  LoadedPackage package{};
  if (LoadPackageFrom(MakeMemoryByteSource(&memory), &package) != PackageError::None) {
    Check(package.buffer == nullptr && package.texts.title == nullptr);
    return 0;
  }
  RunStartup(&package, LanguageCode(1 + size % kLastLanguageCode));
  ReleaseLoadedPackage(&package);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  uint64_t blockOffset = 0;
  std::vector<uint8_t> package;
  if (seed % 2 == 0 || !InflateFromFile(data, size, &blockOffset, &package))
    return LLVMFuzzerMutate(data, size, maxSize);

  size_t packageSize = package.size();
  package.resize(packageSize * 2 + 64);
  packageSize = LLVMFuzzerMutate(package.data(), packageSize, package.size());
  package.resize(packageSize);

  uLongf streamSize = compressBound(uLong(packageSize));
  std::vector<uint8_t> stream(streamSize);
  int level = int(seed / 2 % 10);
  if (compress2(stream.data(), &streamSize, package.data(), uLong(packageSize), level) != Z_OK)
    return LLVMFuzzerMutate(data, size, maxSize);
  size_t newSize = size_t(blockOffset) + 8 + streamSize;
  if (newSize > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  WriteLe32(data + blockOffset, uint32_t(4 + streamSize));
  WriteLe32(data + blockOffset + 4, uint32_t(packageSize));
  std::memcpy(data + blockOffset + 8, stream.data(), streamSize);
  return newSize;
}
