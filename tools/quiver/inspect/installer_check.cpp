#include "inspect/installer_check.h"

#include <cstdlib>
#include <map>

#include "language/ascii_case.h"
#include "text/codepage.h"
#include "imaging/icns_images.h"
#include "inspect/ico_check.h"
#include "install/entry_name.h"
#include "package/block_locator.h"
#include "package/byte_order.h"
#include "package/library_list.h"
#include "package/package_reader.h"
#include "package/pe_certificate.h"
#include "text/package_code_page.h"

namespace {
constexpr uint32_t kBlockHeaderSize = 4;  // B
constexpr uint32_t kTextsStart = 8;

std::string Folded(const char* name, bool icns) {
  std::string folded;
  for (const char* c = name; *c; ++c) folded += AsciiLower(*c);
  return folded + (icns ? ".icns" : ".ico");
}

// The byte after the agreement text, where the writer puts the list.
uint32_t EndOfTexts(const LoadedPackage& package) {
  uint32_t position = kTextsStart;
  for (const PackageFieldInfo& info : kPackageFields) {
    position += 4 + ReadLe32(package.buffer + position);
    if (info.field == PackageField::Title) position += kTitleReservedWords;
  }
  return position;
}

constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

bool CheckEntry(const PackageEntryView& entry, uint32_t index, InstallerCheck* check, uint64_t* installed) {
  std::string name = CodePageToUtf8(entry.name, check->codePage);
  std::string label = "entry " + std::to_string(index) + " '" + name + "'";
  if (name.find(kReplacementCharacter) != std::string::npos)
    check->warnings.push_back(label + ": the name holds bytes that code page " + std::to_string(check->codePage) +
                              " does not define");
  if (!IsSafeEntryName(entry.name, sizeof entry.name)) {
    check->problem = label + ": the name is not a file name the installer can write";
    return false;
  }
  const uint8_t* ico = nullptr;
  uint32_t icoSize = 0;
  if (!LocateIcoFile(entry, &ico, &icoSize)) {
    check->problem = label + ": the icns wrapper's preview runs past the entry's data";
    return false;
  }
  IcoCheck icoCheck{};
  std::string why;
  if (!CheckIcoFile(ico, icoSize, &icoCheck, &why)) {
    check->problem = label + (entry.isIcns ? ": preview: " : ": ") + why;
    return false;
  }
  if (icoCheck.drawnImages == 0)
    check->warnings.push_back(label + (entry.isIcns ? ": preview: " : ": ") + UndrawnReason(icoCheck) +
                              "; the welcome page shows an empty cell");
  *installed = entry.dataSize;
  if (!entry.isIcns) return true;

  ++check->icnsEntries;
  const uint8_t* icns = nullptr;
  uint32_t icnsSize = 0;
  LocateIcnsPayload(entry, &icns, &icnsSize);
  std::vector<IcnsImageElement> images;
  if (!ListIcnsImages(icns, icnsSize, &images, &why)) {
    check->problem = label + ": the wrapped icns file: " + why;
    return false;
  }
  if (images.empty()) check->warnings.push_back(label + ": the wrapped icns file holds no images");
  uint32_t stated = ReadBe32(icns + 4);
  if (stated != icnsSize)
    check->warnings.push_back(label + ": " + std::to_string(icnsSize - stated) + " bytes follow the icns file");
  *installed = icnsSize;
  return true;
}

bool CheckLibrary(const LoadedPackage& package, InstallerCheck* check) {
  LibraryListCursor cursor{};
  if (!BeginLibraryList(package.list, package.listSize, &cursor)) {
    check->problem = "the library list is cut short";
    return false;
  }
  std::map<std::string, uint32_t> names;
  uint64_t installed = 0;
  PackageEntryView entry{};
  for (uint32_t index = 1;; ++index) {
    EntryRead read = NextLibraryEntry(&cursor, &entry);
    if (read == EntryRead::End) break;
    if (read == EntryRead::Malformed) {
      check->problem = "entry " + std::to_string(index) + ": its record runs past the end of the package";
      return false;
    }
    uint64_t entryInstalled = 0;
    if (!CheckEntry(entry, index, check, &entryInstalled)) return false;
    installed += entryInstalled;
    ++check->entries;
    auto taken = names.emplace(Folded(entry.name, entry.isIcns), index);
    if (!taken.second)
      check->warnings.push_back("entry " + std::to_string(index) + " '" + CodePageToUtf8(entry.name, check->codePage) +
                                "' has the name of entry " +
                                std::to_string(taken.first->second) + "; the installer will rename it");
  }
  if (cursor.position != cursor.size)
    check->warnings.push_back(std::to_string(cursor.size - cursor.position) + " bytes follow the last entry");
  if (installed != package.totalSize)
    check->warnings.push_back("the stated total size is " + std::to_string(package.totalSize) + " bytes, the entries install " +
                              std::to_string(installed));
  if (check->entries == 0) check->warnings.push_back("the library has no entries");
  return true;
}

bool CheckCertificate(const std::vector<uint8_t>& file, uint64_t blockEnd, InstallerCheck* check) {
  MemoryByteSource memory{file.data(), file.size()};
  PeCertificateTable table{};
  FindPeCertificateTable(MakeMemoryByteSource(&memory), &table);
  if (table.size == 0 && table.offset == 0) {
    if (file.size() > blockEnd)
      check->warnings.push_back(std::to_string(file.size() - blockEnd) + " bytes follow the package block");
    return true;
  }
  if (table.offset < blockEnd || uint64_t(table.offset) + table.size > file.size() || table.size < 8) {
    check->problem = "the certificate table (bytes " + std::to_string(table.offset) + " to " +
                     std::to_string(uint64_t(table.offset) + table.size) + ") overlaps the package or leaves the file";
    return false;
  }
  check->certificateSize = table.size;
  return true;
}
}  // namespace

bool CheckInstaller(const std::vector<uint8_t>& file, InstallerCheck* check, int codePageOverride) {
  *check = InstallerCheck{};
  check->codePage = codePageOverride ? codePageOverride : kDefaultCodePage;
  check->codePageOrigin = codePageOverride ? "--codepage" : "default";
  MemoryByteSource memory{file.data(), file.size()};
  ByteSource source = MakeMemoryByteSource(&memory);
  uint64_t offset = 0;
  PackageError error = FindPackageBlockOffset(source, &offset);
  auto fail = [&](const std::string& problem) {
    check->problem = problem;
    return false;
  };
  if (error != PackageError::None) return fail(PackageErrorText(error));
  if (file.size() - offset < kBlockHeaderSize) return fail(PackageErrorText(PackageError::NoBlock));
  uint32_t blockSize = ReadLe32(&file[offset]);
  if (blockSize < 4) return fail(PackageErrorText(PackageError::BlockTooSmall));
  if (blockSize > file.size() - offset - kBlockHeaderSize)
    return fail("the package block states " + std::to_string(blockSize) + " bytes, the file holds " +
                std::to_string(file.size() - offset - kBlockHeaderSize) + " after its header");
  uint32_t inflatedSize = 0;
  uint8_t* inflated = InflatePackageBlock(&file[offset + kBlockHeaderSize], blockSize, &inflatedSize, &error);
  if (!inflated) return fail(PackageErrorText(error));
  uint32_t stated = ReadLe32(&file[offset + kBlockHeaderSize]);
  if (inflatedSize != stated)
    check->warnings.push_back("the package inflates to " + std::to_string(inflatedSize) + " bytes, its header states " +
                              std::to_string(stated));
  check->packageSize = inflatedSize;
  check->payloadSize = blockSize - 4;

  LoadedPackage package{};
  error = ParsePackage(inflated, inflatedSize, &package);
  if (error != PackageError::None) {
    std::free(inflated);
    return fail(PackageErrorText(error));
  }
  std::string warning;
  CodePageReading reading = ChooseCodePage(RecordedCodePageOf(package), codePageOverride, &warning);
  if (!warning.empty()) check->warnings.push_back(warning);
  check->codePage = reading.codePage;
  check->codePageOrigin = reading.origin;
  if (package.list != package.buffer + EndOfTexts(package))
    check->warnings.push_back("filler bytes lie between the texts and the library list");
  bool ok = CheckLibrary(package, check);
  ReleaseLoadedPackage(&package);
  return ok && CheckCertificate(file, offset + kBlockHeaderSize + blockSize, check);
}
