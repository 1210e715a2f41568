/*
 * Makes an image's preview through the caller's renderer the first time it is asked for and caches
 * it in the image record, unpacking a packed block into a short-lived copy first; the welcome
 * functions choose one image of an entry and render only that one.
 */
#include "library/image_preview.h"

#include <cstdlib>

#include "library/block_pack.h"
#include "library/choose_best_image.h"

namespace {
PreviewBitmap RenderPacked(const IconImage& image, const PreviewRenderer& renderer) {
  // A block size of 0 still asks for one byte, so that only a failed allocation returns none.
  auto* block = static_cast<uint8_t*>(std::malloc(image.blockSize ? image.blockSize : 1));
  if (!block) return nullptr;
  PreviewBitmap bitmap = nullptr;
  if (UnpackBlock(image.block, image.packedSize, block, image.blockSize))
    bitmap = renderer.render(renderer.context, block, image.blockSize);
  std::free(block);
  return bitmap;
}
}  // namespace

PreviewBitmap ImagePreview(IconImage* image, const PreviewRenderer& renderer) {
  if (!image || !image->readable) return nullptr;
  if (!image->rendered) {
    // The flag is set before the render, so a render, unpack or allocation that fails is not tried
    // again.
    image->rendered = 1;
    image->bitmap = image->packedSize ? RenderPacked(*image, renderer)
                                      : renderer.render(renderer.context, image->block, image->blockSize);
  }
  return image->bitmap;
}

const IconImage* WelcomeImage(LibraryEntry* entry, const PreviewRenderer& renderer) {
  auto* chosen = const_cast<IconImage*>(ChooseBestImage(entry->images, kWelcomeSizeIndex, kWelcomeDepthIndex));
  ImagePreview(chosen, renderer);
  return chosen;
}

const IconImage* WelcomeImageForSide(LibraryEntry* entry, const PreviewRenderer& renderer, int32_t side) {
  // The choice reads only sizes and depths; the chosen record is one of the entry's own.
  auto* chosen = const_cast<IconImage*>(ChooseBestImageForSide(entry->images, side, kWelcomeDepthIndex));
  ImagePreview(chosen, renderer);
  return chosen;
}
