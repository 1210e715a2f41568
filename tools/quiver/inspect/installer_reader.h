#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "language/language_codes.h"
#include "library/library_entry.h"
#include "library/preview_renderer.h"
#include "text/package_code_page.h"
#include "package/package_reader.h"

// One image of an entry. The installer previews BMP-form images it can read; a PNG-form image it
// never previews (it installs it as it is), so quiver reads it here: its size from its PNG header,
// intact when its PNG data decodes.
struct InstallerImage {
  int32_t width;
  int32_t height;
  int32_t bitCount;
  bool intact;       // the installer can draw it, or for a PNG-form image, its PNG decodes
  bool previewable;  // the installer can draw it on its welcome page
  bool pngForm;
};

// What info and install say of a library list that a damaged entry cuts short.
constexpr char kListBreaksOff[] = "the library list breaks off at a damaged entry";

// What info says of an intact PNG-form image, and of a damaged one.
constexpr char kPngNotPreviewed[] = "readable, not previewed by the installer";
constexpr char kPngDamaged[] = "damaged";

// An installer file read the way the stub reads itself, for the tool's commands.
struct InstallerEntry {
  std::string name;  // 8-bit, as stored
  int32_t formatCount;
  bool isIcns;
  std::vector<uint8_t> data;
  uint32_t installedSize;              // the file the installer writes: the data, or an icns wrapper's icns file
  std::vector<InstallerImage> images;  // directory order
};

struct InstallerContents {
  uint32_t totalSize;
  RecordedCodePage codePage;
  PackageTextSet<std::string> texts;
  std::vector<InstallerEntry> entries;  // the entries the installer keeps, in package order
  uint32_t droppedEntries;              // entries without any image, never shown or installed
  bool listMalformed;                   // the list broke off at a damaged record
};

// False with *error set to a one-line reason when the file holds no valid package.
bool ReadInstaller(const std::string& path, InstallerContents* contents, std::string* error);

// The library exactly as the installer builds it over its package, no preview rendered yet, and
// the code page its names were packed in: release the library with ReleaseLibraryList and the
// renderer that made its previews, then the package (which holds the entries' data) with
// ReleaseLoadedPackage. *library is none for an empty library.
bool LoadInstallerLibrary(const std::string& path, LoadedPackage* package, LibraryEntry** library,
                          RecordedCodePage* codePage, std::string* error);

// The entries the installer keeps (those whose ICO directory lists an image), in package order,
// their data in the loaded package: what an install needs. Release with ReleaseInstallerEntries.
struct InstallerEntries {
  LoadedPackage package;
  RecordedCodePage codePage;
  std::vector<LibraryEntry> entries;  // linked through `next` in package order
  bool listMalformed;
};
bool ReadInstallerEntries(const std::string& path, InstallerEntries* entries, std::string* error);
void ReleaseInstallerEntries(InstallerEntries* entries);
