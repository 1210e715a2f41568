/*
 * Builds Windows installers in memory, joining a test PE32 stub with a compressed package, and
 * runs CheckInstaller on them. Results are read through FirstProblem, DescribeFindings,
 * HasProblems and the findings list. Helpers make the stub signable by giving it 16 data
 * directories, and they imitate Authenticode signing by appending a certificate table and pointing
 * the security directory at it. Each failure case damages either the package source before
 * building or the finished file after, and expects a phrase in the first error. Further tests
 * cover reporting every bad entry, warnings that do not fail the check, and how signing affects
 * finding the package block.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "authoring_images.h"
#include "imaging/ico_writer.h"
#include "inspect/installer_check.h"
#include "package/byte_order.h"
#include "package/package_reader.h"
#include "package/package_writer.h"
#include "package/pe_certificate.h"
#include "test_executable.h"
#include "unit/package_fixtures.h"

namespace {
// The package block starts right after these stub bytes, which the 'no block' and 'certificate
// inside the block' cases rely on.
constexpr uint32_t kStubSize = 0x3000;

// A PE32 stub whose optional header has the 16 data directories that signing tools fill in.
std::vector<uint8_t> MakeSignableStub() {
  std::vector<uint8_t> stub = MakeTestExecutable(kStubSize);
  // The value at kLfanewOffset locates the PE header, and skipping the signature and COFF header
  // lands on the optional header. Its magic is set to PE32 so the first entry of
  // kOptionalHeaderLayouts describes it.
  uint32_t optional = ReadLe32(&stub[kLfanewOffset]) + kPeSignatureAndCoffSize;
  WriteLe16(&stub[optional], kPe32Magic);
  WriteLe32(&stub[optional + kOptionalHeaderLayouts[0].directoryCountOffset], kMaxDataDirectories);
  return stub;
}

// The file offset of a PE32 file's certificate (security) directory entry.
uint32_t SecurityEntry(const std::vector<uint8_t>& file) {
  // Directory entries are kDirectoryEntrySize bytes each, so the security entry sits
  // kSecurityDirectory entries past the start of the directories.
  return ReadLe32(&file[kLfanewOffset]) + kPeSignatureAndCoffSize + kOptionalHeaderLayouts[0].directoriesOffset +
         kSecurityDirectory * kDirectoryEntrySize;
}

// What Authenticode signing does to a file: pad it to 8 bytes, append a certificate table and
// record it in the security directory.
void Sign(std::vector<uint8_t>* file) {
  while (file->size() % 8) file->push_back(0);
  // The offset is taken after padding, since it is what the security entry will record as the
  // table's start.
  uint32_t offset = uint32_t(file->size());
  std::vector<uint8_t> table(64, 0x5A);
  // The table's first four bytes hold its own length, 64, the same size the directory entry
  // records.
  WriteLe32(&table[0], uint32_t(table.size()));
  table[4] = 0x00, table[5] = 0x02, table[6] = 0x02, table[7] = 0x00;
  file->insert(file->end(), table.begin(), table.end());
  uint32_t entry = SecurityEntry(*file);
  // The security entry holds a file offset and a size, both describing the appended table.
  WriteLe32(&(*file)[entry], offset);
  WriteLe32(&(*file)[entry + 4], uint32_t(table.size()));
}

std::vector<uint8_t> SmallIco() { return WriteBmpIco({Solid(16, {10, 20, 30, 255})}); }

// A one-image ICO whose image is stored as PNG. The 6-byte header has type 1 at byte 2 and count 1
// at byte 4, and the single 16-byte directory entry gives 16 x 16, one plane and 32 bits. The
// entry's size is at byte 14 and its offset at 18, which is 22, right after the directory.
std::vector<uint8_t> PngOnlyIco() {
  std::vector<uint8_t> png = EncodeRgbaPng(Solid(16, {10, 20, 30, 255}));
  std::vector<uint8_t> ico(22 + png.size(), 0);
  ico[2] = 1, ico[4] = 1, ico[6] = 16, ico[7] = 16, ico[10] = 1, ico[12] = 32;
  WriteLe32(&ico[14], uint32_t(png.size()));
  WriteLe32(&ico[18], 22);
  std::copy(png.begin(), png.end(), ico.begin() + 22);
  return ico;
}

std::vector<uint8_t> SmallIcns() { return MakeIcns({{"icp4", EncodeRgbaPng(Solid(16, {1, 2, 3, 255}))}}); }

// Two entries: a plain ICO, and one whose data wraps an ICO preview with an icns file. totalSize
// counts Computer's ICO and the icns file but not Trash's preview ICO. The 'total size' and
// 'nothing to preview' cases show it must equal this sum to avoid a warning.
PackageSource SoundSource() {
  PackageSource source{};
  source.texts.title = "Desk";
  std::vector<uint8_t> icns = SmallIcns();
  source.entries.push_back({"Computer", 1, SmallIco()});
  source.entries.push_back({"Trash", 1, WrapIcns(SmallIco(), icns)});
  source.totalSize = uint32_t(SmallIco().size() + icns.size());
  return source;
}

// The default argument makes a fresh signable stub on each call; the package is built, compressed
// and joined to it.
std::vector<uint8_t> Installer(const PackageSource& source, const std::vector<uint8_t>& stub = MakeSignableStub()) {
  return package_fixtures::Installer(package_fixtures::Compress(BuildPackage(source)), stub);
}

// CheckInstaller fills check, and the returned text is its first error, empty when there is none.
std::string Problem(const std::vector<uint8_t>& file, InstallerCheck* check) {
  CheckInstaller(file, check);
  return FirstProblem(*check);
}
}  // namespace

TEST(CheckInstaller, ASoundInstallerPassesSignedOrNot) {
  std::vector<uint8_t> installer = Installer(SoundSource());
  InstallerCheck check;
  // On the unsigned file certificateSize stays 0.
  ASSERT_TRUE(CheckInstaller(installer, &check)) << FirstProblem(check);
  EXPECT_EQ(check.entries, 2u);
  EXPECT_EQ(check.icnsEntries, 1u);
  EXPECT_EQ(check.certificateSize, 0u);
  EXPECT_EQ(DescribeFindings(check, FindingSeverity::Warning), std::vector<std::string>{});
  EXPECT_FALSE(HasProblems(check));
  EXPECT_EQ(FirstProblem(check), "");

  // Signing appends a 64-byte table after the package block; the same check object is run again
  // and must report that size, still with no warnings.
  Sign(&installer);
  ASSERT_TRUE(CheckInstaller(installer, &check)) << FirstProblem(check);
  EXPECT_EQ(check.certificateSize, 64u);
  EXPECT_EQ(DescribeFindings(check, FindingSeverity::Warning), std::vector<std::string>{});
  EXPECT_FALSE(HasProblems(check));
  EXPECT_EQ(FirstProblem(check), "");
}

TEST(CheckInstaller, NamesTheFirstProblem) {
  using Edit = std::function<void(PackageSource*, std::vector<uint8_t>*)>;
  // Each Edit is called twice per case: first with a null file to change the source before
  // building, then with the built file. source() acts only on the first call and file() only on
  // the second, so one table can mix both kinds.
  auto source = [](std::function<void(PackageSource*)> edit) {
    return Edit([edit](PackageSource* s, std::vector<uint8_t>* f) {
      if (!f) edit(s);
    });
  };
  auto file = [](std::function<void(std::vector<uint8_t>*)> edit) {
    return Edit([edit](PackageSource*, std::vector<uint8_t>* f) {
      if (f) edit(f);
    });
  };
  // Edits to an ICO follow its layout: byte 2 is the directory type, byte 4 the image count and
  // offset 18 the image's offset. The single image's header starts at 22, with width at +4 and
  // height at +8. In Trash's wrapper, a large value at offset 4 makes the preview run past it, and
  // the preview ICO begins at offset 8. A count of 200 makes the directory 6 + 200 x 16 bytes,
  // past the file's end.
  struct {
    const char* name;
    Edit edit;
    const char* problem;
  } cases[] = {
      {"no block", file([](std::vector<uint8_t>* f) { f->resize(kStubSize); }), "no package block"},
      {"block cut short", file([](std::vector<uint8_t>* f) { f->resize(f->size() - 3); }), "the package block states"},
      {"damaged stream", file([](std::vector<uint8_t>* f) { (*f)[f->size() - 6] ^= 0x55; }), "damaged"},
      {"not a program", file([](std::vector<uint8_t>* f) { (*f)[0] = 'N'; }), "not a Windows executable"},
      {"entry not an ICO", source([](PackageSource* s) { s->entries[0].data.assign(40, 7); }),
       "entry 1 'Computer': not an ICO file"},
      {"image outside the ICO", source([](PackageSource* s) { WriteLe32(&s->entries[0].data[18], 5000); }),
       "entry 1 'Computer': image 1 of 1 lies outside the file"},
      {"cursor", source([](PackageSource* s) { s->entries[0].data[2] = 2; }),
       "entry 1 'Computer': a cursor (an ICO directory of type 2), not an icon file"},
      {"PNG file as an entry", source([](PackageSource* s) { s->entries[0].data = EncodeRgbaPng(Solid(16, {1, 2, 3, 255})); }),
       "entry 1 'Computer': a PNG image, not an ICO file"},
      {"negative height", source([](PackageSource* s) { WriteLe32(&s->entries[0].data[22 + 8], uint32_t(-32)); }),
       "entry 1 'Computer': image 1 of 1 is damaged: its header states a negative height (-32)"},
      {"too wide", source([](PackageSource* s) { WriteLe32(&s->entries[0].data[22 + 4], 70000); }),
       "image 1 of 1 is damaged: its header states 70000 x 16 pixels, more than the 4096 a side the installer reads"},
      {"rows past the block", source([](PackageSource* s) { WriteLe32(&s->entries[0].data[22 + 4], 64); }),
       "image 1 of 1 is damaged: its header states 64 x 16 pixels at 32 bits, whose rows need 4136 bytes; its block holds"},
      {"damaged preview image", source([](PackageSource* s) { WriteLe32(&s->entries[1].data[8 + 22 + 8], 0x7FFFFFFF); }),
       "entry 2 'Trash': preview: image 1 of 1 is damaged: its header states 16 x 1073741823 pixels"},
      {"directory longer than the ICO", source([](PackageSource* s) { s->entries[0].data[4] = 200; }),
       "runs past the end of the file"},
      {"preview past the wrapper", source([](PackageSource* s) { WriteLe32(&s->entries[1].data[4], 1u << 20); }),
       "entry 2 'Trash': the icns wrapper's preview runs past"},
      {"preview not an ICO", source([](PackageSource* s) { s->entries[1].data[8] = 9; }),
       "entry 2 'Trash': preview: not an ICO file"},
      {"wrapped file not icns",
       source([](PackageSource* s) { s->entries[1].data = WrapIcns(SmallIco(), std::vector<uint8_t>(20, 1)); }),
       "entry 2 'Trash': the wrapped icns file: not an icns file"},
      {"unsafe name", source([](PackageSource* s) { s->entries[0].name = "C:evil"; }),
       "entry 1 'C:evil': the name is not a file name"},
      {"certificate inside the block", file([](std::vector<uint8_t>* f) {
         Sign(f);
         WriteLe32(&(*f)[SecurityEntry(*f)], kStubSize + 8);
       }),
       "the certificate table"},
  };
  // Only the expected phrase must appear in the first problem, so messages may carry more detail.
  // In 'damaged preview image', the stored 2147483647 is reported as 1073741823, half of it.
  // 'certificate inside the block' points the entry at kStubSize + 8, inside the package.
  for (const auto& c : cases) {
    PackageSource packageSource = SoundSource();
    c.edit(&packageSource, nullptr);
    std::vector<uint8_t> installer = Installer(packageSource);
    c.edit(&packageSource, &installer);
    InstallerCheck check;
    std::string problem = Problem(installer, &check);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
  }
}

TEST(CheckInstaller, AListThatPromisesMoreEntriesThanItHoldsFails) {
  std::vector<uint8_t> package = BuildPackage(SoundSource());
  // The entry count sits at 8 plus the value in the package's first four bytes; raising it from 2
  // to 3 sends the reader after a record that is not there.
  WriteLe32(&package[8 + ReadLe32(&package[0])], 3);
  std::vector<uint8_t> installer = package_fixtures::Installer(package_fixtures::Compress(package), MakeSignableStub());
  InstallerCheck check;
  EXPECT_EQ(Problem(installer, &check), "entry 3: its record runs past the end of the package");
}

TEST(CheckInstaller, FindsEveryBadEntryNotJustTheFirst) {
  PackageSource source = SoundSource();
  // Inserting Odd first shifts Computer to entry 2 and Trash to entry 3; Odd's PNG-only image
  // draws a warning, not an error.
  source.entries.insert(source.entries.begin(), {"Odd", 1, PngOnlyIco()});
  source.entries[1].data.assign(40, 7);                // Computer: not an ICO file
  WriteLe32(&source.entries[2].data[4], 1u << 20);     // Trash: the preview runs past the wrapper
  InstallerCheck check;
  EXPECT_FALSE(CheckInstaller(Installer(source), &check));
  EXPECT_TRUE(HasProblems(check));
  // FirstProblem skips Odd's warning, which comes earlier in findings, and gives the first error,
  // whose text adds detail after the reason.
  EXPECT_EQ(FirstProblem(check), "entry 2 'Computer': not an ICO file (no icon directory)");
  std::vector<std::string> problems = DescribeFindings(check, FindingSeverity::Error);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], FirstProblem(check));
  EXPECT_EQ(problems[1], "entry 3 'Trash': the icns wrapper's preview runs past the entry's data");
  std::vector<std::string> warnings = DescribeFindings(check, FindingSeverity::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("entry 1 'Odd': all its images are stored in PNG form", 0), 0u) << warnings[0];
  struct {
    FindingSeverity severity;
    uint32_t entry;
    const char* name;
    const char* reason;
  } expected[] = {
      {FindingSeverity::Warning, 1, "Odd", "all its images are stored in PNG form"},
      {FindingSeverity::Error, 2, "Computer", "not an ICO file"},
      {FindingSeverity::Error, 3, "Trash", "the icns wrapper's preview runs past the entry's data"},
  };
  // Findings keep entry order across severities, each holding the 1-based entry number and name
  // apart from the reason, which is compared only as a prefix.
  ASSERT_EQ(check.findings.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const CheckFinding& finding = check.findings[i];
    EXPECT_EQ(finding.severity, expected[i].severity) << i;
    EXPECT_EQ(finding.entry, expected[i].entry) << i;
    EXPECT_EQ(finding.name, expected[i].name) << i;
    EXPECT_EQ(finding.reason.compare(0, std::strlen(expected[i].reason), expected[i].reason), 0) << finding.reason;
  }
}

TEST(CheckInstaller, WarnsOfWhatWorksButIsNotMeant) {
  struct {
    const char* name;
    std::function<void(PackageSource*)> edit;
    const char* warning;
  } cases[] = {
      {"renamed on install", [](PackageSource* s) { s->entries.push_back({"COMPUTER", 1, SmallIco()}); s->totalSize += uint32_t(SmallIco().size()); },
       "entry 3 'COMPUTER': entry 1 has the same name; the installer will rename this one"},
      {"nothing to preview", [](PackageSource* s) { s->entries[0].data = PngOnlyIco(); s->totalSize = uint32_t(PngOnlyIco().size() + SmallIcns().size()); },
       "entry 1 'Computer': all its images are stored in PNG form; the welcome page shows an empty cell"},
      {"total size", [](PackageSource* s) { s->totalSize += 1; }, "the stated total size is"},
  };
  // Each edit must yield exactly one warning. The renamed and PNG-only cases adjust totalSize so
  // the size warning stays away, and 'COMPUTER' clashes with 'Computer' despite the letter case.
  // The check must still pass with no problems.
  for (const auto& c : cases) {
    PackageSource source = SoundSource();
    c.edit(&source);
    InstallerCheck check;
    ASSERT_TRUE(CheckInstaller(Installer(source), &check)) << c.name << ": " << FirstProblem(check);
    std::vector<std::string> warnings = DescribeFindings(check, FindingSeverity::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_EQ(warnings[0].compare(0, std::strlen(c.warning), c.warning), 0) << c.name << ": " << warnings[0];
    EXPECT_FALSE(HasProblems(check)) << c.name;
  }
}

TEST(SignedInstaller, TheStubFindsItsBlockBeforeTheCertificateTable) {
  std::vector<uint8_t> installer = Installer(SoundSource());
  Sign(&installer);
  // The certificate table now follows the package block, yet loading from the whole file must
  // still find the block and its title.
  MemoryByteSource memory{installer.data(), installer.size()};
  LoadedPackage package{};
  ASSERT_EQ(LoadPackageFrom(MakeMemoryByteSource(&memory), &package), PackageError::None);
  EXPECT_STREQ(package.texts.title, "Desk");
  ReleaseLoadedPackage(&package);
}

TEST(SignedInstaller, ASignedStubLosesItsCertificateEntryWhenJoined) {
  std::vector<uint8_t> stub = MakeSignableStub();
  Sign(&stub);
  // The stub is signed and given a nonzero checksum before joining; the expectations require
  // joining to zero both its security entry and its checksum field.
  uint32_t checksumField = ReadLe32(&stub[kLfanewOffset]) + kPeSignatureAndCoffSize + kChecksumOffset;
  WriteLe32(&stub[checksumField], 0x1234);
  std::vector<uint8_t> installer = Installer(SoundSource(), stub);

  MemoryByteSource memory{installer.data(), installer.size()};
  PeCertificateTable table{};
  ASSERT_TRUE(FindPeCertificateTable(MakeMemoryByteSource(&memory), &table));
  EXPECT_EQ(table.offset, 0u);
  EXPECT_EQ(table.size, 0u);
  EXPECT_EQ(ReadLe32(&installer[checksumField]), 0u);
  InstallerCheck check;
  // With the entry cleared, the joined file passes the check as an unsigned installer.
  EXPECT_TRUE(CheckInstaller(installer, &check)) << FirstProblem(check);
}
