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
// two pictures of one size, a side that no picture is large enough for.
// *note, when given, says where each side came from: "16, 24, 32, 48 and 256 px rendered from
// Trash.svg" or "32 and 256 px as drawn, 16 px scaled down from 32 px, 48 px scaled down from
// 256 px".
bool MakeIconFromPictures(const std::vector<IconPicture>& pictures, const std::vector<uint32_t>& sides,
                          std::vector<uint8_t>* ico, std::string* error, std::string* note = nullptr);
