#pragma once
#include "library/library_entry.h"
#include "library/preview_renderer.h"

// The preview of one image, made by `renderer` from the image's block the first time it is
// asked for (so on whatever background the renderer uses at that moment) and kept with the image
// until the library is released with the same renderer. A render that makes nothing is not
// tried again. A packed block is unpacked for the render and the unpacked copy freed at once.
// None for an image that cannot be drawn.
PreviewBitmap ImagePreview(IconImage* image, const PreviewRenderer& renderer);

// The image the welcome page shows for an entry (ChooseBestImage at 48 pixels and the deepest
// colour), with its preview made on first use; no other image of the entry is rendered. None
// when the entry has no images. `entry` must not be none.
const IconImage* WelcomeImage(LibraryEntry* entry, const PreviewRenderer& renderer);

// The same for a cell whose picture is `side` pixels (48 x dpi / 96).
const IconImage* WelcomeImageForSide(LibraryEntry* entry, const PreviewRenderer& renderer, int32_t side);
