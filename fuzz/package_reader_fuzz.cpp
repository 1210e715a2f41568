// A whole installer file in: block locator, block read, inflate, package parse, then the rest of
// the installer's start-up over what was loaded (text filter, library, previews, preview choice).
// The tool's streamed load must come to the same result, byte for byte, and the installer's own
// library scan (which inflates as it goes) must keep the same entries and verify exactly the
// packages that load.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "library/image_preview.h"
#include "library/library_model.h"
#include "library/library_scan.h"
#include "library/memory_preview.h"
#include "package/package_reader.h"
#include "package/text_filter.h"
#include "package_mutator.h"
#include "inspect/package_stream.h"

namespace {
// The colour that memory previews are composited onto for this target.
constexpr WindowColour kWindow{0xF0, 0xF0, 0xF0};

void Check(bool condition) {
  if (!condition) std::abort();
}

// A text whose length reaches the inflated size could not lie inside the package, so each text
// must be non-null and shorter than it.
void CheckText(const char* text, const LoadedPackage& package) {
  Check(text != nullptr);
  Check(std::strlen(text) < package.size);
}

void RunStartup(LoadedPackage* package, LanguageCode language) {
  // Texts and the list must lie inside what the stream produced.
  Check(package->size <= UINT32_MAX - kInflateSlack);
  // The list begins at least 8 bytes into the buffer and runs exactly to its end, so it is the
  // package's tail.
  Check(package->list >= package->buffer + 8 && package->list + package->listSize == package->buffer + package->size);
  const PackageTexts& texts = package->texts;
  for (const PackageFieldInfo& info : kPackageFields) CheckText(FieldOf(texts, info.field), *package);
  // Both texts are filtered in place for the language picked from the input size, as the installer
  // does at start-up.
  FilterLanguageText(texts.informationText, language);
  FilterLanguageText(texts.agreementText, language);

  const PreviewRenderer renderer = MemoryPreviewRenderer(&kWindow);
  LibraryEntry* library = ParseLibraryList(package->list, package->listSize);
  for (LibraryEntry* entry = library; entry; entry = entry->next) {
    Check(entry->images != nullptr);
    // Every entry has at least one image, so the welcome choice must find one.
    const IconImage* best = WelcomeImage(entry, renderer);
    Check(best != nullptr);
    // The bitmap can be null, so dimensions are compared only when a memory preview was made.
    if (const MemoryPreview* preview = AsMemoryPreview(best->bitmap))
      Check(preview->width == best->width && preview->height == best->height);
  }
  // Released with the same renderer that made the previews.
  ReleaseLibraryList(library, renderer);
}

// The streamed load, fed in pieces of pieceBytes, must fail with the same error as the whole load,
// or succeed with the same bytes.
void CheckStreamedLoad(const ByteSource& file, PackageError expected, const LoadedPackage& loaded,
                       uint32_t pieceBytes) {
  LoadedPackage streamed{};
  Check(LoadPackageStreamed(file, &streamed, pieceBytes) == expected);
  if (expected == PackageError::None) {
    Check(streamed.size == loaded.size && streamed.totalSize == loaded.totalSize);
    Check(streamed.listSize == loaded.listSize);
    // The comparison includes the kInflateSlack bytes past size, so their contents must match as
    // well.
    Check(std::memcmp(streamed.buffer, loaded.buffer, size_t(loaded.size) + kInflateSlack) == 0);
    Check(streamed.list - streamed.buffer == loaded.list - loaded.buffer);
    Check(std::strcmp(streamed.texts.agreementText, loaded.texts.agreementText) == 0);
  } else {
    // A failed streamed load keeps no buffer, yet ReleaseLoadedPackage is still called on it
    // below.
    Check(streamed.buffer == nullptr);
  }
  ReleaseLoadedPackage(&streamed);
}
void CheckScan(const ByteSource& file, PackageError expected, const LoadedPackage& loaded) {
  LibraryScan scan;
  // A scan that cannot begin is allowed only when the whole load also failed.
  PackageError error = BeginLibraryScan(file, 48, &scan);
  if (error != PackageError::None) {
    Check(expected != PackageError::None);
    return;
  }
  RunLibraryScan(&scan);
  ScanStatus status = ScanStatusOf(scan);
  // The scan verifies exactly when the load succeeded, and fails otherwise.
  Check(status == (expected == PackageError::None ? ScanStatus::Verified : ScanStatus::Failed));
  if (status == ScanStatus::Verified) {
    Check(std::strcmp(scan.head.texts.informationText, loaded.texts.informationText) == 0);
    LibraryEntry* whole = ParseLibraryList(loaded.list, loaded.listSize);
    int32_t position = 0;
    for (const LibraryEntry* entry = whole; entry; entry = entry->next, ++position) {
      // Entries are matched by position, and each scanned dataOffset must equal that entry's data
      // offset from the start of the loaded buffer.
      const LibraryEntry* scanned = ScannedEntry(scan, position);
      Check(scanned != nullptr && std::strcmp(scanned->name, entry->name) == 0);
      Check(scanned->dataSize == entry->dataSize && scanned->dataOffset == uint32_t(entry->data - loaded.buffer));
    }
    Check(ScannedCount(scan) == position);
    // No previews were made, so an empty renderer is enough to release them.
    ReleaseLibraryList(whole, PreviewRenderer{});
  }
  EndLibraryScan(&scan, PreviewRenderer{});
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryByteSource memory{data, size};
  const ByteSource file = MakeMemoryByteSource(&memory);
  LoadedPackage package{};
  PackageError error = LoadPackageFrom(file, &package);
  // Piece sizes run from 1 to 61, from the input size; for example, size 100 gives 1 + 39 = 40.
  CheckStreamedLoad(file, error, package, uint32_t(1 + size % 61));
  CheckScan(file, error, package);
  if (error != PackageError::None) {
    Check(package.buffer == nullptr && package.texts.title == nullptr);
    return 0;
  }
  // The language code runs from 1 to kLastLanguageCode, also taken from the input size.
  RunStartup(&package, LanguageCode(1 + size % kLastLanguageCode));
  ReleaseLoadedPackage(&package);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return MutateInstallerFile(data, size, maxSize, seed);
}
