#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/icon_pictures.h"

// Makes one ICO file (WriteIconFile's form) from an icon's pictures. An SVG is rendered by
// librsvg at each side; a PNG or an ICO image stands for its own side, and a side given by no
// picture is scaled down by area from the nearest larger one. Which sides: `sides` when it is
// not empty; else those of kDefaultSvgSides and of the pictures given with an SVG; else the
// pictures' own sides and the sides the welcome page previews (16, 32, 48) that a larger picture
// can be scaled down to.
// Refused, with *error naming the file and the reason: an SVG that does not parse or render, two
// SVG files, a PNG that is not square, larger than 256 pixels or not of the size its name says,
// an ICO file none of whose images can be used, two pictures of one size, a side that no picture
// is large enough for. An ICO file's images that cannot be used (not square, above 256 pixels,
// not decoding) are left out, each with a line in *warnings.
// *note, when given, says where each side came from: "16, 24, 32, 48 and 256 px rendered from
// Trash.svg" or "32 and 256 px as drawn, 16 px scaled down from 32 px, 48 px scaled down from
// 256 px".
bool MakeIconFromPictures(const std::vector<IconPicture>& pictures, const std::vector<uint32_t>& sides,
                          std::vector<uint8_t>* ico, std::vector<std::string>* warnings, std::string* error,
                          std::string* note = nullptr);

// The messages about an ICO file's images, `image` as DecodeIcoImages names one:
// "icons/Odd.ico: left out image 3 of 7, 361 x 302 pixels: not square";
std::string IcoImageLeftOut(const std::string& path, const std::string& image);
// "icons/Odd.ico: no image quiver can use (image 1 of 1, 32 x 26 pixels: not square)".
std::string NoUsableIcoImage(const std::string& path, const std::vector<std::string>& leftOut);
