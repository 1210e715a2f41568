#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "inspect/package_stream.h"
#include "unit/package_fixtures.h"

using namespace package_fixtures;

namespace {
// What a load gave: the error and, on success, every byte of the buffer (with its slack) and the
// texts, so that two loads can be compared whole.
struct Outcome {
  PackageError error;
  std::vector<uint8_t> buffer;
  uint32_t totalSize;
  std::vector<std::string> texts;
  size_t listOffset, listSize;
};

bool operator==(const Outcome& a, const Outcome& b) {
  return a.error == b.error && a.buffer == b.buffer && a.totalSize == b.totalSize && a.texts == b.texts &&
         a.listOffset == b.listOffset && a.listSize == b.listSize;
}

template <typename LoadInto>
Outcome LoadWith(LoadInto load) {
  LoadedPackage package{};
  Outcome outcome{load(&package), {}, 0, {}, 0, 0};
  if (outcome.error == PackageError::None) {
    outcome.buffer.assign(package.buffer, package.buffer + package.size + kInflateSlack);
    outcome.totalSize = package.totalSize;
    const PackageTexts& t = package.texts;
    for (const char* text :
         {t.title, t.subtitle, t.author, t.webSite, t.description, t.informationText, t.agreementText})
      outcome.texts.push_back(text);
    outcome.listOffset = size_t(package.list - package.buffer);
    outcome.listSize = package.listSize;
  } else {
    EXPECT_EQ(package.buffer, nullptr);
  }
  ReleaseLoadedPackage(&package);
  return outcome;
}

Outcome Installers(const std::vector<uint8_t>& file) {
  return LoadWith([&file](LoadedPackage* package) { return Load(file, package); });
}

Outcome Streamed(const std::vector<uint8_t>& file, uint32_t pieceBytes = kDefaultReadPiece) {
  MemoryByteSource memory{file.data(), file.size()};
  return LoadWith([&memory, pieceBytes](LoadedPackage* package) {
    return LoadPackageStreamed(MakeMemoryByteSource(&memory), package, pieceBytes);
  });
}

std::vector<uint8_t> LargePackage() {
  PackageSource source = SamplePackage();
  std::mt19937 random(5);
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> data(12000 + i * 7);
    for (size_t j = 0; j < data.size(); ++j) data[j] = j % 4 ? uint8_t(j / 64 + i) : uint8_t(random());
    source.entries.push_back({"Entry " + std::to_string(i), 1, data});
  }
  return BuildPackage(source);
}

// An installer whose package (several MiB, deflating about as icons do) spans many read pieces
// and huge pages. Made once.
const std::vector<uint8_t>& LargeInstaller() {
  static const std::vector<uint8_t> installer = Installer(Compress(LargePackage()));
  return installer;
}
}  // namespace

// Whatever the piece size, the streamed load gives back exactly what the installer's own load
// does: the same bytes (the slack zeroed), texts, list and sizes.
TEST(LoadPackageStreamed, GivesWhatTheInstallersLoadGives) {
  std::vector<uint8_t> shortStream = Compress(BuildPackage(SamplePackage()));
  WriteLe32(&shortStream[4], ReadLe32(&shortStream[4]) + 100);  // the stream ends before U
  const struct {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"sample", Installer(Compress(BuildPackage(SamplePackage())))},
      {"empty texts, no entries", Installer(Compress(BuildPackage(PackageSource{})))},
      {"stream shorter than U", Installer(shortStream)},
      {"large package", LargeInstaller()},
  };
  for (const auto& c : cases) {
    Outcome expected = Installers(c.file);
    ASSERT_EQ(expected.error, PackageError::None) << c.what;
    for (uint32_t piece : {1u, 7u, 4096u, kDefaultReadPiece}) {
      if (piece < 4096 && c.file.size() > 100000) continue;  // byte by byte through megabytes takes long
      EXPECT_TRUE(Streamed(c.file, piece) == expected) << c.what << ", pieces of " << piece;
    }
  }
}

TEST(LoadPackageStreamed, RefusesWhatTheInstallerRefuses) {
  for (const BlockCase& c : kBadBlocks) {
    std::vector<uint8_t> block = Compress(BuildPackage(SamplePackage()));
    c.damage(&block);
    for (uint32_t piece : {3u, kDefaultReadPiece})
      EXPECT_EQ(Streamed(Installer(block), piece).error, c.expected) << c.name;
  }
  for (const PackageCase& c : kBadPackages) {
    std::vector<uint8_t> package = BuildPackage(SamplePackage());
    c.damage(&package);
    EXPECT_EQ(Streamed(Installer(Compress(package))).error, c.expected) << c.name;
  }
  EXPECT_EQ(Streamed(MakeTestExecutable(kStubSize)).error, PackageError::NoBlock);
  EXPECT_EQ(Streamed({}).error, PackageError::NotExecutable);
}

// A file that stops giving bytes partway through the block (a read error) is a truncated block.
TEST(LoadPackageStreamed, AReadThatFallsShortIsATruncatedBlock) {
  const std::vector<uint8_t>& file = LargeInstaller();
  struct Failing {
    MemoryByteSource memory;
    uint64_t readable;  // bytes the file gives before it fails
  } failing{{file.data(), file.size()}, file.size() - 5000};
  ByteSource source{&failing,
                    [](void* context, uint64_t offset, void* destination, uint32_t length) -> uint32_t {
                      auto* f = static_cast<Failing*>(context);
                      if (offset >= f->readable) return 0;
                      uint32_t part = uint32_t(std::min<uint64_t>(length, f->readable - offset));
                      std::memcpy(destination, f->memory.data + offset, part);
                      return part;
                    },
                    file.size()};
  LoadedPackage package{};
  EXPECT_EQ(LoadPackageStreamed(source, &package, 4096), PackageError::BlockTruncated);
  EXPECT_EQ(package.buffer, nullptr);
}
