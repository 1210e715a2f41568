/*
 * Tests TrimPreviewIco, which cuts an ICO file down to the images the installer's welcome page can
 * draw. Each result is parsed back through ParseIconDirectory and ChooseBestImage, which must list
 * the expected images and pick the same image as for the untrimmed file. Kept image data must be
 * copied byte for byte, and files with nothing drawable are refused with a reason.
 */
#include <gtest/gtest.h>

#include "icon_block_builder.h"
#include "library/choose_best_image.h"
#include "library/library_model.h"
#include "authoring/preview_ico.h"
#include "test_library_entries.h"

namespace {
struct Listed {
  int32_t width, height, bitCount;
};

// The images of an ICO file as the installer lists them, and the one its welcome page draws.
std::vector<Listed> ListImages(const std::vector<uint8_t>& ico, Listed* drawn) {
  // TestLibrary holds the entry, and ParseIconDirectory hangs a linked list of images on it, which
  // is freed below with std::free.
  TestLibrary library;
  LibraryEntry* entry = library.Add("x", ico);
  ParseIconDirectory(entry);
  std::vector<Listed> listed;
  for (const IconImage* image = entry->images; image; image = image->next)
    listed.push_back({image->width, image->height, image->bitCount});
  // ChooseBestImage may find nothing, which reads as 0 by 0 at 0 bits.
  const IconImage* best = ChooseBestImage(entry->images, kWelcomeSizeIndex, kWelcomeDepthIndex);
  *drawn = best ? Listed{best->width, best->height, best->bitCount} : Listed{0, 0, 0};
  for (IconImage* image = entry->images; image;) {
    IconImage* next = image->next;
    std::free(image);
    image = next;
  }
  return listed;
}

bool operator==(const Listed& a, const Listed& b) {
  return a.width == b.width && a.height == b.height && a.bitCount == b.bitCount;
}
}  // namespace

TEST(PreviewIco, KeepsWhatTheWelcomePageCanDrawAndNothingElse) {
  struct {
    const char* what;
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<Listed> kept;
  } cases[] = {
      {"small BMP images only: the file as it is",
       {SquareBlock(16, 8, 1), SquareBlock(32, 32, 2), SquareBlock(48, 24, 3)},
       {{16, 16, 8}, {32, 32, 32}, {48, 48, 24}}},
      {"PNG form and large images dropped",
       {SquareBlock(16, 8, 1), PngForm(256), SquareBlock(64, 32, 2), SquareBlock(32, 24, 3), SquareBlock(256, 32, 4)},
       {{16, 16, 8}, {32, 32, 24}}},
      {"the rule's choice kept though larger",
       {SquareBlock(16, 1, 1), SquareBlock(64, 32, 2), SquareBlock(128, 32, 3), PngForm(256)},
       {{16, 16, 1}, {64, 64, 32}}},
      {"a large image alone", {PngForm(256), SquareBlock(256, 32, 1)}, {{256, 256, 32}}},
  };
  // The third case keeps 64x64 because the welcome page's choice must survive even where its size
  // would drop it; 256x32 alone is kept for the same reason.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> source = MakeIcoFile(c.blocks);
    PreviewIco preview{};
    std::string error;
    ASSERT_TRUE(TrimPreviewIco(source, &preview, &error)) << error;
    // images counts the source's images, and kept counts those written.
    EXPECT_EQ(preview.images, c.blocks.size());
    EXPECT_EQ(preview.kept, c.kept.size());
    Listed drawnBefore{}, drawnAfter{};
    ListImages(source, &drawnBefore);
    std::vector<Listed> kept = ListImages(preview.ico, &drawnAfter);
    ASSERT_EQ(kept.size(), c.kept.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i] == c.kept[i]) << "image " << i;
    EXPECT_TRUE(drawnAfter == drawnBefore) << "the welcome page draws another image";
    if (kept.size() == c.blocks.size()) {
      EXPECT_EQ(preview.ico, source);
    }
    // Every kept block is the source's own bytes.
    for (size_t i = 0; i < kept.size(); ++i) {
      // Each 16-byte directory entry holds the data length at 8 and the offset at 12, after the
      // 6-byte header.
      uint32_t offset = ReadLe32(&preview.ico[6 + 16 * i + 12]), length = ReadLe32(&preview.ico[6 + 16 * i + 8]);
      ASSERT_LE(size_t(offset) + length, preview.ico.size()) << "image " << i;
      std::vector<uint8_t> block(preview.ico.begin() + offset, preview.ico.begin() + offset + length);
      EXPECT_NE(std::search(source.begin(), source.end(), block.begin(), block.end()), source.end());
    }
  }
}

// A refusal need only contain its message, and a 16-bit image counts as one the page cannot draw.
TEST(PreviewIco, RefusesAFileWithNothingToDraw) {
  struct {
    const char* what;
    std::vector<uint8_t> ico;
    const char* error;
  } cases[] = {
      {"PNG form only", MakeIcoFile({PngForm(256), PngForm(256)}),
       "none of its 2 images is one the welcome page can draw"},
      {"16 bits a pixel", MakeIcoFile({SquareBlock(16, 16, 1)}), "its only image is not one the welcome page can draw"},
      {"no directory", {0, 0, 1, 0}, "not an ICO file with images"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PreviewIco preview{};
    std::string error;
    EXPECT_FALSE(TrimPreviewIco(c.ico, &preview, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}
