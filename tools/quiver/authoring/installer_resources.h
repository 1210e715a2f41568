#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The installer's own icon as an ICO file, from what `pack` makes icons from: an .ico file (taken
// as it is, once it reads; written again without the images it cannot use, each a line in
// *warnings), an .icns file (each of its sizes up to 256 pixels, the best image of
// each), an .svg document, a PNG picture, or a set of PNG pictures (a folder or a * pattern).
// False with *error set ("FILE: why") otherwise.
bool ReadInstallerIcon(const std::string& path, std::vector<uint8_t>* ico, std::vector<std::string>* warnings,
                       std::string* error);
