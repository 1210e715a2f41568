#pragma once
#include <cstdint>
#include <string>

// What an ICO file holds, as the installer will see it.
struct IcoCheck {
  uint32_t images;       // directory records
  uint32_t drawnImages;  // BMP-form images the installer reads and previews
  uint32_t pngImages;    // PNG-form images: installed, never previewed
};

// False with *error set for an ICO file that the installer cannot list, or whose records point
// outside the file: a header that is not an icon directory, no images, a directory or an image
// that runs past the end. An image in neither PNG nor a BMP form the installer reads is counted
// as neither drawn nor PNG.
bool CheckIcoFile(const uint8_t* ico, uint32_t size, IcoCheck* check, std::string* error);
