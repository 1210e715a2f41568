#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/rgba_image.h"

// The pictures of an ICO file as straight RGBA, one per side: of several images of one side the
// deepest (a PNG-form image counts as 32 bits), of equally deep ones the first. BMP-form images of
// 1 to 24 bits take their transparency from the AND mask, as do 32-bit ones whose alpha is zero
// throughout (written before icons had alpha). An image that is not square, larger than `largestSide`, whose PNG data does not
// decode or whose depth has no defined colours is left out, and said so in *leftOut ("image 3 of
// 7, 361 x 302 pixels: not square"). False with *error set only when the file is not an ICO file
// the installer takes.
bool DecodeIcoImages(const std::vector<uint8_t>& ico, uint32_t largestSide, std::vector<RgbaImage>* images,
                     std::vector<std::string>* leftOut, std::string* error);

// "image 3 of 7, 361 x 302 pixels: REASON": how an image left out of an ICO file is named.
std::string LeftOutImage(uint32_t index, uint32_t images, uint32_t width, uint32_t height, const std::string& reason);
