#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "authoring/library_entries.h"
#include "authoring/library_items.h"
#include "imaging/ico_writer.h"
#include "unit/authoring_images.h"
#include "unit/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void WriteText(const fs::path& path, const std::string& text) { WriteTestFile(path, Bytes(text.begin(), text.end())); }

// A drawing that differs with `i`: renders take different times, so the workers finish out of
// order.
std::string Drawing(int i) {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>";
  for (int shape = 0; shape <= i * 3; ++shape)
    svg += "<circle cx='" + std::to_string(8 + shape * 7 % 48) + "' cy='" + std::to_string(10 + shape * 11 % 44) +
           "' r='" + std::to_string(4 + shape % 9) + "' fill='#" + std::string(1, char('3' + shape % 7)) + "4a" +
           std::string(1, char('2' + i % 8)) + "f' opacity='0." + std::to_string(3 + shape % 6) + "'/>";
  return svg + "</svg>";
}

// A drawing slow to render (blurred shapes): read first, it is done last on several threads.
std::string SlowDrawing() {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'><defs><filter id='b'>"
                    "<feGaussianBlur stdDeviation='3'/></filter></defs>";
  for (int shape = 0; shape < 16; ++shape)
    svg += "<circle filter='url(#b)' cx='" + std::to_string(4 + shape * 7 % 56) + "' cy='" +
           std::to_string(4 + shape * 13 % 56) + "' r='" + std::to_string(3 + shape % 11) + "' fill='#a0" +
           std::to_string(10 + shape % 90) + "0' opacity='0.5'/>";
  return svg + "</svg>";
}

Bytes IconFile(const std::vector<uint32_t>& sides, Rgba colour) {
  std::vector<RgbaImage> images;
  for (uint32_t side : sides) images.push_back(Solid(side, colour));
  Bytes ico;
  std::string error;
  EXPECT_TRUE(WriteIconFile(images, &ico, &error)) << error;
  return ico;
}

// Every kind of item pack reads: SVG documents, PNG sets (one missing a previewed size), ICO
// files (one the welcome page cannot draw: a warning), an icns file. Aardvark.svg, the first,
// is slow to render.
void WriteGoodLibrary(const fs::path& folder) {
  fs::create_directories(folder);
  WriteText(folder / "Aardvark.svg", SlowDrawing());
  for (int i = 0; i < 5; ++i) WriteText(folder / ("Drawing " + std::to_string(i) + ".svg"), Drawing(i));
  for (uint32_t side : {16u, 32u, 256u})
    WriteTestFile(folder / ("Monitor-" + std::to_string(side) + ".png"), EncodeRgbaPng(Solid(side, {20, 90, 200, 255})));
  for (int i = 0; i < 4; ++i)
    WriteTestFile(folder / ("Plain " + std::to_string(i) + ".ico"),
              IconFile({48, 32, 16}, {uint8_t(40 * i), 120, 30, 200}));
  WriteTestFile(folder / "Large only.ico", IconFile({256}, {200, 30, 30, 255}));
  WriteTestFile(folder / "Apple.icns", MakeIcns(ClassicElements("il32", "l8mk", Solid(32, {10, 200, 100, 255}))));
}

struct Outcome {
  bool ok;
  PackedLibrary library;
  std::vector<std::string> warnings, errors;
  std::vector<size_t> reportedDone;
  uint64_t reportedBytes = 0;
  bool progressOnCaller = true;
};

Outcome Read(const std::vector<LibraryItem>& items, unsigned jobs) {
  Outcome outcome;
  std::thread::id caller = std::this_thread::get_id();
  outcome.ok = ReadLibraryItems(
      items, 1252, jobs,
      [&](size_t done, size_t total, uint64_t bytes) {
        outcome.progressOnCaller =
            outcome.progressOnCaller && std::this_thread::get_id() == caller && total == items.size();
        outcome.reportedDone.push_back(done);
        outcome.reportedBytes = bytes;
      },
      &outcome.library, &outcome.warnings, &outcome.errors);
  return outcome;
}

// The folder's items; the first made at 256 px alone, so that it warns (no image the welcome page
// draws) after the others, which warn early, when read on several threads.
std::vector<LibraryItem> FolderItems(const fs::path& folder) {
  std::vector<LibraryItem> items;
  std::vector<std::string> warnings;
  std::string error;
  EXPECT_TRUE(CollectFolderItems(folder.string(), &items, &warnings, &error)) << error;
  if (!items.empty()) items[0].sides = {256};
  return items;
}
}  // namespace

// Items read on several threads give what reading them in turn gives, in the same order: the
// entries and their bytes, the reports, every warning and every refusal. Progress reaches the
// caller only, and ends at every item with the bytes of every entry.
TEST(ReadLibraryItems, AnyNumberOfThreadsGivesWhatOneGives) {
  TempFolder temp;
  ASSERT_FALSE(temp.path.empty());
  fs::path good = temp.path / "good", mixed = temp.path / "mixed";
  WriteGoodLibrary(good);
  WriteGoodLibrary(mixed);
  WriteText(mixed / "Broken drawing.svg", "<svg this is not");
  WriteText(mixed / "Broken.ico", "not an icon");
  WriteTestFile(mixed / "plain 1.ico", IconFile({16}, {1, 2, 3, 255}));  // Windows takes it for "Plain 1.ico"
  RgbaImage wide = MakeImage(16, 12, [](uint32_t, uint32_t) { return Rgba{1, 2, 3, 255}; });
  WriteTestFile(mixed / "Wide-16.png", EncodeRgbaPng(wide));
  WriteTestFile(mixed / "Wide-32.png", EncodeRgbaPng(Solid(32, {1, 2, 3, 255})));

  std::vector<LibraryItem> goodItems = FolderItems(good), mixedItems = FolderItems(mixed);
  ASSERT_EQ(goodItems.size(), 13u);
  ASSERT_EQ(goodItems[0].name, "Aardvark");
  Outcome serial = Read(goodItems, 1);
  ASSERT_TRUE(serial.ok) << (serial.errors.empty() ? "" : serial.errors[0]);
  ASSERT_EQ(serial.library.entries.size(), goodItems.size());
  ASSERT_EQ(serial.warnings.size(), 2u);  // Aardvark, then the ICO of one 256 px PNG-form image
  uint64_t entryBytes = 0;
  for (const PackageEntrySource& entry : serial.library.entries) entryBytes += entry.data.size();
  Outcome serialMixed = Read(mixedItems, 1);
  ASSERT_FALSE(serialMixed.ok);
  ASSERT_EQ(serialMixed.errors.size(), 4u);
  EXPECT_TRUE(serialMixed.library.entries.empty());

  for (unsigned jobs : {2u, 3u, 8u}) {
    Outcome parallel = Read(goodItems, jobs);
    ASSERT_TRUE(parallel.ok) << jobs;
    ASSERT_EQ(parallel.library.entries.size(), serial.library.entries.size());
    for (size_t i = 0; i < serial.library.entries.size(); ++i) {
      const PackageEntrySource &a = serial.library.entries[i], &b = parallel.library.entries[i];
      EXPECT_EQ(a.name, b.name) << jobs << ": " << i;
      EXPECT_EQ(a.data, b.data) << jobs << ": " << a.name;
      EXPECT_EQ(a.formatCount, b.formatCount) << jobs << ": " << a.name;
      EXPECT_EQ(serial.library.reports[i].note, parallel.library.reports[i].note) << jobs;
      EXPECT_EQ(serial.library.reports[i].installedBytes, parallel.library.reports[i].installedBytes) << jobs;
    }
    EXPECT_EQ(parallel.library.installedBytes, serial.library.installedBytes) << jobs;
    EXPECT_EQ(parallel.warnings, serial.warnings) << jobs;
    EXPECT_TRUE(parallel.progressOnCaller) << jobs;
    ASSERT_FALSE(parallel.reportedDone.empty()) << jobs;
    EXPECT_EQ(parallel.reportedDone.back(), goodItems.size()) << jobs;
    EXPECT_EQ(parallel.reportedBytes, entryBytes) << jobs;

    Outcome mixedParallel = Read(mixedItems, jobs);
    EXPECT_FALSE(mixedParallel.ok) << jobs;
    EXPECT_EQ(mixedParallel.errors, serialMixed.errors) << jobs;
    EXPECT_EQ(mixedParallel.warnings, serialMixed.warnings) << jobs;
    EXPECT_TRUE(mixedParallel.library.entries.empty()) << jobs;
  }
  EXPECT_EQ(serial.reportedBytes, entryBytes);
}
