/*
 * Builds the inputs for the package reader tests as a chain: SamplePackage gives a source,
 * BuildPackage turns it into the inflated package, Compress deflates it into a block, Installer
 * appends that block to a test executable, and Load reads it back. The two tables pair a damaging
 * edit with the error the reader must give, and the tests apply each edit to a freshly built block
 * or package. The helpers record a failed step with a non-fatal expectation and still return, so a
 * test goes on and fails again at its own checks.
 */
#pragma once
// Sound and damaged installer files for the package reader tests: a small sample package, the
// block compressed by zlib, the installer around it, and tables of damaged blocks and packages
// with the error each must give.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "package/byte_order.h"
#include "package/deflate_block.h"
#include "package/package_error.h"
#include "package/package_reader.h"
#include "package/package_writer.h"
#include "test_executable.h"

namespace package_fixtures {
// Stub size that the second Installer overload uses when no size is given.
constexpr uint32_t kStubSize = 0x3000;

// Every text is non-empty and there is one 40-byte entry, so a round trip can check each field.
// The information text keeps its CRLF line breaks and directive lines as plain bytes.
inline PackageSource SamplePackage() {
  PackageSource source{};
  source.texts.title = "Animals";
  source.texts.subtitle = "Cats and dogs";
  source.texts.author = "A. Painter";
  source.texts.webSite = "https://example.org/animals";
  source.texts.description = "48 icons";
  source.texts.informationText = "#ifenglish\r\nHello\r\n#endif\r\n";
  source.texts.agreementText = "Be nice.";
  source.totalSize = 123456;
  source.entries.push_back({"Cat", 3, std::vector<uint8_t>(40, 7)});
  return source;
}

// Deflates at level 9. If deflating fails, the expectation is recorded and whatever the block then
// holds is still returned.
inline std::vector<uint8_t> Compress(const std::vector<uint8_t>& package) {
  std::vector<uint8_t> block;
  EXPECT_TRUE(DeflatePackageBlock(package, 9, &block));
  return block;
}

// Joins the stub and the block. If this fails, the failure is recorded and the test goes on with
// whatever `installer` holds.
inline std::vector<uint8_t> Installer(const std::vector<uint8_t>& block, const std::vector<uint8_t>& stub) {
  std::vector<uint8_t> installer;
  EXPECT_EQ(JoinInstaller(stub, block, &installer), PackageError::None);
  return installer;
}

// The stub size decides where the block starts; the classic-layout test passes kClassicBlockOffset
// here and finds the block at that offset.
inline std::vector<uint8_t> Installer(const std::vector<uint8_t>& block, uint32_t stubSize = kStubSize) {
  return Installer(block, MakeTestExecutable(stubSize));
}

// Loads the package of an installer file held in memory, as the installer itself does.
inline PackageError Load(const std::vector<uint8_t>& file, LoadedPackage* package) {
  // The byte source points at this local and at `file`, so it is only valid until the load
  // returns.
  MemoryByteSource memory{file.data(), file.size()};
  return LoadPackageFrom(MakeMemoryByteSource(&memory), package);
}

// Bad blocks, made by editing a sound one: B and U are the block's first two words.
struct BlockCase {
  // Streamed to the failure message so the failing row can be told apart.
  const char* name;
  void (*damage)(std::vector<uint8_t>* block);
  PackageError expected;
};

// Edits on a sound block, whose word B at offset 0 counts the bytes after itself (U plus the zlib
// stream). U is at offset 4 and the stream starts at 8. For example, "stream of one byte" keeps 9
// bytes, so B = 9 - 4 = 5. "B past the end" states 4 bytes more than the file holds.
inline const BlockCase kBadBlocks[] = {
    {"B below 4", [](std::vector<uint8_t>* b) { WriteLe32(b->data(), 3); b->resize(7); }, PackageError::BlockTooSmall},
    {"B past the end of the file", [](std::vector<uint8_t>* b) { WriteLe32(b->data(), uint32_t(b->size())); },
     PackageError::BlockTruncated},
    {"B of 2^32 - 1", [](std::vector<uint8_t>* b) { WriteLe32(b->data(), 0xFFFFFFFF); }, PackageError::BlockTruncated},
    {"U of 2^32 - 1", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0xFFFFFFFF); },
     PackageError::SizeImplausible},
    {"U + 10 overflows", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0xFFFFFFF8); },
     PackageError::SizeImplausible},
    // U + 10, the buffer's size, is 2^32: in 32 bits it would allocate nothing. The stream is long
    // enough for the ratio to allow U (padding after the zlib stream is never read).
    {"U + 10 wraps with a stream long enough for U",
     [](std::vector<uint8_t>* b) {
       // 0xFFFFFFF6 + 10 = 0x100000000, which is 0 in 32 bits. Padding the block to header plus U
       // / kMaxDeflateRatio + 1 bytes makes the stream long enough that the ratio rule alone does
       // not refuse it.
       b->resize(kBlockHeaderSize + 0xFFFFFFF6 / kMaxDeflateRatio + 1);
       // B must cover the padding; otherwise the reader would take only the original short stream,
       // which is too short for U.
       WriteLe32(b->data(), uint32_t(b->size() - kBlockFieldSize));
       WriteLe32(b->data() + 4, 0xFFFFFFF6);
     },
     PackageError::SizeImplausible},
    {"U beyond any deflate ratio", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0x10000000); },
     PackageError::SizeImplausible},
    {"stream longer than U", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, ReadLe32(b->data() + 4) - 1); },
     PackageError::InflateFailed},
    {"damaged Adler-32", [](std::vector<uint8_t>* b) { b->back() ^= 0x01; }, PackageError::InflateFailed},
    {"damaged zlib header", [](std::vector<uint8_t>* b) { (*b)[8] = 0x00; }, PackageError::InflateFailed},
    {"header check bits wrong", [](std::vector<uint8_t>* b) { (*b)[9] ^= 0x01; }, PackageError::InflateFailed},
    {"header asks for a preset dictionary", [](std::vector<uint8_t>* b) { (*b)[8] = 0x78, (*b)[9] = 0x20; },
     PackageError::InflateFailed},
    {"header states a 64 KiB window", [](std::vector<uint8_t>* b) { (*b)[8] = 0x88, (*b)[9] = 0x1C; },
     PackageError::InflateFailed},
    {"Adler-32 cut in half", [](std::vector<uint8_t>* b) { b->resize(b->size() - 2); WriteLe32(b->data(), uint32_t(b->size() - 4)); },
     PackageError::InflateFailed},
    {"stream of one byte", [](std::vector<uint8_t>* b) { b->resize(9); WriteLe32(b->data(), 5); }, PackageError::InflateFailed},
    {"stream of its zlib header alone", [](std::vector<uint8_t>* b) { b->resize(10); WriteLe32(b->data(), 6); },
     PackageError::InflateFailed},
    {"stream cut short", [](std::vector<uint8_t>* b) { b->resize(b->size() - 6); WriteLe32(b->data(), uint32_t(b->size() - 4)); },
     PackageError::InflateFailed},
    {"U of zero", [](std::vector<uint8_t>* b) { WriteLe32(b->data() + 4, 0); }, PackageError::InflateFailed},
};

// Bad inflated packages: each edit is applied to a sound package before it is compressed.
struct PackageCase {
  const char* name;
  // Edits the package in place before it is compressed.
  void (*damage)(std::vector<uint8_t>* package);
  PackageError expected;
};

// Offset of the title's length word, just after the package's 8-byte header. The title bytes start
// at kTitleField + 4; "Animals" plus its NUL is 8 bytes, so index 7 is the NUL that the "title
// without NUL" case overwrites.
constexpr uint32_t kTitleField = 8;
// The list offset is the package's first word and counts from byte 8. "Texts cut off" keeps 8 + 4
// + 8 + 6 = 26 bytes, 6 bytes past the title. 8 + 0xFFFFFFFC wraps to 4 in 32 bits. "Without room
// for its count" starts the list 3 bytes before the end, too few for its 4-byte count. A package
// of 7 bytes is shorter than the 8-byte header.
inline const PackageCase kBadPackages[] = {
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
}  // namespace package_fixtures
