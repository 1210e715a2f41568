/*
 * Reads an installer file from disk through the same streamed package loader and library model
 * that the installer uses, and hands the result on in three shapes. ReadInstaller copies the
 * texts, the entries and a summary of each image into InstallerContents and frees everything it
 * loaded. LoadInstallerLibrary leaves the package and the library list with the caller, who
 * releases the library first. ReadInstallerEntries keeps the package inside InstallerEntries and
 * copies the entry records into a vector linked among themselves, so only ReleaseInstallerEntries
 * has to follow. All three go through LoadLibrary, which opens the file, streams the package and
 * parses the list.
 */
#include "inspect/installer_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "io/fail.h"
#include "library/ico_directory.h"
#include "library/library_model.h"
#include "package/byte_order.h"
#include "package/library_list.h"
#include "inspect/package_stream.h"
#include "imaging/png_decode.h"

namespace {
// ByteSource read callback whose context points at a file descriptor. It repeats pread until
// length bytes have come in, retries on EINTR and stops at end of file or on an error, returning
// the count actually read, which may be short.
uint32_t ReadFileAt(void* context, uint64_t offset, void* destination, uint32_t length) {
  int fd = *static_cast<int*>(context);
  uint32_t done = 0;
  while (done < length) {
    ssize_t got = pread(fd, static_cast<uint8_t*>(destination) + done, length - done, off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += uint32_t(got);
  }
  return done;
}

// Reads only what the installer reads and checks what it checks: the program headers, then the
// block, a piece at a time; neither the file nor the compressed block is held whole.
bool LoadInstallerPackage(const std::string& path, LoadedPackage* package, std::string* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  // Only a regular file is accepted, since its st_size is then the length the source reports.
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = path + ": " + (fd < 0 ? std::strerror(errno) : "not a regular file");
    if (fd >= 0) close(fd);
    return false;
  }
  ByteSource file{&fd, ReadFileAt, uint64_t(info.st_size)};
  PackageError status = LoadPackageStreamed(file, package);
  // The source points at the local fd, so it must not be used after this close.
  close(fd);
  if (status != PackageError::None) return Fail(error, path + ": " + PackageErrorText(status));
  return true;
}

// The package and the library built over it, which refers to the package's bytes: release the
// library, then the package.
bool LoadLibrary(const std::string& path, LoadedPackage* package, LibraryEntry** library, LibraryParseSummary* summary,
                 std::string* error) {
  *library = nullptr;
  if (!LoadInstallerPackage(path, package, error)) return false;
  *library = ParseLibraryList(package->list, package->listSize, summary);
  // When memory ran out, both the partial list and the package are released, the list first
  // because it refers to the package's bytes.
  if (!summary->outOfMemory) return true;
  ReleaseLibraryList(*library, NoPreviewRenderer());
  ReleaseLoadedPackage(package);
  *library = nullptr;
  return Fail(error, path + ": not enough memory for the library");
}

// Only the data, its size and the icns flag are filled in, which is all that LocateIcoFile and
// LocateIcnsPayload read here.
PackageEntryView ViewOf(const LibraryEntry& entry) {
  PackageEntryView view{};
  view.data = entry.data;
  view.dataSize = entry.dataSize;
  view.isIcns = entry.isIcns != 0;
  return view;
}

std::vector<InstallerImage> ImagesOf(const LibraryEntry& entry) {
  std::vector<InstallerImage> images;
  const uint8_t* ico = nullptr;
  uint32_t icoSize = 0;
  bool located = LocateIcoFile(ViewOf(entry), &ico, &icoSize);
  uint32_t index = 0;
  for (const IconImage* image = entry.images; image; image = image->next, ++index) {
    bool drawn = image->readable != 0;
    // For a BMP-form image, readable sets both the intact and drawn flags; the last field says it
    // is not a PNG image.
    InstallerImage listed{image->width, image->height, image->bitCount, drawn, drawn, false};
    // The records were listed from a directory that the data holds whole.
    const uint8_t* record = located ? ico + kIconDirSize + index * kIconDirEntrySize : nullptr;
    uint32_t offset = record ? ReadLe32(record + kImageOffsetField) : 0;
    uint32_t length = record ? ReadLe32(record + kImageLengthField) : 0;
    uint32_t width = 0, height = 0;
    // An undrawn image is looked at again as a PNG. ReadPngSize gives the size from the header
    // alone, so the image is listed with its size even when its data fails to decode and intact is
    // false; its bit count is listed as 0.
    if (!drawn && record && offset < icoSize && ReadPngSize(ico + offset, icoSize - offset, &width, &height)) {
      RgbaImage decoded;
      std::string why;
      // offset < icoSize was tested above, so this subtraction cannot wrap; the decode runs only
      // when the whole length lies in the ICO data.
      bool intact = length <= icoSize - offset && DecodePngRgba(ico + offset, length, &decoded, &why);
      listed = InstallerImage{int32_t(width), int32_t(height), 0, intact, false, true};
    }
    images.push_back(listed);
  }
  return images;
}

uint32_t InstalledSize(const LibraryEntry& entry) {
  const uint8_t* icns = nullptr;
  uint32_t icnsSize = 0;
  if (entry.isIcns && LocateIcnsPayload(ViewOf(entry), &icns, &icnsSize)) return icnsSize;
  // An icns entry whose payload cannot be located counts as installing 0 bytes.
  return entry.isIcns ? 0 : entry.dataSize;
}
}  // namespace

bool ReadInstaller(const std::string& path, InstallerContents* contents, std::string* error) {
  LoadedPackage package{};
  LibraryEntry* library = nullptr;
  LibraryParseSummary summary{};
  if (!LoadLibrary(path, &package, &library, &summary, error)) return false;
  *contents = InstallerContents{};
  contents->totalSize = package.totalSize;
  // The code page the package records, with no override applied.
  contents->codePage = RecordedCodePageOf(package);
  for (const PackageFieldInfo& info : kPackageFields)
    FieldOf(contents->texts, info.field) = FieldOf(package.texts, info.field);

  // The installer's own library model decides which entries are kept.
  for (const LibraryEntry* entry = library; entry; entry = entry->next)
    contents->entries.push_back(InstallerEntry{entry->name, entry->formatCount, entry->isIcns != 0,
                                               std::vector<uint8_t>(entry->data, entry->data + entry->dataSize),
                                               InstalledSize(*entry), ImagesOf(*entry)});
  contents->droppedEntries = summary.droppedEntries;
  contents->listMalformed = summary.malformed;
  // Each entry's data was copied into its own vector, so both the list and the package can be
  // freed here.
  ReleaseLibraryList(library, NoPreviewRenderer());
  ReleaseLoadedPackage(&package);
  return true;
}

bool LoadInstallerLibrary(const std::string& path, LoadedPackage* package, LibraryEntry** library,
                          RecordedCodePage* codePage, std::string* error) {
  LibraryParseSummary summary{};
  if (!LoadLibrary(path, package, library, &summary, error)) return false;
  *codePage = RecordedCodePageOf(*package);
  return true;
}

// The records keep pointing into the package's bytes, which is why the package stays in *entries
// while the library list is freed.
bool ReadInstallerEntries(const std::string& path, InstallerEntries* entries, std::string* error) {
  *entries = InstallerEntries{};
  LibraryEntry* library = nullptr;
  LibraryParseSummary summary{};
  if (!LoadLibrary(path, &entries->package, &library, &summary, error)) return false;
  entries->codePage = RecordedCodePageOf(entries->package);
  // The library model's own rule decides which entries are kept; an install needs no images.
  size_t count = 0;
  for (const LibraryEntry* entry = library; entry; entry = entry->next) ++count;
  entries->entries.reserve(count);
  for (const LibraryEntry* entry = library; entry; entry = entry->next) {
    entries->entries.push_back(*entry);
    // The copied record would otherwise point at image nodes that ReleaseLibraryList frees.
    entries->entries.back().images = nullptr;
  }
  // Each copy's next pointer still points into the list about to be freed, so it is relinked to
  // its neighbour in the vector; the vector must not grow after this or the links would dangle.
  for (size_t i = 0; i < entries->entries.size(); ++i)
    entries->entries[i].next = i + 1 < entries->entries.size() ? &entries->entries[i + 1] : nullptr;
  entries->listMalformed = summary.malformed;
  ReleaseLibraryList(library, NoPreviewRenderer());
  return true;
}

void ReleaseInstallerEntries(InstallerEntries* entries) {
  ReleaseLoadedPackage(&entries->package);
  *entries = InstallerEntries{};
}
