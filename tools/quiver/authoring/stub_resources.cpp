/*
 * Rebuilds a stub's resource table for the installer. It reads the existing resources, drops each
 * version resource whose type is a number, adds one built from VersionDetails under id 1, swaps in
 * the icon group when an icon is given, and writes the table back into a new image.
 */
#include "authoring/stub_resources.h"

#include <algorithm>

#include "pe/icon_group.h"
#include "pe/resource_writer.h"

namespace {
constexpr uint16_t kVersionLanguage = 0x0409;  // the language its string table names
constexpr uint32_t kVersionCodePage = 0;
}  // namespace

bool WriteInstallerResources(const std::vector<uint8_t>& stub, const VersionDetails& version,
                             const std::vector<uint8_t>& ico, std::vector<uint8_t>* image, std::string* error) {
  std::vector<PeResource> resources;
  if (!ReadImageResources(stub, &resources, error)) return false;
  resources.erase(std::remove_if(resources.begin(), resources.end(),
                                 [](const PeResource& resource) {
                                   // Only version resources whose type is the numeric id are
                                   // removed; one whose type is given by name stays.
                                   return resource.type.name.empty() && resource.type.id == kResourceVersion;
                                 }),
                  resources.end());
  resources.push_back(PeResource{{u"", kResourceVersion}, {u"", 1}, kVersionLanguage, kVersionCodePage,
                                 BuildVersionResource(version)});
  // An empty ico leaves the stub's own icon group in place.
  if (!ico.empty() && !ReplaceFirstIconGroup(ico, &resources, error)) return false;
  return WriteImageResources(stub, resources, image, error);
}
