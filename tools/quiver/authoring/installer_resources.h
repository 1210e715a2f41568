#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pe/version_resource.h"

// The installer's own icon as an ICO file, from what `pack` makes icons from: an .ico file (taken
// as it is, once it reads; written again without the images it cannot use, each a line in
// *warnings), an .icns file (each of its sizes up to 256 pixels, the best image of
// each), an .svg document, a PNG picture, or a set of PNG pictures (a folder or a * pattern).
// False with *error set ("FILE: why") otherwise.
bool ReadInstallerIcon(const std::string& path, std::vector<uint8_t>* ico, std::vector<std::string>* warnings,
                       std::string* error);

// The stub's program image with the installer's resources: the version details in place of any
// version resource it had and, when `ico` is not empty, its images as the program's icon. False
// with *error set when the stub is not a program whose resources can be rewritten.
bool WriteInstallerResources(const std::vector<uint8_t>& stub, const VersionDetails& version,
                             const std::vector<uint8_t>& ico, std::vector<uint8_t>* image, std::string* error);
