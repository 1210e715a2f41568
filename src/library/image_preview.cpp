#include "library/image_preview.h"

#include "library/choose_best_image.h"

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
