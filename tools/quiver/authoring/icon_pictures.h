#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "io/file_names.h"

// An icon drawn by its artist rather than finished as an ICO file: one SVG document, or a set of
// PNG pictures of one size each, given as a folder (Name/16.png, Name/32.png, ...) or as a
// pattern whose * stands for the size (icons/Name-*.png).
enum class PictureSet { None, Svg, PngFolder, PngPattern };

// One input picture: an SVG, a PNG or an ICO file.
struct IconPicture {
  std::string path;
  FileKind kind;  // Svg, Png or Ico
  uint32_t namedSide;  // the size a PNG's name states; 0 when only the file says
};

// The sides an SVG is rendered at unless told otherwise; those the welcome page previews are
// among them, 24 for the small icons of 150% screens, 256 for large views.
constexpr uint32_t kDefaultSvgSides[] = {16, 24, 32, 48, 256};

// What a path names as an icon source: an .svg file, a PNG pattern (a .png file name holding *),
// an existing folder (of PNG pictures), or none of these.
PictureSet PictureSetOf(const std::string& path);

// The pictures of a set, sorted by size: the SVG itself; the folder's files named N.png; the
// files that match the pattern with a number in place of the *. False with *error set when the
// folder cannot be read or nothing matches.
bool ListIconPictures(const std::string& path, PictureSet set, std::vector<IconPicture>* pictures, std::string* error);

// "16,24,32, 48,256": sides from 1 to 256, each once, in any order. False with *error set
// ("size 512 is above 256, the largest an ICO image can be") otherwise.
bool ParseIconSides(const std::string& text, std::vector<uint32_t>* sides, std::string* error);

// "Name-48.png" -> name "Name", side 48; false when the file name is no such thing.
bool SplitSizedPngName(const std::string& fileName, std::string* name, uint32_t* side);
