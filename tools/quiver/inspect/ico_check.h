#pragma once
#include <cstdint>
#include <string>

// What an ICO file holds, as the installer will see it.
struct IcoCheck {
  uint32_t images;       // directory records
  uint32_t drawnImages;  // BMP-form images the installer reads and previews
  uint32_t pngImages;    // PNG-form images: installed, never previewed
  uint32_t otherImages;  // sound BMP-form images of a depth the installer does not draw, or unknown headers
};

// False with *error set for a file that is not an ICO file the installer can use, or that is
// damaged: a cursor (directory type 2) or a PNG image instead of an icon directory, a directory
// without images or cut short, a record pointing outside the file, or a BMP-form image whose
// header is impossible (a width below 1, a negative height, a side above the largest the
// installer reads, rows that cannot fit in its block). The error names the image.
bool CheckIcoFile(const uint8_t* ico, uint32_t size, IcoCheck* check, std::string* error);

// Why a file that passed CheckIcoFile with no drawn image gets an empty welcome-page cell:
// "all its images are stored in PNG form", or what else keeps them from being drawn.
std::string UndrawnReason(const IcoCheck& check);
