#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "package/block_locator.h"
#include "package/package_reader.h"
#include "package/package_writer.h"
#include "test_executable.h"

namespace {
constexpr uint32_t kStubSize = 0x3000;

PackageSource SamplePackage() {
  PackageSource source{};
  source.title = "Animals";
  source.subtitle = "Cats and dogs";
  source.author = "A. Painter";
  source.webSite = "https://example.org/animals";
  source.description = "48 icons";
  source.informationText = "#ifenglish\r\nHello\r\n#endif\r\n";
  source.agreementText = "Be nice.";
  source.totalSize = 123456;
  source.entries.push_back({"Cat", 3, std::vector<uint8_t>(40, 7)});
  return source;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& package) {
  std::vector<uint8_t> block;
  EXPECT_TRUE(CompressPackageBlock(package, 9, &block));
  return block;
}

std::vector<uint8_t> Installer(const std::vector<uint8_t>& block, uint32_t stubSize = kStubSize) {
  std::vector<uint8_t> installer;
  EXPECT_EQ(JoinInstaller(MakeTestExecutable(stubSize), block, &installer), PackageError::None);
  return installer;
}

PackageError Load(const std::vector<uint8_t>& file, LoadedPackage* package) {
  MemoryByteSource memory{file.data(), file.size()};
  return LoadPackageFrom(MakeMemoryByteSource(&memory), package);
}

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
  ASSERT_EQ(Load(Installer(Compress(inflated)), &package), PackageError::None);
  EXPECT_STREQ(package.texts.title, "Animals");
  EXPECT_STREQ(package.texts.subtitle, "Cats and dogs");
  EXPECT_STREQ(package.texts.author, "A. Painter");
  EXPECT_STREQ(package.texts.webSite, "https://example.org/animals");
  EXPECT_STREQ(package.texts.description, "48 icons");
  EXPECT_STREQ(package.texts.informationText, source.informationText.c_str());
  EXPECT_STREQ(package.texts.agreementText, "Be nice.");
  EXPECT_EQ(package.totalSize, 123456u);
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
  ASSERT_EQ(FindPackageBlockOffset(MakeMemoryByteSource(&memory), &offset), PackageError::None);
  EXPECT_EQ(offset, kClassicBlockOffset);
  EXPECT_EQ(LoadAndRelease(classic), PackageError::None);

  // Packing an installer again replaces its block instead of stacking a second one.
  std::vector<uint8_t> repacked;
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
  std::memset(&inflated[8 + 4 + 8], 0xFF, kTitleReservedWords);
  uint32_t listOffset = ReadLe32(inflated.data());
  inflated.insert(inflated.begin() + 8 + listOffset, 5, 0xEE);
  WriteLe32(inflated.data(), listOffset + 5);
  ASSERT_EQ(Load(Installer(Compress(inflated)), &package), PackageError::None);
  EXPECT_STREQ(package.texts.subtitle, "Cats and dogs");
  EXPECT_EQ(ReadLe32(package.list), 1u);
  ReleaseLoadedPackage(&package);

  // A stream that ends before U bytes loads; only the bytes it produced are parsed.
  std::vector<uint8_t> block = Compress(BuildPackage(SamplePackage()));
  WriteLe32(&block[4], ReadLe32(&block[4]) + 100);
  ASSERT_EQ(Load(Installer(block), &package), PackageError::None);
  EXPECT_EQ(package.size, BuildPackage(SamplePackage()).size());
  ReleaseLoadedPackage(&package);
}

namespace {
// Bad blocks, made by editing a sound one: B and U are the block's first two words.
struct BlockCase {
  const char* name;
  void (*damage)(std::vector<uint8_t>* block);
  PackageError expected;
};

const BlockCase kBadBlocks[] = {
    {"B below 4", [](std::vector<uint8_t>* b) { WriteLe32(b->data(), 3); b->resize(7); }, PackageError::BlockTooSmall},
    {"B past the end of the file", [](std::vector<uint8_t>* b) { WriteLe32(b->data(), uint32_t(b->size())); },
     PackageError::BlockTruncated},
    {"B of 2^32 - 1", [](std::vector<uint8_t>* b) { WriteLe32(b->data(), 0xFFFFFFFF); }, PackageError::BlockTruncated},
    {"U of 2^32 - 1", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0xFFFFFFFF); },
     PackageError::SizeImplausible},
    {"U + 10 overflows", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0xFFFFFFF8); },
     PackageError::SizeImplausible},
    {"U beyond any deflate ratio", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0x10000000); },
     PackageError::SizeImplausible},
    {"stream longer than U", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, ReadLe32(b->data() + 4) - 1); },
     PackageError::InflateFailed},
    {"damaged Adler-32", [](std::vector<uint8_t>* b) { b->back() ^= 0x01; }, PackageError::InflateFailed},
    {"damaged zlib header", [](std::vector<uint8_t>* b) { (*b)[8] = 0x00; }, PackageError::InflateFailed},
    {"stream cut short", [](std::vector<uint8_t>* b) { b->resize(b->size() - 6); WriteLe32(b->data(), uint32_t(b->size() - 4)); },
     PackageError::InflateFailed},
    {"U of zero", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0); }, PackageError::InflateFailed},
};
}  // namespace

TEST(PackageReader, RefusesDamagedBlocks) {
  for (const BlockCase& c : kBadBlocks) {
    std::vector<uint8_t> block = Compress(BuildPackage(SamplePackage()));
    c.damage(&block);
    EXPECT_EQ(LoadAndRelease(Installer(block)), c.expected) << c.name;
  }
}

TEST(PackageReader, RefusesFilesWithoutAPackage) {
  std::vector<uint8_t> stubOnly = MakeTestExecutable(kStubSize);
  EXPECT_EQ(LoadAndRelease(stubOnly), PackageError::NoBlock);
  std::vector<uint8_t> shortBlock = stubOnly;
  shortBlock.insert(shortBlock.end(), {8, 0, 0});
  EXPECT_EQ(LoadAndRelease(shortBlock), PackageError::NoBlock);
  EXPECT_EQ(LoadAndRelease({}), PackageError::NotExecutable);
  EXPECT_EQ(LoadAndRelease(std::vector<uint8_t>(5000, 'M')), PackageError::NotExecutable);

  struct HeaderCase {
    const char* name;
    uint32_t offset;
    uint32_t value;
  } headers[] = {
      {"e_lfanew inside the DOS header", 0x3C, 0x10},
      {"e_lfanew far away", 0x3C, 0x7FFFFFFF},
      {"no PE signature", 0x80, 0},
      {"no sections", 0x86, 0},
      {"too many sections", 0x86, 0xFFFF},
      {"section past the end of the file", 0x80 + 24 + 0xE0 + 16, 0x7FFFFFFF},
  };
  for (const HeaderCase& c : headers) {
    std::vector<uint8_t> file = Installer(Compress(BuildPackage(SamplePackage())));
    if (c.offset == 0x86)
      file[c.offset] = uint8_t(c.value), file[c.offset + 1] = uint8_t(c.value >> 8);
    else
      WriteLe32(&file[c.offset], c.value);
    EXPECT_EQ(LoadAndRelease(file), PackageError::NotExecutable) << c.name;
  }
}

namespace {
// Bad inflated packages: each edit is applied to a sound package before it is compressed.
struct PackageCase {
  const char* name;
  void (*damage)(std::vector<uint8_t>* package);
  PackageError expected;
};

const uint32_t kTitleField = 8;
const PackageCase kBadPackages[] = {
    {"shorter than its header", [](std::vector<uint8_t>* p) { p->resize(7); }, PackageError::HeaderTruncated},
    {"title length past the end", [](std::vector<uint8_t>* p) { WriteLe32(&(*p)[kTitleField], 0x7FFFFFF0); },
     PackageError::TextOutOfBounds},
    {"title length of 2^32 - 1", [](std::vector<uint8_t>* p) { WriteLe32(&(*p)[kTitleField], 0xFFFFFFFF); },
     PackageError::TextOutOfBounds},
    {"title length 0", [](std::vector<uint8_t>* p) { WriteLe32(&(*p)[kTitleField], 0); },
     PackageError::TextOutOfBounds},
    {"title without NUL", [](std::vector<uint8_t>* p) { (*p)[kTitleField + 4 + 7] = 'x'; },
     PackageError::TextNotTerminated},
    {"texts cut off after the title", [](std::vector<uint8_t>* p) { p->resize(kTitleField + 4 + 8 + 6); },
     PackageError::TextOutOfBounds},
    {"list offset past the end", [](std::vector<uint8_t>* p) { WriteLe32(p->data(), uint32_t(p->size())); },
     PackageError::ListOutOfBounds},
    {"list offset negative", [](std::vector<uint8_t>* p) { WriteLe32(p->data(), 0xFFFFFFFC); },
     PackageError::ListOutOfBounds},
    {"list without room for its count", [](std::vector<uint8_t>* p) { WriteLe32(p->data(), uint32_t(p->size() - 8 - 3)); },
     PackageError::ListOutOfBounds},
};
}  // namespace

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
  uint8_t* inflated = InflatePackageBlock(block.data() + 4, uint32_t(block.size() - 4), &produced, &error);
  ASSERT_NE(inflated, nullptr);
  EXPECT_EQ(produced, package.size());
  EXPECT_EQ(std::memcmp(inflated, package.data(), package.size()), 0);
  std::free(inflated);
  EXPECT_EQ(InflatePackageBlock(block.data() + 4, 3, &produced, &error), nullptr);
  EXPECT_EQ(error, PackageError::BlockTooSmall);
}
