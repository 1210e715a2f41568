/*
 * Loads installers built by the fixtures and checks the parsed texts, sizes and list, where the
 * block is placed, and that damaged blocks, packages and executable headers each give their stated
 * error. InflatePackageBlock is also tested on its own. Each loaded package is released after its
 * checks, and the helper releases it even when the load fails.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "package/block_locator.h"
#include "package/package_reader.h"
#include "unit/package_fixtures.h"

using namespace package_fixtures;

namespace {
// Releasing after a failed load relies on `package{}` starting zeroed, so that there is nothing
// left to free.
PackageError LoadAndRelease(const std::vector<uint8_t>& file) {
  LoadedPackage package{};
  PackageError error = Load(file, &package);
  ReleaseLoadedPackage(&package);
  return error;
}
}  // namespace

TEST(PackageReader, RoundTripGivesBackEveryField) {
  PackageSource source = SamplePackage();
  std::vector<uint8_t> inflated = BuildPackage(source);
  LoadedPackage package{};
  // ASSERT stops the test here, because the text checks below would read null pointers after a
  // failed load.
  ASSERT_EQ(Load(Installer(Compress(inflated)), &package), PackageError::None);
  EXPECT_STREQ(package.texts.title, "Animals");
  EXPECT_STREQ(package.texts.subtitle, "Cats and dogs");
  EXPECT_STREQ(package.texts.author, "A. Painter");
  EXPECT_STREQ(package.texts.webSite, "https://example.org/animals");
  EXPECT_STREQ(package.texts.description, "48 icons");
  EXPECT_STREQ(package.texts.informationText, source.texts.informationText.c_str());
  EXPECT_STREQ(package.texts.agreementText, "Be nice.");
  EXPECT_EQ(package.totalSize, 123456u);
  // The loaded size is the inflated package's length, not a rounded or padded size.
  ASSERT_EQ(package.size, inflated.size());
  // The list follows the agreement text directly: count, then the one record.
  EXPECT_EQ(package.listSize, 4u + 4 + 4 + 4 + 4 + 40);
  EXPECT_EQ(ReadLe32(package.list), 1u);
  ReleaseLoadedPackage(&package);
}

TEST(PackageReader, BlockSitsAtTheEndOfTheProgramImage) {
  // The classic 74,240-byte program: its image ends where the classic layout puts the block.
  std::vector<uint8_t> classic = Installer(Compress(BuildPackage(SamplePackage())), kClassicBlockOffset);
  MemoryByteSource memory{classic.data(), classic.size()};
  uint64_t offset = 0;
  // Only locates the block and parses nothing, so the offset is checked apart from the load.
  ASSERT_EQ(FindPackageBlockOffset(MakeMemoryByteSource(&memory), &offset), PackageError::None);
  EXPECT_EQ(offset, kClassicBlockOffset);
  EXPECT_EQ(LoadAndRelease(classic), PackageError::None);

  // Packing an installer again replaces its block instead of stacking a second one.
  std::vector<uint8_t> repacked;
  // Uses the finished installer as the stub. The same package compresses to the same block, so an
  // equal size shows that the old block was dropped rather than kept.
  ASSERT_EQ(JoinInstaller(classic, Compress(BuildPackage(SamplePackage())), &repacked), PackageError::None);
  EXPECT_EQ(repacked.size(), classic.size());
}

TEST(PackageReader, SoundVariantsLoad) {
  PackageSource empty{};  // every text a single NUL, no entries
  LoadedPackage package{};
  ASSERT_EQ(Load(Installer(Compress(BuildPackage(empty))), &package), PackageError::None);
  EXPECT_STREQ(package.texts.title, "");
  EXPECT_STREQ(package.texts.informationText, "");
  ReleaseLoadedPackage(&package);

  // The three words after the title and filler before the list are never interpreted.
  std::vector<uint8_t> inflated = BuildPackage(SamplePackage());
  // 8 + 4 + 8 = 20 is the first byte after the header, the title's length word and "Animals" with
  // its NUL.
  std::memset(&inflated[8 + 4 + 8], 0xFF, kTitleReservedWords);
  uint32_t listOffset = ReadLe32(inflated.data());
  // Inserts 5 filler bytes where the list began (8 + listOffset), then moves the offset past them
  // so the list is still found.
  inflated.insert(inflated.begin() + 8 + listOffset, 5, 0xEE);
  WriteLe32(inflated.data(), listOffset + 5);
  ASSERT_EQ(Load(Installer(Compress(inflated)), &package), PackageError::None);
  EXPECT_STREQ(package.texts.subtitle, "Cats and dogs");
  EXPECT_EQ(ReadLe32(package.list), 1u);
  ReleaseLoadedPackage(&package);

  // A stream that ends before U bytes loads; only the bytes it produced are parsed.
  std::vector<uint8_t> block = Compress(BuildPackage(SamplePackage()));
  // Raising U by 100 makes the buffer larger than what the stream yields.
  WriteLe32(&block[4], ReadLe32(&block[4]) + 100);
  ASSERT_EQ(Load(Installer(block), &package), PackageError::None);
  EXPECT_EQ(package.size, BuildPackage(SamplePackage()).size());
  ReleaseLoadedPackage(&package);
}

TEST(PackageReader, RefusesDamagedBlocks) {
  for (const BlockCase& c : kBadBlocks) {
    // A fresh block for each row, so no edit carries over to the next.
    std::vector<uint8_t> block = Compress(BuildPackage(SamplePackage()));
    c.damage(&block);
    EXPECT_EQ(LoadAndRelease(Installer(block)), c.expected) << c.name;
  }
}

TEST(PackageReader, RefusesFilesWithoutAPackage) {
  std::vector<uint8_t> stubOnly = MakeTestExecutable(kStubSize);
  EXPECT_EQ(LoadAndRelease(stubOnly), PackageError::NoBlock);
  std::vector<uint8_t> shortBlock = stubOnly;
  // Three bytes are fewer than a 4-byte block word.
  shortBlock.insert(shortBlock.end(), {8, 0, 0});
  EXPECT_EQ(LoadAndRelease(shortBlock), PackageError::NoBlock);
  EXPECT_EQ(LoadAndRelease({}), PackageError::NotExecutable);
  EXPECT_EQ(LoadAndRelease(std::vector<uint8_t>(5000, 'M')), PackageError::NotExecutable);

  // The section count is a 16-bit field, so the loop below writes it as two bytes.
  constexpr uint32_t kSectionCount = kTestPeOffset + kCoffSectionCountOffset;
  // The first section header follows the PE signature, the COFF header and the test image's
  // optional header.
  constexpr uint32_t kFirstSection = kTestPeOffset + kPeSignatureAndCoffSize + kTestOptionalHeaderSize;
  struct HeaderCase {
    const char* name;
    uint32_t offset;
    uint32_t value;
  } headers[] = {
      {"e_lfanew inside the DOS header", kLfanewOffset, 0x10},
      {"e_lfanew far away", kLfanewOffset, 0x7FFFFFFF},
      {"no PE signature", kTestPeOffset, 0},
      {"no sections", kSectionCount, 0},
      {"too many sections", kSectionCount, 0xFFFF},
      {"section past the end of the file", kFirstSection + kSectionRawSizeOffset, 0x7FFFFFFF},
  };
  for (const HeaderCase& c : headers) {
    std::vector<uint8_t> file = Installer(Compress(BuildPackage(SamplePackage())));
    if (c.offset == kSectionCount)
      file[c.offset] = uint8_t(c.value), file[c.offset + 1] = uint8_t(c.value >> 8);
    else
      WriteLe32(&file[c.offset], c.value);
    EXPECT_EQ(LoadAndRelease(file), PackageError::NotExecutable) << c.name;
  }
}

TEST(PackageReader, RefusesDamagedPackages) {
  for (const PackageCase& c : kBadPackages) {
    std::vector<uint8_t> package = BuildPackage(SamplePackage());
    c.damage(&package);
    EXPECT_EQ(LoadAndRelease(Installer(Compress(package))), c.expected) << c.name;
  }
}

TEST(PackageReader, InflateTakesOnlyTheStatedBlock) {
  std::vector<uint8_t> package = BuildPackage(SamplePackage());
  std::vector<uint8_t> block = Compress(package);
  uint32_t produced = 0;
  PackageError error;
  // Takes the bytes after B, which are the U word and the stream.
  uint8_t* inflated = InflatePackageBlock(block.data() + 4, uint32_t(block.size() - 4), &produced, &error);
  ASSERT_NE(inflated, nullptr);
  EXPECT_EQ(produced, package.size());
  EXPECT_EQ(std::memcmp(inflated, package.data(), package.size()), 0);
  // The buffer is released with std::free, so the caller owns memory from the C allocator.
  std::free(inflated);
  // Three bytes cannot hold U.
  EXPECT_EQ(InflatePackageBlock(block.data() + 4, 3, &produced, &error), nullptr);
  EXPECT_EQ(error, PackageError::BlockTooSmall);
}
