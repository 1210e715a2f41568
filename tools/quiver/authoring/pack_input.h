#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "authoring/library_entries.h"
#include "authoring/library_items.h"
#include "authoring/library_manifest.h"
#include "package/package_writer.h"
#include "pe/version_resource.h"

// What `quiver pack` and the web page share from a library to its installer: the same input
// rules, the same texts and details, the same messages, whoever gives the texts.

// A library: a library.ini, or a folder (holding a library.ini or not).
struct PackInput {
  bool fromManifest;
  LibraryManifest manifest;
  std::string folder;  // the folder of icons, without a manifest
};

bool ResolvePackInput(const std::string& argument, PackInput* input, std::string* error);

// The manifest's code page, else the default. False with *error set when the manifest names one
// that is not known.
bool PackInputCodePage(const PackInput& input, int* codePage, std::string* error);

// A text given outside the manifest, by its field's manifest key (or "product-version",
// "installer-icon"): `value` is the text itself, or for a sectioned field and the icon in the
// tool, a path (`isPath`). `origin` names it in messages ("--title", "the title field").
struct GivenText {
  std::string value;
  std::string origin;
  bool isPath;
};
using GivenTexts = std::map<std::string, GivenText>;

// The credit, information and agreement texts: each from `given` when it is there, else from the
// manifest, converted to `codePage`. Every text is read; one line in *errors ("ORIGIN: what is
// wrong") for each that cannot be used.
void ReadPackTexts(const GivenTexts& given, const LibraryManifest& manifest, int codePage, PackageSource* source,
                   std::vector<std::string>* errors);

// The library's items: the manifest's, else the folder's (warnings for what is left out). False
// with *error set when the folder cannot be read; no items is not an error here (NoIconsInFolder).
bool CollectPackItems(const PackInput& input, std::vector<LibraryItem>* items, std::vector<std::string>* warnings,
                      std::string* error);

// Reads the items into source's entries and total size (*library keeps the per-entry reports).
// Each refusal goes to *errors, several closed by RefusalSummary; false when there was any.
// `jobs`: as for ReadLibraryItems.
bool ReadPackEntries(const std::vector<LibraryItem>& items, int codePage, unsigned jobs, const ItemProgress& progress,
                     PackageSource* source, PackedLibrary* library, std::vector<std::string>* warnings,
                     std::vector<std::string>* errors);

// A credit text (title, author, web site …) as the author wrote it (UTF-8): given, else the
// manifest's.
std::string CreditText(const GivenTexts& given, const LibraryManifest& manifest, PackageField field);

// The installer's version details and icon: `given` first, then the manifest; `fileName` is
// the installer's own name. Images of the icon's ICO file left out are lines in *warnings.
bool ReadInstallerDetails(const GivenTexts& given, const LibraryManifest& manifest, const std::string& fileName,
                          VersionDetails* version, std::vector<uint8_t>* ico, std::vector<std::string>* warnings,
                          std::string* error);

// The stub with the installer's resources written in. False with *error set ("STUB: resources:
// why") when the stub is not a program image whose resources can be rewritten safely.
bool PrepareStub(std::vector<uint8_t>* stub, const std::string& stubOrigin, const VersionDetails& version,
                 const std::vector<uint8_t>& ico, std::string* error);

// The stub and the compressed package block as one installer, its checksum set.
bool JoinPackedInstaller(const std::vector<uint8_t>& stub, const std::string& stubOrigin,
                         const std::vector<uint8_t>& block, std::vector<uint8_t>* installer, std::string* error);
