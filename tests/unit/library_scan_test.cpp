// The library read from the installer file as it inflates, checked against the whole-package
// reader that the tools use: the same entries, texts and welcome pictures, the same refusals, a
// first screen that inflates only the package's start, and a copy that writes the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "icon_block_builder.h"
#include "install/copy_library_files.h"
#include "install/entry_content.h"
#include "install/memory_file_system.h"
#include "library/choose_best_image.h"
#include "library/image_preview.h"
#include "library/library_model.h"
#include "library/library_scan.h"
#include "package/package_inflater.h"
#include "package_fixtures.h"
#include "test_library_entries.h"

namespace {
using namespace package_fixtures;
constexpr int32_t kSide = 48;

struct Installer {
  std::vector<uint8_t> file;
  MemoryByteSource memory;
  ByteSource source;
};

void Hold(Installer* installer, std::vector<uint8_t> file) {
  installer->file = std::move(file);
  installer->memory = MemoryByteSource{installer->file.data(), installer->file.size()};
  installer->source = MakeMemoryByteSource(&installer->memory);
}

std::vector<uint8_t> IconOf(uint8_t seed) {
  return MakeIcoFile({SquareBlock(16, 8, seed), SquareBlock(32, 24, seed), SquareBlock(48, 32, seed)});
}

// A library of `count` icons, every seventh an icns wrapper, every eleventh an ICO file that lists
// no image and every thirteenth, from the first, no data at all (both left out of the library), so
// that kept positions and record positions differ.
PackageSource LibraryOf(int count) {
  PackageSource source = SamplePackage();
  source.entries.clear();
  for (int i = 0; i < count; ++i) {
    std::string name = "Icon " + std::to_string(i);
    std::vector<uint8_t> ico = IconOf(uint8_t(i));
    if (i % 11 == 10) ico = {0, 0, 1, 0, 0, 0};
    if (i % 13 == 0) ico.clear();  // no data at all, the first entry among them
    if (i % 7 == 3) ico = WrapIcns(ico, TestBytes(300 + i, uint8_t(i)));
    source.entries.push_back({name, 1 + i % 5, ico});
  }
  return source;
}

// A renderer whose "bitmap" is a copy of the block it was given.
const PreviewRenderer kBlockCopier{
    nullptr,
    [](void*, const uint8_t* block, uint32_t size) -> PreviewBitmap { return new std::vector<uint8_t>(block, block + size); },
    [](void*, PreviewBitmap bitmap) { delete static_cast<std::vector<uint8_t>*>(bitmap); }};

PackageError Scan(const Installer& installer, LibraryScan* scan) {
  PackageError error = BeginLibraryScan(installer.source, kSide, scan);
  if (error == PackageError::None) RunLibraryScan(scan);
  return error;
}

TEST(LibraryScan, ReadsWhatTheWholePackageReaderReads) {
  for (int count : {0, 1, 16, 17, 300}) {
    SCOPED_TRACE(count);
    Installer installer;
    Hold(&installer, package_fixtures::Installer(Compress(BuildPackage(LibraryOf(count)))));
    LoadedPackage loaded;
    ASSERT_EQ(Load(installer.file, &loaded), PackageError::None);
    LibraryEntry* whole = ParseLibraryList(loaded.list, loaded.listSize);

    LibraryScan scan;
    ASSERT_EQ(Scan(installer, &scan), PackageError::None);
    ASSERT_EQ(ScanStatusOf(scan), ScanStatus::Verified);
    EXPECT_EQ(scan.head.totalSize, loaded.totalSize);
    EXPECT_STREQ(scan.head.texts.informationText, loaded.texts.informationText);
    // The stated count, as far as the list could hold entries that are kept.
    EXPECT_LE(StatedEntryCount(scan), count);

    int32_t position = 0, packed = 0;
    for (LibraryEntry* expected = whole; expected; expected = expected->next, ++position) {
      const LibraryEntry* got = ScannedEntry(scan, position);
      ASSERT_NE(got, nullptr);
      EXPECT_STREQ(got->name, expected->name);
      EXPECT_EQ(got->formatCount, expected->formatCount);
      EXPECT_EQ(got->isIcns, expected->isIcns);
      EXPECT_EQ(got->dataSize, expected->dataSize);
      EXPECT_EQ(got->dataOffset, uint32_t(expected->data - loaded.buffer));
      const IconImage* chosen = ChooseBestImageForSide(expected->images, kSide, kWelcomeDepthIndex);
      ASSERT_NE(got->images, nullptr);
      EXPECT_EQ(got->images->next, nullptr);
      EXPECT_EQ(got->images->width, chosen->width);
      EXPECT_EQ(got->images->bitCount, chosen->bitCount);
      ASSERT_EQ(got->images->blockSize, chosen->blockSize);
      packed += got->images->packedSize != 0;
      // What the renderer is given is the block itself, however the scan keeps it.
      auto* seen = static_cast<std::vector<uint8_t>*>(ImagePreview(got->images, kBlockCopier));
      ASSERT_NE(seen, nullptr);
      EXPECT_TRUE(*seen == std::vector<uint8_t>(chosen->block, chosen->block + chosen->blockSize));
    }
    EXPECT_EQ(ScannedCount(scan), position);
    EXPECT_LE(position, StatedEntryCount(scan));
    EXPECT_EQ(packed, position);  // these pictures pack well, and each is given back unpacked
    EXPECT_EQ(ScannedEntry(scan, position), nullptr);
    EndLibraryScan(&scan, kBlockCopier);
    ReleaseLibraryList(whole, PreviewRenderer{});
    ReleaseLoadedPackage(&loaded);
  }
}

// The first screen costs the same for a small library and a large one.
TEST(LibraryScan, FirstScreenInflatesOnlyThePackagesStart) {
  for (int count : {40, 4000}) {
    SCOPED_TRACE(count);
    Installer installer;
    Hold(&installer, package_fixtures::Installer(Compress(BuildPackage(LibraryOf(count)))));
    LibraryScan scan;
    ASSERT_EQ(BeginLibraryScan(installer.source, kSide, &scan), PackageError::None);
    ScanEntries(&scan, 16);
    EXPECT_EQ(ScanStatusOf(scan), ScanStatus::Reading);
    EXPECT_GE(ScannedCount(scan), 16);
    EXPECT_LT(InflatedPosition(*scan.inflater), 256u * 1024);
    EXPECT_EQ(ScannedEntry(scan, 30), nullptr);
    EndLibraryScan(&scan, PreviewRenderer{});
  }
}

// A damaged block is refused at the head or by the scan's end; never verified.
TEST(LibraryScan, NeverVerifiesADamagedBlock) {
  for (const BlockCase& bad : kBadBlocks) {
    SCOPED_TRACE(bad.name);
    std::vector<uint8_t> block = Compress(BuildPackage(LibraryOf(40)));
    bad.damage(&block);
    Installer installer;
    Hold(&installer, package_fixtures::Installer(block));
    LibraryScan scan;
    if (Scan(installer, &scan) == PackageError::None) {
      EXPECT_EQ(ScanStatusOf(scan), ScanStatus::Failed);
      EndLibraryScan(&scan, PreviewRenderer{});
    }
  }
}

TEST(LibraryScan, RefusesADamagedHeadAsTheWholeReaderDoes) {
  for (const PackageCase& bad : kBadPackages) {
    SCOPED_TRACE(bad.name);
    std::vector<uint8_t> package = BuildPackage(SamplePackage());
    bad.damage(&package);
    Installer installer;
    Hold(&installer, package_fixtures::Installer(Compress(package)));
    LibraryScan scan;
    EXPECT_EQ(BeginLibraryScan(installer.source, kSide, &scan), bad.expected);
  }
}

// Damage near the end of a large package: the first screen shows, the scan then fails.
TEST(LibraryScan, FailsLateDamageAfterTheFirstScreen) {
  std::vector<uint8_t> block = Compress(BuildPackage(LibraryOf(2000)));
  block.back() ^= 0x01;
  Installer installer;
  Hold(&installer, package_fixtures::Installer(block));
  LibraryScan scan;
  ASSERT_EQ(BeginLibraryScan(installer.source, kSide, &scan), PackageError::None);
  ScanEntries(&scan, 16);
  EXPECT_EQ(ScanStatusOf(scan), ScanStatus::Reading);
  RunLibraryScan(&scan);
  EXPECT_EQ(ScanStatusOf(scan), ScanStatus::Failed);
  EndLibraryScan(&scan, PreviewRenderer{});
}

// A list that breaks off keeps what came before it, and the stream is still checked to its end.
TEST(LibraryScan, KeepsTheEntriesBeforeABrokenRecord) {
  PackageSource source = LibraryOf(5);
  std::vector<uint8_t> package = BuildPackage(source);
  WriteLe32(package.data() + package.size() - source.entries.back().data.size() - 4, 0x7FFFFFFF);
  Installer installer;
  Hold(&installer, package_fixtures::Installer(Compress(package)));
  LibraryScan scan;
  ASSERT_EQ(Scan(installer, &scan), PackageError::None);
  EXPECT_EQ(ScanStatusOf(scan), ScanStatus::Verified);
  EXPECT_TRUE(scan.summary.malformed);
  EXPECT_EQ(ScannedCount(scan), 3);  // entries 1 to 3: entry 0 has no data, entry 4 breaks off
  EndLibraryScan(&scan, PreviewRenderer{});
}

TEST(LibraryScan, StopsWhenAsked) {
  Installer installer;
  Hold(&installer, package_fixtures::Installer(Compress(BuildPackage(LibraryOf(100)))));
  LibraryScan scan;
  ASSERT_EQ(BeginLibraryScan(installer.source, kSide, &scan), PackageError::None);
  StopLibraryScan(&scan);
  RunLibraryScan(&scan);
  EXPECT_EQ(ScanStatusOf(scan), ScanStatus::Stopped);
  EndLibraryScan(&scan, PreviewRenderer{});
}

// The inflater gives the package's bytes whatever the sizes it is asked for.
TEST(PackageInflater, GivesThePackageInAnyPieces) {
  std::vector<uint8_t> package = BuildPackage(LibraryOf(200));
  Installer installer;
  Hold(&installer, package_fixtures::Installer(Compress(package)));
  for (uint32_t piece : {1u, 7u, 4096u, kInflateOutputBytes, 1u << 20}) {
    SCOPED_TRACE(piece);
    PackageError error;
    PackageInflater* inflater = NewPackageInflater(installer.source, &error);
    ASSERT_NE(inflater, nullptr);
    std::vector<uint8_t> out;
    const uint8_t* bytes = nullptr;
    while (uint32_t taken = NextInflated(inflater, piece, &bytes)) out.insert(out.end(), bytes, bytes + taken);
    EXPECT_TRUE(inflater->ended);
    EXPECT_EQ(inflater->error, PackageError::None);
    EXPECT_TRUE(out == package);
    FreePackageInflater(inflater);
  }
}

// Installing from the scanned library, inflating the package again, writes what installing from
// the whole package in memory writes, and stops the same way at a write that falls short.
TEST(StreamContent, InstallsTheSameFilesAsTheWholePackage) {
  PackageSource source = LibraryOf(60);
  source.entries.push_back({"Icon 12", 1, IconOf(9)});  // a name taken: "Icon 12 (2).ico"
  struct {
    const char* name;
    const char* shortWrite;  // a target whose write falls short, or none
    int expected;
  } cases[] = {{"sound", nullptr, 1}, {"a write falls short", "C:\\Icons\\Icon 20.ico", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installer installer;
    Hold(&installer, package_fixtures::Installer(Compress(BuildPackage(source))));
    auto withFaults = [&] {
      MemoryFileSystem memory = MakeMemoryFileSystem(true);
      if (c.shortWrite) memory.faults.push_back({c.shortWrite, MemoryFaultKind::WriteFallsShort, 10, 28});
      return memory;
    };

    LoadedPackage loaded;
    ASSERT_EQ(Load(installer.file, &loaded), PackageError::None);
    LibraryEntry* whole = ParseLibraryList(loaded.list, loaded.listSize);
    uint32_t count = 0;
    for (LibraryEntry* entry = whole; entry; entry = entry->next) ++count;
    MemoryFileSystem fromMemory = withFaults();
    InstallFailure memoryFailure;
    EXPECT_EQ(CopyLibraryFiles(MemoryFileSystemInterface(&fromMemory), "C:\\Icons", whole, count, CopyCallbacks{},
                               &memoryFailure),
              c.expected);

    LibraryScan scan;
    ASSERT_EQ(Scan(installer, &scan), PackageError::None);
    ASSERT_EQ(ScanStatusOf(scan), ScanStatus::Verified);
    ASSERT_EQ(uint32_t(ScannedCount(scan)), count);
    StreamContentState stream;
    PackageError error;
    ASSERT_TRUE(BeginStreamContent(installer.source, &stream, &error));
    EntryContent content = StreamEntryContent(&stream);
    MemoryFileSystem fromStream = withFaults();
    InstallFailure streamFailure;
    EXPECT_EQ(CopyLibraryFiles(MemoryFileSystemInterface(&fromStream), "C:\\Icons", scan.entries, count,
                               CopyCallbacks{}, &streamFailure, &content),
              c.expected);
    EndStreamContent(&stream);

    EXPECT_EQ(streamFailure.reason, memoryFailure.reason);
    ASSERT_EQ(fromStream.items.size(), fromMemory.items.size());
    for (const auto& [path, item] : fromMemory.items) {
      const MemoryItem* got = FindMemoryItem(fromStream, path);
      ASSERT_NE(got, nullptr) << path;
      EXPECT_TRUE(got->contents == item.contents) << path;
    }
    EXPECT_EQ(FindMemoryItem(fromStream, "C:\\Icons\\Icon 12 (2).ico") != nullptr, c.expected == 1);
    EndLibraryScan(&scan, PreviewRenderer{});
    ReleaseLibraryList(whole, PreviewRenderer{});
    ReleaseLoadedPackage(&loaded);
  }
}
}  // namespace
