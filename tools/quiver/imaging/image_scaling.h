#pragma once
#include <cstdint>

#include "imaging/rgba_image.h"

// Shrinks an image to width x height (each at most the source's) by area averaging: every target
// pixel is the mean of the source area it covers, partly covered source pixels weighted by their
// share, in premultiplied alpha so that transparent pixels lend no colour to the edges.
RgbaImage ScaleDownByArea(const RgbaImage& source, uint32_t width, uint32_t height);
