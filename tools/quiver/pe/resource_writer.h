#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pe/resource_tree.h"

// The resources of a program image. A program without a resource directory has none. False with
// *error set when the image or its directory does not read.
bool ReadImageResources(const std::vector<uint8_t>& file, std::vector<PeResource>* resources, std::string* error);

// The program image of `file` (any overlay left out) with its resource section rewritten to hold
// `resources`. The section is rewritten where it is; the sections after it, which may only be the
// base relocations (they hold no address of their own that code uses), move up or down with it. An
// image without resources gets a new last section when its headers have room for one. Section
// sizes, the image size, the initialized-data size and the resource directory entry follow; the
// checksum is cleared (SetPeChecksum sets it once the file is whole). False with *error set when
// the image is not one this can rewrite.
bool WriteImageResources(const std::vector<uint8_t>& file, const std::vector<PeResource>& resources,
                         std::vector<uint8_t>* image, std::string* error);

// Sets the optional header's CheckSum of a whole file, overlay included. False when the file is
// not a PE image.
bool SetPeChecksum(std::vector<uint8_t>* file);
