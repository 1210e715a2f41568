#include <gtest/gtest.h>

#include "icon_block_builder.h"
#include "library/choose_best_image.h"
#include "library/library_model.h"
#include "authoring/preview_ico.h"
#include "test_library_entries.h"

namespace {
// A BMP-form image of side × side at `bits`, its bytes recognisable by `seed`.
std::vector<uint8_t> Bitmap(int32_t side, uint16_t bits, uint8_t seed) {
  uint32_t table = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  return MakeIconBlock(side, 2 * side, bits, TestBytes(4 * table, seed), TestBytes(StrideOf(bits, side) * side, seed),
                       std::vector<uint8_t>(StrideOf(1, side) * side, 0));
}

std::vector<uint8_t> PngForm() {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                              0, 0, 1, 0, 0, 0, 1, 0};  // 256 x 256
  png.resize(400, 0x55);
  return png;
}

struct Listed {
  int32_t width, height, bitCount;
};

// The images of an ICO file as the installer lists them, and the one its welcome page draws.
std::vector<Listed> ListImages(const std::vector<uint8_t>& ico, Listed* drawn) {
  TestLibrary library;
  LibraryEntry* entry = library.Add("x", ico);
  ParseIconDirectory(entry);
  std::vector<Listed> listed;
  for (const IconImage* image = entry->images; image; image = image->next)
    listed.push_back({image->width, image->height, image->bitCount});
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
       {Bitmap(16, 8, 1), Bitmap(32, 32, 2), Bitmap(48, 24, 3)},
       {{16, 16, 8}, {32, 32, 32}, {48, 48, 24}}},
      {"PNG form and large images dropped",
       {Bitmap(16, 8, 1), PngForm(), Bitmap(64, 32, 2), Bitmap(32, 24, 3), Bitmap(256, 32, 4)},
       {{16, 16, 8}, {32, 32, 24}}},
      {"the rule's choice kept though larger",
       {Bitmap(16, 1, 1), Bitmap(64, 32, 2), Bitmap(128, 32, 3), PngForm()},
       {{16, 16, 1}, {64, 64, 32}}},
      {"a large image alone", {PngForm(), Bitmap(256, 32, 1)}, {{256, 256, 32}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> source = MakeIcoFile(c.blocks);
    PreviewIco preview{};
    std::string error;
    ASSERT_TRUE(TrimPreviewIco(source, &preview, &error)) << error;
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
      uint32_t offset = ReadLe32(&preview.ico[6 + 16 * i + 12]), length = ReadLe32(&preview.ico[6 + 16 * i + 8]);
      std::vector<uint8_t> block(preview.ico.begin() + offset, preview.ico.begin() + offset + length);
      EXPECT_NE(std::search(source.begin(), source.end(), block.begin(), block.end()), source.end());
      EXPECT_EQ(offset + length <= preview.ico.size(), true);
    }
  }
}

TEST(PreviewIco, RefusesAFileWithNothingToDraw) {
  struct {
    const char* what;
    std::vector<uint8_t> ico;
    const char* error;
  } cases[] = {
      {"PNG form only", MakeIcoFile({PngForm(), PngForm()}), "none of its 2 images is one the welcome page can draw"},
      {"16 bits a pixel", MakeIcoFile({Bitmap(16, 16, 1)}), "its only image is not one the welcome page can draw"},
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
