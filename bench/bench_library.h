#pragma once
// A large generated library for the start-up benchmarks, built the same way in the native and the
// Win32 benchmark programs: icon files of seven images each (16, 32 and 48 pixels at 8 bits with
// a mask and at 32 bits with alpha, and a 256-pixel image in PNG form), pictures shaped like real
// icons (a shaded disc on a clear background) so that deflate finds what it finds in real icons,
// and information and agreement texts with a section in each user-interface language.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "language/languages.h"
#include "library/image_preview.h"
#include "library/library_model.h"
#include "library/library_scan.h"
#include "package/byte_order.h"
#include "package/deflate_block.h"
#include "package/package_reader.h"
#include "package/package_writer.h"
#include "package/text_filter.h"
#include "../tests/unit/test_executable.h"

constexpr uint32_t kBenchIconFiles = 2000;
constexpr uint32_t kBenchImagesPerFile = 7;

namespace bench {
inline uint32_t Stride(uint32_t bits, uint32_t width) { return 4 * ((bits * width + 31) / 32); }

// How much of pixel (x, y) a disc of the picture covers, 0 to 1, with a soft edge.
inline double Cover(int32_t side, int32_t x, int32_t y) {
  double centre = side / 2.0, radius = side * 0.42;
  double distance = std::sqrt((x + 0.5 - centre) * (x + 0.5 - centre) + (y + 0.5 - centre) * (y + 0.5 - centre));
  double cover = radius - distance + 0.5;
  return cover < 0 ? 0 : cover > 1 ? 1 : cover;
}

inline void AppendHeader(std::vector<uint8_t>* block, int32_t side, uint16_t bits) {
  uint8_t header[40] = {};
  WriteLe32(header, 40);
  WriteLe32(header + 4, uint32_t(side));
  WriteLe32(header + 8, uint32_t(2 * side));
  header[12] = 1;
  header[14] = uint8_t(bits);
  block->insert(block->end(), header, header + 40);
}

// 32 bits: the disc's colour shaded from top to bottom, alpha from its cover; mask rows all clear.
inline std::vector<uint8_t> TrueColourBlock(int32_t side, uint32_t hue) {
  std::vector<uint8_t> block;
  AppendHeader(&block, side, 32);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      double cover = Cover(side, x, y), shade = 0.55 + 0.45 * y / side;
      block.push_back(uint8_t((hue * 37 % 256) * shade));
      block.push_back(uint8_t((hue * 91 % 256) * shade));
      block.push_back(uint8_t((hue * 53 % 256) * shade));
      block.push_back(uint8_t(cover * 255));
    }
  block.resize(block.size() + Stride(1, side) * side, 0);
  return block;
}

// 8 bits: a 256-colour ramp, the disc's rows in a few bands of it; the mask hides the outside.
inline std::vector<uint8_t> IndexedBlock(int32_t side, uint32_t hue) {
  std::vector<uint8_t> block;
  AppendHeader(&block, side, 8);
  // Index 0, black, lies under the mask, as icon editors leave it.
  block.insert(block.end(), 4, 0);
  for (uint32_t i = 1; i < 256; ++i) {
    uint8_t entry[4] = {uint8_t(i * (hue % 7 + 1)), uint8_t(255 - i), uint8_t(i / 2 + hue), 0};
    block.insert(block.end(), entry, entry + 4);
  }
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) block.push_back(Cover(side, x, y) > 0.5 ? uint8_t(16 + 8 * (y * 8 / side)) : 0);
    block.resize(block.size() + Stride(8, side) - side, 0);
  }
  for (int32_t y = 0; y < side; ++y)
    for (uint32_t byte = 0; byte < Stride(1, side); ++byte) {
      uint8_t bits = 0;
      for (int32_t bit = 0; bit < 8; ++bit) {
        int32_t x = int32_t(byte * 8) + bit;
        if (x < side && Cover(side, x, y) <= 0.5) bits |= uint8_t(0x80 >> bit);
      }
      block.push_back(bits);
    }
  return block;
}

// A 256-pixel image stored in PNG form: a signature, then bytes that, like compressed image data,
// do not compress further. The installer does not read it.
inline std::vector<uint8_t> PngFormBlock(uint32_t seed, uint32_t size) {
  std::vector<uint8_t> block = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  uint32_t state = seed * 2654435761u + 1;
  while (block.size() < size) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    block.push_back(uint8_t(state >> 24));
  }
  return block;
}

inline std::vector<uint8_t> IcoFile(const std::vector<std::vector<uint8_t>>& blocks) {
  std::vector<uint8_t> ico(6 + 16 * blocks.size(), 0);
  ico[2] = 1;
  ico[4] = uint8_t(blocks.size());
  uint32_t offset = uint32_t(ico.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    uint8_t* entry = &ico[6 + 16 * i];
    WriteLe32(entry + 8, uint32_t(blocks[i].size()));
    WriteLe32(entry + 12, offset);
    offset += uint32_t(blocks[i].size());
  }
  for (const std::vector<uint8_t>& block : blocks) ico.insert(ico.end(), block.begin(), block.end());
  return ico;
}

inline std::vector<uint8_t> BenchIconFile(uint32_t index) {
  return IcoFile({IndexedBlock(16, index), IndexedBlock(32, index), IndexedBlock(48, index),
                  TrueColourBlock(16, index), TrueColourBlock(32, index), TrueColourBlock(48, index),
                  PngFormBlock(index, 6000 + index % 4000)});
}

inline std::string SectionedText() {
  std::string text = "Thank you for choosing this library.\r\n";
  for (const Language& language : kLanguages) {
    if (!HasUserInterface(language)) continue;
    for (int line = 0; line < 12; ++line)
      text += std::string("#if") + language.word + "\r\nA line of the " + language.word + " section, number " +
              std::to_string(line) + ".\r\n#endif\r\n";
  }
  return text;
}

// The inflated package of the whole library.
inline std::vector<uint8_t> BenchPackage() {
  PackageSource source{};
  source.texts.title = "Benchmark Library";
  source.texts.subtitle = "Two thousand icon files";
  source.texts.author = "Bench";
  source.texts.webSite = "https://example.org";
  source.texts.description = "Generated pictures";
  source.texts.informationText = SectionedText();
  source.texts.agreementText = SectionedText();
  for (uint32_t i = 0; i < kBenchIconFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Icon %04u", i);
    source.entries.push_back(PackageEntrySource{name, int32_t(kBenchImagesPerFile), BenchIconFile(i)});
    source.totalSize += uint32_t(source.entries.back().data.size());
  }
  return BuildPackage(source);
}

// The library as an installer file: a program image of the classic size, then the block
// compressed by zlib at level 9. Empty when zlib fails.
inline std::vector<uint8_t> BenchInstaller(const std::vector<uint8_t>& package) {
  std::vector<uint8_t> block, installer;
  if (!DeflatePackageBlock(package, 9, &block)) return {};
  if (JoinInstaller(MakeTestExecutable(74240), block, &installer) != PackageError::None) return {};
  return installer;
}

// The welcome page's first screen shows this many cells (three whole columns and a part of a
// fourth); their pictures are rendered when the page is first drawn.
constexpr uint32_t kFirstScreenCells = 4;

// What start-up builds, counted, so that nothing of it can be left out.
struct StartupCount {
  uint32_t entries;
  uint32_t images;
  uint32_t previews;
  size_t textBytes;
};

// The installer's start-up over an installer file, up to its first screen: inflate the package's
// head, filter the two texts, read the entries of the first screen (the rest of the library is
// read behind the page), then render the pictures of the first screen's cells with `renderer`, as
// the welcome page does when it is first drawn. The scan is handed back for release outside the
// timed part; `file` must stay open until then.
inline bool RunStartup(const ByteSource& file, const PreviewRenderer& renderer, LibraryScan* scan,
                       StartupCount* count) {
  if (BeginLibraryScan(file, 48, scan) != PackageError::None) return false;
  FilterLanguageText(scan->head.texts.informationText, 2);
  FilterLanguageText(scan->head.texts.agreementText, 2);
  ScanEntries(scan, int32_t(kFirstScreenCells));
  for (int32_t cell = 0; cell < int32_t(kFirstScreenCells); ++cell)
    if (LibraryEntry* entry = ScannedEntry(*scan, cell)) WelcomeImage(entry, renderer);
  *count = StartupCount{};
  count->textBytes = std::string(scan->head.texts.informationText).size();
  for (const LibraryEntry* entry = scan->entries; entry; entry = entry->next) {
    ++count->entries;
    for (const IconImage* image = entry->images; image; image = image->next) {
      ++count->images;
      if (image->bitmap) ++count->previews;
    }
  }
  return ScanStatusOf(*scan) != ScanStatus::Failed;
}

inline void ReleaseStartup(const PreviewRenderer& renderer, LibraryScan* scan) { EndLibraryScan(scan, renderer); }
}  // namespace bench
