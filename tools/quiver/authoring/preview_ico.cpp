/*
 * Cuts an ICO file down to the images the welcome page can use. ReadableImages keeps the records
 * that the installer's reader accepts and links them as a list for ChooseBestImage. TrimPreviewIco
 * keeps the image that rule chooses plus every image at most kDrawnSide pixels a side, and
 * rebuilds the directory around their unchanged blocks.
 */
#include "authoring/preview_ico.h"

#include "io/fail.h"
#include "library/choose_best_image.h"
#include "library/ico_directory.h"
#include "library/read_icon_image.h"
#include "package/byte_order.h"

namespace {
constexpr int32_t kDrawnSide = 48;  // the page's picture cell

struct SourceImage {
  IconImage image;  // as the installer reads it, before any preview; its block lies in the ICO file
  uint32_t record;  // its directory record
};

// Every image the installer reads, linked in directory order for its choice rule.
std::vector<SourceImage> ReadableImages(const uint8_t* ico, uint32_t size, uint32_t count) {
  std::vector<SourceImage> images;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset = ReadLe32(ico + kIconDirSize + i * kIconDirEntrySize + kImageOffsetField);
    ReadPosition position = StartReadPosition(ico, size);
    IconImage image{};
    if (!CursorSet(&position, offset) || !ReadIconImage(&position, &image)) continue;
    images.push_back(SourceImage{image, i});
  }
  // The images are linked only after the last push_back, because growing the vector moves them and
  // would leave earlier next pointers dangling. Returning the vector moves its buffer, so the
  // links survive.
  for (size_t i = 0; i + 1 < images.size(); ++i) images[i].image.next = &images[i + 1].image;
  return images;
}
}  // namespace

bool TrimPreviewIco(const std::vector<uint8_t>& source, PreviewIco* preview, std::string* error) {
  *preview = PreviewIco{};
  const uint8_t* ico = source.data();
  uint32_t size = uint32_t(source.size());
  // A source too large for 32-bit sizes counts as having no images, which keeps the 32-bit size
  // and offsets below exact.
  uint32_t count = source.size() <= UINT32_MAX ? CountIcoImages(ico, size) : 0;
  if (count == 0) return Fail(error, "not an ICO file with images");
  std::vector<SourceImage> images = ReadableImages(ico, size, count);
  if (images.empty()) {
    return Fail(error, count == 1 ? std::string("its only image is not one the welcome page can draw")
                       : "none of its " + std::to_string(count) + " images is one the welcome page can draw");
  }
  const IconImage* best = ChooseBestImage(&images.front().image, kWelcomeSizeIndex, kWelcomeDepthIndex);
  std::vector<const SourceImage*> kept;
  for (const SourceImage& image : images)
    if (&image.image == best || (image.image.width <= kDrawnSide && image.image.height <= kDrawnSide))
      kept.push_back(&image);
  preview->images = count;
  preview->kept = uint32_t(kept.size());
  // Only when every record was readable and kept is the source returned byte for byte.
  if (kept.size() == count) {
    preview->ico = source;
    return true;
  }
  // The blocks follow the header and the kept records in order. The first starts at offset and
  // each next one blockSize later; for example, 1000- and 2000-byte blocks start at offset and at
  // offset + 1000.
  uint32_t offset = kIconDirSize + kIconDirEntrySize * uint32_t(kept.size());
  std::vector<uint8_t>& out = preview->ico;
  // The header is zeroed and then given the icon type 1 and the kept count. Each record is copied
  // whole, and only its length and offset are rewritten.
  out.assign(offset, 0);
  WriteLe16(&out[2], 1);
  WriteLe16(&out[4], uint16_t(kept.size()));
  for (size_t i = 0; i < kept.size(); ++i) {
    uint8_t* record = &out[kIconDirSize + kIconDirEntrySize * i];
    const uint8_t* original = ico + kIconDirSize + kIconDirEntrySize * kept[i]->record;
    std::copy(original, original + kIconDirEntrySize, record);
    WriteLe32(record + kImageLengthField, kept[i]->image.blockSize);
    WriteLe32(record + kImageOffsetField, offset);
    offset += kept[i]->image.blockSize;
  }
  for (const SourceImage* image : kept)
    out.insert(out.end(), image->image.block, image->image.block + image->image.blockSize);
  return true;
}
