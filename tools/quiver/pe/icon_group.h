#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pe/resource_tree.h"

// Puts the images of an ICO file in place of a program's first icon group (the one Explorer
// and the window show): each image becomes an icon resource, numbered after those other groups
// keep, and the group takes the first group's name and language. The old group's images go.
// A program without an icon group gets one, numbered 1. False with *error set when the ICO file's
// directory does not read or an image lies outside it.
bool ReplaceFirstIconGroup(const std::vector<uint8_t>& ico, std::vector<PeResource>* resources, std::string* error);

// The first icon group of a program's resources and the images it names, in the group's order,
// as an ICO file; false when there is no group or an image it names is missing.
bool ExtractFirstIconGroup(const std::vector<PeResource>& resources, std::vector<uint8_t>* ico);
