#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/rgba_image.h"

// The pictures of an ICO file as straight RGBA, one per side: of several images of one side the
// deepest (a PNG-form image counts as 32 bits), of equally deep ones the first. BMP-form images of
// 1 to 24 bits take their transparency from the AND mask, as do 32-bit ones whose alpha is zero
// throughout (written before icons had alpha). Images of a depth without defined colours are
// passed over. False with *error set when the file is not an ICO file the installer takes, or
// an image is not square or does not decode; the error names the image.
bool DecodeIcoImages(const std::vector<uint8_t>& ico, std::vector<RgbaImage>* images, std::string* error);
