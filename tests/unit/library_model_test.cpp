/*
 * Tests the library model built over a library list. ParseLibraryList links one LibraryEntry per
 * record that has image records, each with a linked chain of IconImage read from its ICO, or from
 * the preview ICO inside an icns wrapper. Names are copied, but the data and the image blocks
 * point into the list's bytes. Nothing is drawn while parsing: ImagePreview and WelcomeImage
 * render through a PreviewRenderer (a context plus render and release callbacks) only when asked,
 * and keep the result. ReleaseLibraryList frees the chain and releases every bitmap through the
 * renderer it is given, and the RenderLog renderer checks that each render is released exactly
 * once. ReadPosition and ReadIconImage are tested first, as the bounds-checked reading underneath.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "library/image_preview.h"
#include "library/library_model.h"
#include "library/memory_preview.h"
#include "library/read_icon_image.h"
#include "unit/icon_block_builder.h"

namespace {
// Remembers every block it was given and which of its bitmaps are still alive.
struct RenderLog {
  std::vector<std::vector<uint8_t>> blocks;
  std::map<PreviewBitmap, int> alive;  // bitmap -> release count owed
  // Counts every release call, so WithLibrary can compare it with the number of renders.
  int released = 0;
  // Counts releases of a bitmap not marked alive with 1: one released twice, or never handed out.
  int doubleReleases = 0;
};

// Copies the block it is given, so a test can compare the bytes rendered. It returns a fresh heap
// int, holding the block's 1-based index, as the bitmap handle.
PreviewBitmap LogRender(void* context, const uint8_t* block, uint32_t blockSize) {
  auto* log = static_cast<RenderLog*>(context);
  log->blocks.emplace_back(block, block + blockSize);
  // A new allocation per render makes every handle a distinct non-null pointer while it lives;
  // LogRelease deletes it.
  auto* bitmap = new int(int(log->blocks.size()));
  log->alive[bitmap] = 1;
  return bitmap;
}

void LogRelease(void* context, PreviewBitmap bitmap) {
  auto* log = static_cast<RenderLog*>(context);
  // operator[] inserts 0 for an unknown handle, so releasing one never rendered also counts as a
  // double release.
  if (log->alive[bitmap] != 1) ++log->doubleReleases;
  log->alive[bitmap] = 0;
  ++log->released;
  delete static_cast<int*>(bitmap);
}

// Bundles the log as context with the two callbacks, so every render and release through this
// renderer lands in the same log.
PreviewRenderer LogRenderer(RenderLog* log) { return PreviewRenderer{log, LogRender, LogRelease}; }

void Append32(std::vector<uint8_t>* out, uint32_t value) {
  uint8_t bytes[4];
  WriteLe32(bytes, value);
  out->insert(out->end(), bytes, bytes + 4);
}

struct ListEntry {
  std::string name;  // stored without a NUL
  int32_t formatCount;
  std::vector<uint8_t> data;
};

// The count is passed separately, so a test can state more, fewer or negative records than it
// writes. Names are written without a NUL unless the string holds one.
std::vector<uint8_t> MakeList(const std::vector<ListEntry>& entries, int32_t count) {
  std::vector<uint8_t> list;
  Append32(&list, uint32_t(count));
  for (const ListEntry& entry : entries) {
    Append32(&list, uint32_t(entry.name.size()));
    list.insert(list.end(), entry.name.begin(), entry.name.end());
    Append32(&list, uint32_t(entry.formatCount));
    Append32(&list, uint32_t(entry.data.size()));
    list.insert(list.end(), entry.data.begin(), entry.data.end());
  }
  return list;
}
// The usual case: the count matches the records given.
std::vector<uint8_t> MakeList(const std::vector<ListEntry>& entries) {
  return MakeList(entries, int32_t(entries.size()));
}

// Builds a wrapper: the "icns" tag, the preview length, the preview ICO, then appleBytes bytes of
// 0xAB standing after the preview.
std::vector<uint8_t> IcnsWrapper(const std::vector<uint8_t>& preview, size_t appleBytes) {
  std::vector<uint8_t> data = {'i', 'c', 'n', 's'};
  Append32(&data, uint32_t(preview.size()));
  data.insert(data.end(), preview.begin(), preview.end());
  data.resize(data.size() + appleBytes, 0xAB);
  return data;
}

struct ImageShape {
  int32_t width, height, bitCount, readable;
};

ImageShape ShapeOf(const IconImage& image) {
  return {image.width, image.height, image.bitCount, image.readable};
}

// Walks the image chain through next, giving each image's shape in parse order.
std::vector<ImageShape> Shapes(const LibraryEntry* entry) {
  std::vector<ImageShape> shapes;
  for (const IconImage* image = entry->images; image; image = image->next)
    shapes.push_back({image->width, image->height, image->bitCount, image->readable});
  return shapes;
}

// Walks the entry chain through next, so a dropped entry shows up as a missing name.
std::vector<std::string> Names(const LibraryEntry* library) {
  std::vector<std::string> names;
  for (; library; library = library->next) names.push_back(library->name);
  return names;
}

// Needed for EXPECT_EQ on vectors of shapes; all four fields must match.
bool operator==(const ImageShape& a, const ImageShape& b) {
  return a.width == b.width && a.height == b.height && a.bitCount == b.bitCount && a.readable == b.readable;
}
// Prints a shape as width x height @ bits in failure messages, adding "unreadable" where it
// applies.
std::ostream& operator<<(std::ostream& out, const ImageShape& s) {
  return out << s.width << "x" << s.height << "@" << s.bitCount << (s.readable ? "" : " unreadable");
}

// Parses, hands the library to `check` (which may render previews through the log), then
// releases it and checks every preview rendered went once.
template <typename Check>
void WithLibrary(const std::vector<uint8_t>& list, Check check, LibraryParseSummary* summary = nullptr) {
  RenderLog log;
  // A null summary is allowed; the tests that inspect malformed or droppedEntries pass their own.
  LibraryEntry* library = ParseLibraryList(list.data(), uint32_t(list.size()), summary);
  check(library, log);
  ReleaseLibraryList(library, LogRenderer(&log));
  // Runs after ReleaseLibraryList, so any preview the check rendered and the release left alive
  // makes the counts differ.
  EXPECT_EQ(log.released, int(log.blocks.size())) << "every preview is deleted";
  EXPECT_EQ(log.doubleReleases, 0);
}
}  // namespace

TEST(ReadPosition, ReadsAndMovesOnlyWithinTheBuffer) {
  const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  ReadPosition position = StartReadPosition(bytes, 6);
  uint8_t out[6] = {};
  ASSERT_TRUE(CursorRead(&position, out, 4));
  EXPECT_EQ(position.offset, 4u);
  EXPECT_EQ(out[3], 4);
  // Only 2 bytes remain after offset 4, so a 3-byte read is refused whole rather than cut short.
  EXPECT_FALSE(CursorRead(&position, out, 3));
  EXPECT_EQ(position.offset, 4u) << "a refused read leaves the position";
  EXPECT_TRUE(CursorRead(&position, out, 2));
  // A zero-length read at the very end succeeds.
  EXPECT_TRUE(CursorRead(&position, out, 0));
  // The buffer's size is itself a valid offset, but one past it is refused and the offset stays at
  // 6.
  EXPECT_TRUE(CursorSet(&position, 6));
  EXPECT_FALSE(CursorSet(&position, 7));
  EXPECT_EQ(position.offset, 6u);
  EXPECT_TRUE(CursorSet(&position, 1));
  // 1 + 0xFFFFFFFF wraps to 0 in 32 bits; the read is still refused.
  EXPECT_FALSE(CursorRead(&position, out, 0xFFFFFFFFu)) << "a length that would wrap the offset";
}

TEST(ReadIconImage, ReadsTheBlockAndStopsJustPastIt) {
  // Seven filler bytes before the block and five after it check that reading starts at the offset
  // and stops exactly at the block's end.
  std::vector<uint8_t> file(7, 0xCC);
  std::vector<uint8_t> block = SquareBlock(16, 4);
  file.insert(file.end(), block.begin(), block.end());
  file.resize(file.size() + 5, 0xCC);
  ReadPosition position = StartReadPosition(file.data(), uint32_t(file.size()));
  position.offset = 7;
  IconImage image{};
  ASSERT_TRUE(ReadIconImage(&position, &image));
  // 296 is the size of a 16 x 16 4-bit DIB: a 40-byte header, a 64-byte palette, 128 bytes of
  // colour rows and 64 of mask rows.
  EXPECT_EQ(position.offset, 7u + 296u);
  EXPECT_EQ(ShapeOf(image), (ImageShape{16, 16, 4, 1}));
  EXPECT_EQ(image.block, file.data() + 7) << "the block where it lies";
  EXPECT_EQ(image.blockSize, block.size());
  EXPECT_EQ(image.bitmap, nullptr) << "nothing is rendered while reading";
  EXPECT_EQ(image.rendered, 0);
  // A null image record is refused.
  EXPECT_FALSE(ReadIconImage(&position, nullptr));
}

TEST(ReadIconImage, RefusesWhatItCannotDrawAndLeavesTheRecord) {
  std::vector<uint8_t> negativeHeight = SquareBlock(16, 32);
  // Overwrites the height field at offset 8 of the block header with -32.
  WriteLe32(&negativeHeight[8], uint32_t(-32));
  std::vector<uint8_t> huge = SquareBlock(1, 32);
  // Sets the width at offset 4 and the height at offset 8 to values whose pixel data could not fit
  // in 32 bits.
  WriteLe32(&huge[4], 1u << 30);
  WriteLe32(&huge[8], 0x7FFFFFFE);
  std::vector<uint8_t> sixteen = SquareBlock(16, 16);
  std::vector<uint8_t> cut = SquareBlock(32, 8);
  cut.pop_back();
  struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"PNG form", PngForm(48)},
      {"16 bits", sixteen},
      {"negative height", negativeHeight},
      {"2^30 x 2^30", huge},
      {"block one byte past the file", cut},
      {"header past the file", std::vector<uint8_t>(39, 40)},
  };
  for (const auto& c : cases) {
    IconImage image{};
    // A width of 5 set beforehand must survive, showing that a refused read writes nothing into
    // the record.
    image.width = 5;
    ReadPosition position = StartReadPosition(c.bytes.data(), uint32_t(c.bytes.size()));
    EXPECT_FALSE(ReadIconImage(&position, &image)) << c.what;
    EXPECT_EQ(ShapeOf(image), (ImageShape{5, 0, 0, 0})) << c.what;
    EXPECT_EQ(image.block, nullptr) << c.what;
    EXPECT_EQ(position.offset, 0u) << c.what;
  }
}

TEST(ParseLibraryList, ListsEveryDirectoryRecordInOrder) {
  // Six drawable blocks and one PNG form. The PNG form stays in the chain as an all-zero,
  // unreadable shape rather than being dropped.
  std::vector<uint8_t> ico = MakeIcoFile({SquareBlock(16, 8), SquareBlock(32, 8), SquareBlock(48, 8),
                                          SquareBlock(16, 32), SquareBlock(32, 32), SquareBlock(48, 32), PngForm(0)});
  WithLibrary(MakeList({{"Seven", 9, ico}}), [&](LibraryEntry* library, RenderLog& log) {
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(library->name, "Seven");
    EXPECT_EQ(library->formatCount, 9) << "the stated count, not the number of images";
    EXPECT_EQ(library->isIcns, 0);
    ASSERT_EQ(library->dataSize, ico.size());
    EXPECT_EQ(std::memcmp(library->data, ico.data(), ico.size()), 0);
    std::vector<ImageShape> expected = {{16, 16, 8, 1},  {32, 32, 8, 1},  {48, 48, 8, 1}, {16, 16, 32, 1},
                                        {32, 32, 32, 1}, {48, 48, 32, 1}, {0, 0, 0, 0}};
    EXPECT_EQ(Shapes(library), expected);
    EXPECT_TRUE(log.blocks.empty()) << "the parse renders nothing";
    // Asked for, each readable image's preview is made from its own block in the entry's data.
    int withBitmaps = 0;
    for (IconImage* image = library->images; image; image = image->next)
      withBitmaps += ImagePreview(image, LogRenderer(&log)) != nullptr;
    EXPECT_EQ(withBitmaps, 6);
    ASSERT_EQ(log.blocks.size(), 6u);
    // Renders happen in chain order, so the sixth block logged is the 48 x 48, 32-bit one.
    EXPECT_EQ(log.blocks[5], SquareBlock(48, 32));
    EXPECT_EQ(library->next, nullptr);
  });
}

TEST(ParseLibraryList, KeepsOrderAndDropsEntriesWithoutImageRecords) {
  std::vector<uint8_t> ico = MakeIcoFile({SquareBlock(16, 4)});
  std::vector<uint8_t> noImages = MakeIcoFile({});
  std::vector<uint8_t> pngOnly = MakeIcoFile({PngForm(0), PngForm(0)});
  std::vector<uint8_t> shortDirectory = MakeIcoFile({SquareBlock(16, 4), SquareBlock(16, 4)});
  // 6 + 16 + 15 leaves the 6-byte header, the first 16-byte record and 15 bytes of the second.
  shortDirectory.resize(6 + 16 + 15);  // the second record is cut
  std::vector<uint8_t> capitals = ico, reversed = ico;
  std::memcpy(capitals.data(), "ICNS", 4);  // idReserved and idType are never looked at
  std::memcpy(reversed.data(), "snci", 4);
  std::vector<uint8_t> badOffset = ico;
  WriteLe32(&badOffset[6 + 12], uint32_t(badOffset.size()));  // the image would start at the end
  std::vector<uint8_t> nearTop = ico;
  WriteLe32(&nearTop[6 + 12], 0xFFFFFFF0);  // an image 16 bytes below 4 GiB: its block would wrap

  LibraryParseSummary summary{};
  // Three entries are dropped: Empty (no records), Tiny (3 bytes) and Short (its directory is
  // cut). PngOnly, Offset and NearTop stay, because they have image records, even though none of
  // them is readable.
  WithLibrary(
      MakeList({{"First", 1, ico},
                {"Empty", 1, noImages},
                {"PngOnly", 2, pngOnly},
                {"Tiny", 1, {0, 0, 1}},
                {"Short", 2, shortDirectory},
                {"Capitals", 1, capitals},
                {"Reversed", 1, reversed},
                {"Offset", 1, badOffset},
                {"NearTop", 1, nearTop},
                {"Last", 1, ico}}),
      [&](const LibraryEntry* library, RenderLog&) {
        EXPECT_EQ(Names(library),
                  (std::vector<std::string>{"First", "PngOnly", "Capitals", "Reversed", "Offset", "NearTop", "Last"}));
        const std::map<std::string, std::vector<ImageShape>> expected = {
            {"PngOnly", {{0, 0, 0, 0}, {0, 0, 0, 0}}},
            {"Capitals", {{16, 16, 4, 1}}},
            {"Offset", {{0, 0, 0, 0}}},
            {"NearTop", {{0, 0, 0, 0}}},
        };
        for (const LibraryEntry* entry = library; entry; entry = entry->next) {
          EXPECT_EQ(entry->isIcns, 0) << entry->name;
          auto shapes = expected.find(entry->name);
          if (shapes != expected.end()) {
            EXPECT_EQ(Shapes(entry), shapes->second) << entry->name;
          }
        }
      },
      &summary);
  // The three drops are counted, but malformed stays false because the list itself is sound.
  EXPECT_EQ(summary.droppedEntries, 3u);
  EXPECT_FALSE(summary.malformed);
}

TEST(ParseLibraryList, SecondOfThreeWithoutImagesLeavesFirstAndThird) {
  std::vector<uint8_t> ico = MakeIcoFile({SquareBlock(32, 24)});
  WithLibrary(MakeList({{"A", 1, ico}, {"B", 1, MakeIcoFile({})}, {"C", 1, ico}}),
              [](const LibraryEntry* library, RenderLog&) {
                // Dropping the middle entry links A straight to C.
                EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "C"}));
              });
}

// The preview ICO of an icns wrapper starts at byte 8 and its image offsets count from there;
// it ends where its stated length says, even when more data follows.
TEST(ParseLibraryList, IcnsEntriesReadTheirPreviewIco) {
  std::vector<uint8_t> preview = MakeIcoFile({SquareBlock(32, 32), SquareBlock(16, 1)});
  std::vector<uint8_t> overlong = preview;
  std::vector<uint8_t> lastBlock = SquareBlock(48, 24);
  WriteLe32(&overlong[4], 1);  // one record...
  // The wrapper states the cut length as its preview, while the block's own size still runs 100
  // bytes further, into the 0xAB bytes. The entry is kept, with one unreadable image.
  std::vector<uint8_t> cut = MakeIcoFile({lastBlock});
  cut.resize(cut.size() - 100);  // ...whose block runs past the preview into the Apple file
  std::vector<uint8_t> lying = IcnsWrapper(preview, 10);
  // The stated preview is longer than D - 8, so the entry is dropped, as is Bare, which holds no
  // length at all.
  WriteLe32(&lying[4], uint32_t(lying.size()));  // a preview longer than the data

  WithLibrary(MakeList({{"Wrapped", 5, IcnsWrapper(preview, 3000)},
                        {"Cut", 1, IcnsWrapper(cut, 4000)},
                        {"Lying", 1, lying},
                        {"Bare", 1, {'i', 'c', 'n', 's'}}}),
              [&](LibraryEntry* library, RenderLog& log) {
                ASSERT_EQ(Names(library), (std::vector<std::string>{"Wrapped", "Cut"}));
                EXPECT_EQ(library->isIcns, 1);
                // dataSize counts the whole wrapper: 8 header bytes, the preview, and the 3000
                // payload bytes.
                EXPECT_EQ(library->dataSize, 8 + preview.size() + 3000);
                EXPECT_EQ(Shapes(library), (std::vector<ImageShape>{{32, 32, 32, 1}, {16, 16, 1, 1}}));
                // Image offsets count from byte 8, so the first block rendered equals the first
                // block of the preview ICO.
                ImagePreview(library->images, LogRenderer(&log));
                ASSERT_EQ(log.blocks.size(), 1u);
                EXPECT_EQ(log.blocks[0], SquareBlock(32, 32));
                EXPECT_EQ(Shapes(library->next), (std::vector<ImageShape>{{0, 0, 0, 0}}));
              });
}

TEST(ParseLibraryList, EmptyDamagedAndTruncatedLists) {
  std::vector<uint8_t> ico = MakeIcoFile({SquareBlock(16, 8)});
  // A 260-byte name without its NUL makes the list malformed and ends the walk: Good is kept and
  // After is never read.
  std::vector<uint8_t> noNul = MakeList({{"Good", 1, ico}, {std::string(260, 'x'), 1, ico}, {"After", 1, ico}});
  std::vector<uint8_t> withNul = MakeList({{std::string(259, 'y') + '\0', 1, ico}});
  std::vector<uint8_t> past = MakeList({{"Good", 1, ico}, {"Past", 1, ico}});
  // Dropping the last byte makes the second record's data run one byte past the list.
  past.resize(past.size() - 1);
  struct {
    const char* what;
    std::vector<uint8_t> list;
    std::vector<std::string> names;
    bool malformed;
  } cases[] = {
      {"count 0", MakeList({{"Unread", 1, ico}}, 0), {}, false},
      {"count -1", MakeList({{"Unread", 1, ico}}, -1), {}, false},
      {"list of 3 bytes", {1, 0, 0}, {}, true},
      {"count beyond the records", MakeList({{"Only", 1, ico}}, 2), {"Only"}, true},
      {"260-byte name without its NUL", noNul, {"Good"}, true},
      {"260-byte name ending with its NUL", withNul, {std::string(259, 'y')}, false},
      {"data past the list", past, {"Good"}, true},
  };
  for (const auto& c : cases) {
    LibraryParseSummary summary{};
    WithLibrary(
        c.list,
        [&](const LibraryEntry* library, RenderLog&) { EXPECT_EQ(Names(library), c.names) << c.what; },
        &summary);
    EXPECT_EQ(summary.malformed, c.malformed) << c.what;
  }
  // A null list of zero bytes gives no entries.
  EXPECT_EQ(ParseLibraryList(nullptr, 0), nullptr);
}

// The name is copied (the record may store it without its NUL); the data and each image block
// are where the list holds them, so the list must outlive the library.
TEST(ParseLibraryList, EntriesKeepTheirNamesAndReferToTheirBytesInTheList) {
  std::vector<uint8_t> ico = MakeIcoFile({SquareBlock(16, 24)});
  std::vector<uint8_t> list = MakeList({{"Named", 1, ico}});
  LibraryEntry* library = ParseLibraryList(list.data(), uint32_t(list.size()));
  ASSERT_NE(library, nullptr);
  // 4 + 4 + 5 + 4 + 4 = 21: the count, the name length, "Named", the format count and the data
  // size.
  const size_t dataOffset = 4 + 4 + 5 + 4 + 4;  // count, name length, name, format count, data size
  EXPECT_EQ(library->data, list.data() + dataOffset);
  EXPECT_EQ(library->dataSize, ico.size());
  // The block sits 6 + 16 = 22 bytes into the data: after the ICO header and the single 16-byte
  // directory record.
  EXPECT_EQ(library->images->block, library->data + 6 + 16) << "the block after the one-record directory";
  EXPECT_EQ(library->images->bitmap, nullptr);
  EXPECT_EQ(library->images->readable, 1) << "readable before any preview is made";
  // Zeroing the list would erase a name that pointed into it; the name still reads, so it was
  // copied.
  std::fill(list.begin(), list.end(), 0);
  EXPECT_STREQ(library->name, "Named");
  // Nothing was rendered here, so a renderer that makes no previews is enough to free the chain.
  ReleaseLibraryList(library, NoPreviewRenderer());
}

namespace {
// A renderer that makes nothing and counts how often it was asked.
PreviewBitmap CountNothing(void* context, const uint8_t*, uint32_t) {
  // The context is an int counter, bumped on each request; returning null makes every render yield
  // no bitmap.
  ++*static_cast<int*>(context);
  return nullptr;
}
void ReleaseNothing(void*, PreviewBitmap) {}
}  // namespace

// The welcome page asks for one picture per cell it draws: that image alone is rendered, once,
// and the same preview is handed back on every later draw.
TEST(WelcomeImage, RendersTheChosenImageOnceAndNoOther) {
  // 48 x 48 at 24 bits (score 2) wins over 16 at 8 bits, 48 at 32 bits and 32 at 24 bits.
  std::vector<uint8_t> ico =
      MakeIcoFile({SquareBlock(16, 8), SquareBlock(48, 32), SquareBlock(48, 24), SquareBlock(32, 24)});
  WithLibrary(MakeList({{"Four", 4, ico}}), [&](LibraryEntry* library, RenderLog& log) {
    // The first call chooses an image and renders only that one.
    const IconImage* shown = WelcomeImage(library, LogRenderer(&log));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ShapeOf(*shown), (ImageShape{48, 48, 24, 1}));
    ASSERT_EQ(log.blocks.size(), 1u);
    EXPECT_EQ(log.blocks[0], SquareBlock(48, 24));
    PreviewBitmap first = shown->bitmap;
    ASSERT_NE(first, nullptr);
    // A second call returns the same image and reuses its bitmap, logging no further render.
    EXPECT_EQ(WelcomeImage(library, LogRenderer(&log)), shown);
    EXPECT_EQ(shown->bitmap, first) << "kept, not made again";
    EXPECT_EQ(log.blocks.size(), 1u);
    for (const IconImage* image = library->images; image; image = image->next) {
      if (image == shown) continue;
      EXPECT_TRUE(image->bitmap == nullptr && image->rendered == 0);
    }
  });
}

// A large library costs only the previews of the entries asked for; releasing it frees exactly
// those (WithLibrary counts every release against every render).
TEST(WelcomeImage, OnlyEntriesAskedForGetPreviews) {
  std::vector<uint8_t> ico = MakeIcoFile({SquareBlock(16, 32), SquareBlock(32, 32), SquareBlock(48, 32)});
  std::vector<ListEntry> entries;
  // A hundred identical entries, each with three drawable images.
  for (int i = 0; i < 100; ++i) entries.push_back({"Icon " + std::to_string(i), 3, ico});
  WithLibrary(MakeList(entries), [&](LibraryEntry* library, RenderLog& log) {
    int index = 0;
    for (LibraryEntry* entry = library; entry; entry = entry->next, ++index)
      if (index < 3 || index == 99) WelcomeImage(entry, LogRenderer(&log));
    EXPECT_EQ(index, 100);
    EXPECT_EQ(log.blocks.size(), 4u);
  });
}

TEST(ImagePreview, IsAskedOfTheRendererAtMostOnce) {
  std::vector<uint8_t> drawable = MakeIcoFile({SquareBlock(32, 24)});
  std::vector<uint8_t> pngOnly = MakeIcoFile({PngForm(48), PngForm(32)});
  struct {
    const char* what;
    std::vector<uint8_t> ico;
    int calls;  // renders asked for over three draws
  } cases[] = {
      {"a renderer that makes nothing is not asked again", drawable, 1},
      {"an image that cannot be drawn is never rendered", pngOnly, 0},
  };
  for (const auto& c : cases) {
    int calls = 0;
    // A renderer that always returns null, counting requests through the calls variable.
    const PreviewRenderer nothing{&calls, CountNothing, ReleaseNothing};
    std::vector<uint8_t> list = MakeList({{"Entry", 1, c.ico}});
    LibraryEntry* library = ParseLibraryList(list.data(), uint32_t(list.size()));
    ASSERT_NE(library, nullptr) << c.what;
    // Three draws. A null result from a drawable image is remembered, so it is asked only once. An
    // image that cannot be drawn is still returned by WelcomeImage, but never rendered.
    for (int draw = 0; draw < 3; ++draw) {
      const IconImage* shown = WelcomeImage(library, nothing);
      ASSERT_NE(shown, nullptr) << c.what;
      EXPECT_EQ(shown->bitmap, nullptr) << c.what;
    }
    EXPECT_EQ(calls, c.calls) << c.what;
    ReleaseLibraryList(library, nothing);
  }
}

// Each preview is composited on the background of the moment it is first drawn, and keeps it.
TEST(ImagePreview, CompositesOnTheWindowColourOfItsFirstRender) {
  std::vector<uint8_t> clear = MakeIcoFile({MakeAlphaBlock(1, 1, {{9, 9, 9, 0}})});  // shows the window alone
  std::vector<uint8_t> list = MakeList({{"Early", 1, clear}, {"Late", 1, clear}});
  WindowColour window{0x10, 0x20, 0x30};
  // The renderer holds a pointer to window, so each render reads the colour current at that
  // moment.
  const PreviewRenderer renderer = MemoryPreviewRenderer(&window);
  LibraryEntry* library = ParseLibraryList(list.data(), uint32_t(list.size()));
  ASSERT_TRUE(library && library->next);
  auto pixel = [](const IconImage* image) {
    const uint8_t* p = AsMemoryPreview(image->bitmap)->pixels;
    return std::vector<uint8_t>(p, p + 3);
  };
  const IconImage* early = WelcomeImage(library, renderer);
  // Changed after Early is rendered and before Late is, so the two previews see different
  // backgrounds.
  window = WindowColour{0xA0, 0xB0, 0xC0};
  const IconImage* late = WelcomeImage(library->next, renderer);
  // Asking for Early again returns its kept preview, still on the first colour.
  EXPECT_EQ(pixel(WelcomeImage(library, renderer)), (std::vector<uint8_t>{0x10, 0x20, 0x30}));
  EXPECT_EQ(pixel(early), (std::vector<uint8_t>{0x10, 0x20, 0x30}));
  EXPECT_EQ(pixel(late), (std::vector<uint8_t>{0xA0, 0xB0, 0xC0}));
  ReleaseLibraryList(library, renderer);
}
