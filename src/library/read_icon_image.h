#pragma once
#include "library/library_entry.h"
#include "library/read_position.h"

// Reads the image block that begins at `position` (a position in one ICO file) into `image`:
// its width, height and depth from the block's header, and where the block lies, so that its
// preview can be rendered from there later. On success the position stands just past the block
// and the image is marked readable.
// False, with the record and the position untouched, for an image that is not drawn: PNG form
// (or any header that is not 40 bytes), a depth other than 1, 4, 8, 24 and 32, a side out of
// range, or a block that runs past the end of the ICO file.
bool ReadIconImage(ReadPosition* position, IconImage* image);
