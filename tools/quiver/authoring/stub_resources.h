#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pe/version_resource.h"

// The stub's program image with the installer's resources: the version details in place of any
// version resource it had and, when `ico` is not empty, its images as the program's icon. False
// with *error set when the stub is not a program whose resources can be rewritten.
bool WriteInstallerResources(const std::vector<uint8_t>& stub, const VersionDetails& version,
                             const std::vector<uint8_t>& ico, std::vector<uint8_t>* image, std::string* error);
