/*
 * Checks a whole installer file and records each problem and warning as a finding, without
 * stopping at the first. CheckInstaller finds the package block, holds its stated size against the
 * file, inflates and parses it and settles the code page for names. It then passes the library
 * list to CheckLibrary and the bytes after the block to CheckCertificate, and returns true only
 * when both pass. CheckLibrary walks the entries with the list cursor and has CheckEntry test each
 * name, each ICO directory and, for icns entries, the wrapped icns file. Warn and Problem both
 * append findings, but only Problem makes a check fail.
 */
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
// Offset in the inflated package of the first text's 4-byte length field.
constexpr uint32_t kTextsStart = 8;

// Entries clash when these keys match: the name lower-cased in ASCII plus the extension it
// installs under, so an icns and an ico entry of the same name never clash.
std::string Folded(const char* name, bool icns) {
  std::string folded;
  for (const char* c = name; *c; ++c) folded += AsciiLower(*c);
  return folded + (icns ? ".icns" : ".ico");
}

// The byte after the agreement text, where the writer puts the list.
uint32_t EndOfTexts(const LoadedPackage& package) {
  uint32_t position = kTextsStart;
  for (const PackageFieldInfo& info : kPackageFields) {
    // Each text is a 4-byte length followed by that many bytes; the title is also followed by
    // kTitleReservedWords more. A 10-byte agreement text moves the position by 14.
    position += 4 + ReadLe32(package.buffer + position);
    if (info.field == PackageField::Title) position += kTitleReservedWords;
  }
  return position;
}

// U+FFFD in UTF-8; a converted name that holds it is taken to have had a byte the code page does
// not define.
constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

void Warn(InstallerCheck* check, const std::string& reason, uint32_t entry = 0, const std::string& name = "") {
  check->findings.push_back(CheckFinding{FindingSeverity::Warning, entry, name, reason});
}

// Records a problem. Returns false for the caller to pass on.
bool Problem(InstallerCheck* check, const std::string& reason, uint32_t entry = 0, const std::string& name = "") {
  check->findings.push_back(CheckFinding{FindingSeverity::Error, entry, name, reason});
  return false;
}

// On success sets *installed to what the entry installs: its data for an ICO entry, the wrapped
// icns file for an icns entry. On failure the problem is already recorded and *installed is left
// as it was.
bool CheckEntry(const PackageEntryView& entry, uint32_t index, InstallerCheck* check, uint64_t* installed) {
  // The name is converted first so that every later finding can quote it in readable form.
  std::string name = CodePageToUtf8(entry.name, check->codePage);
  if (name.find(kReplacementCharacter) != std::string::npos)
    Warn(check, "the name holds bytes that code page " + std::to_string(check->codePage) + " does not define", index,
         name);
  if (!IsSafeEntryName(entry.name, sizeof entry.name))
    return Problem(check, "the name is not a file name the installer can write", index, name);
  const uint8_t* ico = nullptr;
  uint32_t icoSize = 0;
  if (!LocateIcoFile(entry, &ico, &icoSize))
    return Problem(check, "the icns wrapper's preview runs past the entry's data", index, name);
  IcoCheck icoCheck{};
  std::string why;
  // In an icns entry the ICO file is the wrapper's preview, so its findings say so.
  std::string part = entry.isIcns ? "preview: " : "";
  if (!CheckIcoFile(ico, icoSize, &icoCheck, &why)) return Problem(check, part + why, index, name);
  if (icoCheck.drawnImages == 0)
    Warn(check, part + UndrawnReason(icoCheck) + "; the welcome page shows an empty cell", index, name);
  *installed = entry.dataSize;
  if (!entry.isIcns) return true;

  ++check->icnsEntries;
  const uint8_t* icns = nullptr;
  uint32_t icnsSize = 0;
  LocateIcnsPayload(entry, &icns, &icnsSize);
  std::vector<IcnsImageElement> images;
  if (!ListIcnsImages(icns, icnsSize, &images, &why)) return Problem(check, "the wrapped icns file: " + why, index, name);
  if (images.empty()) Warn(check, "the wrapped icns file holds no images", index, name);
  // The icns file states its own length, big-endian, at byte 4; a 1000-byte payload that states
  // 960 warns of 40 extra bytes.
  uint32_t stated = ReadBe32(icns + 4);
  if (stated != icnsSize) Warn(check, std::to_string(icnsSize - stated) + " bytes follow the icns file", index, name);
  *installed = icnsSize;
  return true;
}

// A failed entry does not stop the walk, so every bad entry gets a finding; a malformed record
// does stop it, since the cursor cannot move past it.
bool CheckLibrary(const LoadedPackage& package, InstallerCheck* check) {
  LibraryListCursor cursor{};
  if (!BeginLibraryList(package.list, package.listSize, &cursor)) return Problem(check, "the library list is cut short");
  std::map<std::string, uint32_t> names;
  uint64_t installed = 0;
  bool sound = true;
  PackageEntryView entry{};
  // Entries are counted from 1 so that 0 stays free to mean the file as a whole in CheckFinding.
  for (uint32_t index = 1;; ++index) {
    EntryRead read = NextLibraryEntry(&cursor, &entry);
    if (read == EntryRead::End) break;
    if (read == EntryRead::Malformed) return Problem(check, "its record runs past the end of the package", index);
    uint64_t entryInstalled = 0;
    if (!CheckEntry(entry, index, check, &entryInstalled)) {
      sound = false;
      continue;
    }
    installed += entryInstalled;
    ++check->entries;
    // emplace keeps the first index under each name, so every later duplicate points back to the
    // first entry that used it.
    auto taken = names.emplace(Folded(entry.name, entry.isIcns), index);
    if (!taken.second)
      Warn(check, "entry " + std::to_string(taken.first->second) + " has the same name; the installer will rename this one",
           index, CodePageToUtf8(entry.name, check->codePage));
  }
  // Once any entry has failed, the sums and trailing-byte tests are skipped, since the installed
  // total then leaves out the failed entries.
  if (!sound) return false;
  if (cursor.position != cursor.size) Warn(check, std::to_string(cursor.size - cursor.position) + " bytes follow the last entry");
  if (installed != package.totalSize)
    Warn(check, "the stated total size is " + std::to_string(package.totalSize) + " bytes, the entries install " +
                    std::to_string(installed));
  if (check->entries == 0) Warn(check, "the library has no entries");
  return true;
}

// blockEnd is the first byte after the package block. With no certificate table, any bytes past
// that point only warn; a table must start at or after blockEnd, end inside the file and hold at
// least 8 bytes.
bool CheckCertificate(const std::vector<uint8_t>& file, uint64_t blockEnd, InstallerCheck* check) {
  MemoryByteSource memory{file.data(), file.size()};
  PeCertificateTable table{};
  FindPeCertificateTable(MakeMemoryByteSource(&memory), &table);
  if (table.size == 0 && table.offset == 0) {
    if (file.size() > blockEnd) Warn(check, std::to_string(file.size() - blockEnd) + " bytes follow the package block");
    return true;
  }
  if (table.offset < blockEnd || uint64_t(table.offset) + table.size > file.size() || table.size < 8)
    return Problem(check, "the certificate table (bytes " + std::to_string(table.offset) + " to " +
                              std::to_string(uint64_t(table.offset) + table.size) + ") overlaps the package or leaves the file");
  check->certificateSize = table.size;
  return true;
}
}  // namespace

bool CheckInstaller(const std::vector<uint8_t>& file, InstallerCheck* check, int codePageOverride) {
  *check = InstallerCheck{};
  // A provisional code page, so that failures found before the package is parsed still report one;
  // ChooseCodePage replaces it later.
  check->codePage = codePageOverride ? codePageOverride : kDefaultCodePage;
  check->codePageOrigin = codePageOverride ? "--codepage" : "default";
  MemoryByteSource memory{file.data(), file.size()};
  ByteSource source = MakeMemoryByteSource(&memory);
  uint64_t offset = 0;
  PackageError error = FindPackageBlockOffset(source, &offset);
  auto fail = [&](const std::string& problem) { return Problem(check, problem); };
  if (error != PackageError::None) return fail(PackageErrorText(error));
  if (file.size() - offset < kBlockFieldSize) return fail(PackageErrorText(PackageError::NoBlock));
  uint32_t blockSize = ReadLe32(&file[offset]);
  if (blockSize < kBlockFieldSize) return fail(PackageErrorText(PackageError::BlockTooSmall));
  // The limit is computed by subtraction, so a huge stated size cannot wrap the sum.
  if (blockSize > file.size() - offset - kBlockFieldSize)
    return fail("the package block states " + std::to_string(blockSize) + " bytes, the file holds " +
                std::to_string(file.size() - offset - kBlockFieldSize) + " after its header");
  uint32_t inflatedSize = 0;
  uint8_t* inflated = InflatePackageBlock(&file[offset + kBlockFieldSize], blockSize, &inflatedSize, &error);
  if (!inflated) return fail(PackageErrorText(error));
  uint32_t stated = ReadLe32(&file[offset + kBlockFieldSize]);
  // A mismatch between the inflated length and the length stated at the start of the block is only
  // a warning.
  if (inflatedSize != stated)
    Warn(check, "the package inflates to " + std::to_string(inflatedSize) + " bytes, its header states " +
                    std::to_string(stated));
  check->packageSize = inflatedSize;
  check->payloadSize = blockSize - kBlockFieldSize;

  LoadedPackage package{};
  error = ParsePackage(inflated, inflatedSize, &package);
  if (error != PackageError::None) {
    // Only this path frees the inflated buffer here; once parsing succeeds, ReleaseLoadedPackage
    // does the freeing.
    std::free(inflated);
    return fail(PackageErrorText(error));
  }
  std::string warning;
  CodePageReading reading = ChooseCodePage(RecordedCodePageOf(package), codePageOverride, &warning);
  if (!warning.empty()) Warn(check, warning);
  check->codePage = reading.codePage;
  check->codePageOrigin = reading.origin;
  // The writer puts the list straight after the texts, so a gap means filler bytes.
  if (package.list != package.buffer + EndOfTexts(package)) Warn(check, "filler bytes lie between the texts and the library list");
  bool librarySound = CheckLibrary(package, check);
  // The package is released before the certificate check, which reads only the file.
  ReleaseLoadedPackage(&package);
  bool certificateSound = CheckCertificate(file, offset + kBlockFieldSize + blockSize, check);
  // Both checks run before this line, so the findings cover the library and the certificate even
  // when one of them fails.
  return librarySound && certificateSound;
}

std::string DescribeFinding(const CheckFinding& finding) {
  // Entry 0 is the file or package as a whole and gets no prefix; an entry with an empty name gets
  // "entry 3: reason".
  if (!finding.entry) return finding.reason;
  return "entry " + std::to_string(finding.entry) + (finding.name.empty() ? "" : " '" + finding.name + "'") + ": " +
         finding.reason;
}

std::vector<std::string> DescribeFindings(const InstallerCheck& check, FindingSeverity severity) {
  std::vector<std::string> described;
  for (const CheckFinding& finding : check.findings)
    if (finding.severity == severity) described.push_back(DescribeFinding(finding));
  return described;
}

// Warnings never count here; only findings of Error severity do.
bool HasProblems(const InstallerCheck& check) {
  for (const CheckFinding& finding : check.findings)
    if (finding.severity == FindingSeverity::Error) return true;
  return false;
}

std::string FirstProblem(const InstallerCheck& check) {
  for (const CheckFinding& finding : check.findings)
    if (finding.severity == FindingSeverity::Error) return DescribeFinding(finding);
  return "";
}
