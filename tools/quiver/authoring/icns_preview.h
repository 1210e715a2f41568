#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The sides the welcome page's preview choice looks for.
constexpr uint32_t kPreviewSides[] = {16, 32, 48};

// The preview ICO of an icns entry, built from the icns file's own images: for each preview side
// the image of exactly that side (the deepest one when several), else the nearest larger one
// scaled down by area averaging; a side with nothing at or above it is left out. BMP-form 32-bit
// images with alpha, the form the installer draws. False with *error set when the file is not an
// icns file or no image of at least 16 pixels decodes. *sources, when given, says where each side
// came from: "16 and 32 px as stored, 48 px scaled down from 128 px".
bool MakeIcnsPreview(const std::vector<uint8_t>& icns, std::vector<uint8_t>* ico, std::string* error,
                     std::string* sources = nullptr);

// The number of images (not masks) of an icns file, 0 when it is not one: its format count.
uint32_t CountIcnsImages(const std::vector<uint8_t>& icns);
