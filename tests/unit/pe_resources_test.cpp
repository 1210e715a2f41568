/*
 * Tests the PE resource code: product-version parsing, building a resource section and reading it
 * back in loader order, rewriting an image's resource section, replacing its first icon group and
 * building a version resource. Round trips feed the writers' output straight to ReadResourceTree,
 * ReadPeImage and ReadImageResources, so writer and reader must agree. Images come from MakeImage
 * specs of section name, RVA and fill byte. Refusal cases copy a good image or section, patch one
 * little-endian field and expect failure with an error naming the cause.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "package/byte_order.h"
#include "package/pe_format.h"
#include "pe/icon_group.h"
#include "pe/pe_image.h"
#include "pe/resource_writer.h"
#include "pe/version_resource.h"
#include "unit/pe_image_builder.h"

namespace {
// Six resources that cover each sort level: a named type among numbered ones, type 6 with one name
// in two languages, and type 14 with two names given out of order. dataSize sets only the size of
// the PICTURES payload, which lets tests grow the section.
std::vector<PeResource> SampleResources(size_t dataSize) {
  return {
      {{u"", 24}, {u"", 1}, 0, 0, {'<', 'x', '/', '>'}},
      {{u"PICTURES", 0}, {u"", 7}, 0x0409, 0, std::vector<uint8_t>(dataSize, 0xAB)},
      {{u"", 6}, {u"", 2}, 0x0407, 0, {1, 2, 3}},
      {{u"", 6}, {u"", 2}, 0x0409, 1252, {4, 5}},
      {{u"", 14}, {u"ZED", 0}, 0, 0, {6}},
      {{u"", 14}, {u"ALPHA", 0}, 0, 0, {7}},
  };
}
}  // namespace

// Two to four dot-separated decimal parts, each at most 65535, with missing parts zeroed; leading
// zeros pass ("007" is 7), but a six-digit part such as "000001" is refused.
TEST(ProductVersion, TwoToFourWholeNumbersUpTo65535) {
  struct {
    const char* text;
    bool valid;
    uint16_t parts[4];
  } cases[] = {
      {"1.0", true, {1, 0, 0, 0}},          {"2.1", true, {2, 1, 0, 0}},
      {"3.2.1", true, {3, 2, 1, 0}},        {"65535.0.65535.7", true, {65535, 0, 65535, 7}},
      {"007.01", true, {7, 1, 0, 0}},       {"1", false, {}},
      {"", false, {}},                      {"1.", false, {}},
      {".1", false, {}},                    {"1..2", false, {}},
      {"1.2.3.4.5", false, {}},             {"65536.0", false, {}},
      {"1.000001", false, {}},              {"v1.0", false, {}},
      {"1.0-beta", false, {}},              {"1,0", false, {}},
      {" 1.0", false, {}},                  {"99999999999.1", false, {}},
  };
  for (const auto& c : cases) {
    // Starting at 9 catches a parser that leaves trailing parts unset: "2.1" must give 2, 1, 0, 0.
    uint16_t parts[4] = {9, 9, 9, 9};
    EXPECT_EQ(ParseProductVersion(c.text, parts), c.valid) << c.text;
    if (!c.valid) continue;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i], c.parts[i]) << c.text << " part " << i;
  }
}

TEST(ResourceTree, ReadsBackWhatItBuildsInTheLoadersOrder) {
  std::vector<PeResource> written = SampleResources(100), read;
  std::vector<uint8_t> section;
  std::string error;
  ASSERT_TRUE(BuildResourceSection(written, 0x5000, &section, &error)) << error;
  ASSERT_TRUE(ReadResourceTree(section.data(), section.size(), 0x5000, &read, &error)) << error;
  // Named types before numbered ones, names by code unit, languages ascending.
  const size_t order[] = {1, 2, 3, 5, 4, 0};
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    // Traced: PICTURES (1) comes first as the only named type, then type 6 in 0x0407 (2) and then
    // 0x0409 (3), then type 14 with ALPHA (5) before ZED (4), and type 24 (0) last.
    const PeResource& expected = written[order[i]];
    EXPECT_TRUE(read[i].type == expected.type && read[i].name == expected.name) << i;
    EXPECT_EQ(read[i].language, expected.language) << i;
    EXPECT_EQ(read[i].codePage, expected.codePage) << i;
    EXPECT_EQ(read[i].data, expected.data) << i;
  }
}

TEST(ResourceTree, RefusesDirectoriesThatLeaveTheSectionOrLoop) {
  std::vector<uint8_t> good;
  std::string built;
  ASSERT_TRUE(BuildResourceSection(SampleResources(10), 0x5000, &good, &built)) << built;
  // Offsets in the built section: the root's first entry at 16; its target directory's first
  // entry is at 16 + 16 + 6 * 8 = 80 (the PICTURES type's name directory, one entry).
  struct {
    const char* what;
    uint32_t offset;
    uint32_t value;
  } cases[] = {
      {"a type entry pointing back at the root", 20, 0x80000000u},
      {"a type entry pointing past the end", 20, 0x80000000u | 0xFFFF0u},
      {"a name string past the end", 16, 0x80000000u | 0xFFFF0u},
      {"a root claiming 60000 entries", 12, 60000},
      {"a leaf where a directory belongs", 20, 64},
      {"an id above 65535", 24, 0x10000},
  };
  // An entry is an id, or a name offset when its top bit is set, followed by a child offset that
  // is a directory when its top bit is set and a data entry otherwise. So 0x80000000 at 20 loops
  // the first type back to the root, 0x800FFFF0 sends it or its name far past the small section,
  // 64 makes a data entry stand for a directory, 0x10000 at 24 gives the second, numbered type a
  // 17-bit id, and 60000 named entries would need 480000 bytes.
  for (const auto& c : cases) {
    std::vector<uint8_t> section = good;
    // The named-entry count is 16 bits wide; a 32-bit write would also overwrite the id-entry
    // count at 14.
    if (c.offset == 12) WriteLe16(&section[12], uint16_t(c.value));
    else WriteLe32(&section[c.offset], c.value);
    std::vector<PeResource> read;
    std::string error;
    EXPECT_FALSE(ReadResourceTree(section.data(), section.size(), 0x5000, &read, &error)) << c.what;
    EXPECT_NE(error.find("resource directory:"), std::string::npos) << c.what << ": " << error;
  }
  // Data outside the section: the first data entry's RVA moved before it.
  std::vector<PeResource> read;
  std::string error;
  // The section built for 0x5000 is well under 0x1000 bytes, so every data RVA in it lies below
  // 0x6000, which is before the section as now placed.
  EXPECT_FALSE(ReadResourceTree(good.data(), good.size(), 0x6000, &read, &error));
}

// Growing .rsrc past 9 KiB pushes .reloc to a later RVA and file block; the fill bytes show that
// .text stayed put and that .reloc's contents moved with it.
TEST(ResourceWriter, GrowsTheResourceSectionAndMovesTheRelocationsAfterIt) {
  std::vector<uint8_t> file = MakeImage({{".text", 0x1000, 0xC3}, {".rsrc", 0x2000, 0}, {".reloc", 0x3000, 0x5A}});
  file.insert(file.end(), {'o', 'v', 'e', 'r'});  // an overlay, which the image leaves out
  std::vector<PeResource> resources = SampleResources(9000), read;
  std::vector<uint8_t> image;
  std::string error;
  ASSERT_TRUE(WriteImageResources(file, resources, &image, &error)) << error;
  PeImage pe;
  ASSERT_TRUE(ReadPeImage(image.data(), image.size(), &pe, &error)) << error;
  ASSERT_EQ(pe.sections.size(), 3u);
  const PeSection &text = pe.sections[0], &rsrc = pe.sections[1], &reloc = pe.sections[2];
  // MakeImage puts 0x200 bytes of headers first and gives each section one 0x200-byte block, so
  // the sections before .rsrc keep their offsets.
  EXPECT_EQ(text.rawPointer, 0x200u);
  EXPECT_EQ(rsrc.rawPointer, 0x400u);
  EXPECT_GT(rsrc.virtualSize, 9000u);
  EXPECT_EQ(rsrc.rawSize % kFileAlignment, 0u);
  EXPECT_EQ(reloc.rawPointer, rsrc.rawPointer + rsrc.rawSize);
  EXPECT_EQ(reloc.virtualAddress, 0x5000u);  // 0x2000 + 9 KiB and more, to the next 4 KiB
  EXPECT_EQ(image.size(), reloc.rawPointer + reloc.rawSize);
  EXPECT_EQ(image[reloc.rawPointer], 0x5A);
  EXPECT_EQ(image[text.rawPointer], 0xC3);
  EXPECT_EQ(pe.directories[kResourceDirectory].address, 0x2000u);
  EXPECT_EQ(pe.directories[kResourceDirectory].size, rsrc.virtualSize);
  EXPECT_EQ(pe.directories[kBaseRelocationDirectory].address, 0x5000u);
  // SizeOfImage is .reloc's new RVA, 0x5000, plus one page.
  EXPECT_EQ(ReadLe32(&image[kOptional + kSizeOfImageOffset]), 0x6000u);
  EXPECT_EQ(ReadLe32(&image[kOptional + kSizeOfInitializedDataOffset]), rsrc.rawSize - kFileAlignment);
  ASSERT_TRUE(ReadImageResources(image, &read, &error)) << error;
  EXPECT_EQ(read.size(), resources.size());

  // Shrinking again moves the relocations back.
  std::vector<uint8_t> smaller;
  // A single small resource fits in one page again, so .reloc returns to 0x3000 and to offset
  // 0x600, right after .rsrc's one block.
  ASSERT_TRUE(WriteImageResources(image, {resources[0]}, &smaller, &error)) << error;
  ASSERT_TRUE(ReadPeImage(smaller.data(), smaller.size(), &pe, &error)) << error;
  EXPECT_EQ(pe.sections[2].virtualAddress, 0x3000u);
  EXPECT_EQ(pe.sections[2].rawPointer, 0x600u);
  EXPECT_EQ(smaller[0x600], 0x5A);
}

// With no .rsrc, the tree gets a new third section at the next page, 0x3000, and at the next file
// block, 0x600.
TEST(ResourceWriter, AddsASectionToAnImageWithoutResources) {
  std::vector<uint8_t> file = MakeImage({{".text", 0x1000, 0xC3}, {".idata", 0x2000, 0x11}}), image;
  std::vector<PeResource> read;
  std::string error;
  ASSERT_TRUE(WriteImageResources(file, SampleResources(10), &image, &error)) << error;
  PeImage pe;
  ASSERT_TRUE(ReadPeImage(image.data(), image.size(), &pe, &error)) << error;
  ASSERT_EQ(pe.sections.size(), 3u);
  EXPECT_EQ(pe.sections[2].virtualAddress, 0x3000u);
  EXPECT_EQ(pe.sections[2].rawPointer, 0x600u);
  EXPECT_EQ(pe.directories[kResourceDirectory].address, 0x3000u);
  ASSERT_TRUE(ReadImageResources(image, &read, &error)) << error;
  EXPECT_EQ(read.size(), SampleResources(10).size());
}

// Unlike .reloc in the growth test, an import or plain data section after .rsrc, or a tree that
// does not start at its section's start, must make the writer refuse.
TEST(ResourceWriter, RefusesImagesWhereMovingWouldBreakCode) {
  struct {
    const char* what;
    std::vector<SectionSpec> sections;
  } cases[] = {
      {"imports after the resources", {{".text", 0x1000, 1}, {".rsrc", 0x2000, 0}, {".idata", 0x3000, 2}}},
      {"data no directory names after the resources", {{".text", 0x1000, 1}, {".rsrc", 0x2000, 0}, {".data", 0x3000, 2}}},
      {"the resources not at their section's start", {{".text", 0x1000, 1}, {".rsrc", 0x2000, 0}}},
  };
  for (auto& c : cases) {
    std::vector<uint8_t> file = MakeImage(c.sections), image;
    if (c.sections.size() == 2)  // the resources 16 bytes into their section
      WriteLe32(&file[kDirectories + kResourceDirectory * kDirectoryEntrySize], 0x2010);
    std::string error;
    EXPECT_FALSE(WriteImageResources(file, SampleResources(10), &image, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// What another program may hold where the writer would put or replace bytes: data in the headers'
// slack where a new section header goes, the bound-import table there, a directory inside the
// resource section that is rewritten. Each is refused, naming it; its harmless neighbours pass.
TEST(ResourceWriter, RefusesWhatItCannotMoveSafely) {
  const std::vector<SectionSpec> withResources = {{".text", 0x1000, 1}, {".rsrc", 0x2000, 0}, {".reloc", 0x3000, 2}};
  const std::vector<SectionSpec> withoutResources = {{".text", 0x1000, 1}, {".idata", 0x2000, 2}};
  const uint32_t room = kOptional + kOptionalSize + 2 * kSectionHeaderSize;  // the new header's place
  // This is not a data-directory index, so a case with it sets no directory.
  constexpr uint32_t kNone = 99;
  struct {
    const char* what;
    const std::vector<SectionSpec>& sections;
    uint32_t directory;  // set to (address, size), or kNone
    uint32_t address, size;
    uint32_t slackByte;  // offset of a non-zero byte written into the headers, or 0
    const char* refusal;  // nullptr: written
  } cases[] = {
      {"a byte in the new header's room", withoutResources, kNone, 0, 0, room + 39, "the headers' room for a new section header is not empty"},
      {"a byte after the new header's room", withoutResources, kNone, 0, 0, room + 40, nullptr},
      {"bound imports in the new header's room", withoutResources, kBoundImportDirectory, room + 8, 40, 0, "the bound-import table lies where a new section header would go"},
      {"bound imports right after the new header's room", withoutResources, kBoundImportDirectory, room + 40, 40, 0, nullptr},
      {"debug directory in the resources", withResources, 6, 0x2100, 28, 0, "the debug directory lies in the resource section"},
      {"TLS directory at the resources' start", withResources, 9, 0x2000, 24, 0, "the TLS directory lies in the resource section"},
      {"load configuration reaching into the resources", withResources, 10, 0x1FF0, 64, 0, "the load configuration lies in the resource section"},
      {"exception table in the resources' last byte", withResources, 3, 0x21FF, 0, 0, "the exception table lies in the resource section"},
      {"debug directory in the code", withResources, 6, 0x1100, 28, 0, nullptr},
      {"load configuration ending where the resources start", withResources, 10, 0x1FC0, 64, 0, nullptr},
  };
  // A section header is 40 bytes, so the new one spans room to room + 39: a byte at +39 or bound
  // imports from +8 overlap it, while +40 is clear. .rsrc covers 0x2000 to 0x21FF, so a load
  // configuration at 0x1FF0 + 64 reaches into it, one at 0x1FC0 + 64 ends at 0x2000 and passes,
  // and a zero-size table at 0x21FF still counts as inside.
  for (const auto& c : cases) {
    std::vector<uint8_t> file = MakeImage(c.sections), image;
    if (c.directory != kNone) {
      WriteLe32(&file[kDirectories + c.directory * kDirectoryEntrySize], c.address);
      WriteLe32(&file[kDirectories + c.directory * kDirectoryEntrySize + 4], c.size);
    }
    if (c.slackByte) file[c.slackByte] = 0x5A;
    std::string error;
    bool written = WriteImageResources(file, SampleResources(10), &image, &error);
    if (!c.refusal) {
      EXPECT_TRUE(written) << c.what << ": " << error;
      continue;
    }
    EXPECT_FALSE(written) << c.what;
    // Position 0 means the error must begin with the refusal text, not merely contain it.
    EXPECT_EQ(error.find(c.refusal), 0u) << c.what << ": " << error;
  }
}

// Offsets are 32-bit fields: a section whose resources would pass 4 GiB of address space, or whose
// data would lie past the image's end, is refused before anything is allocated for it.
TEST(ResourceWriter, RefusesOffsetsPastTheImageAndAddressSpace) {
  struct {
    const char* what;
    uint32_t resourceAddress;
    uint32_t rawPointer;  // of the resource section, given no raw data; 0: as MakeImage places it
    size_t dataSize;
    const char* refusal;  // nullptr: written
  } cases[] = {
      {"resources ending 4 KiB below 4 GiB", 0xFFFFC000u, 0, 9000, nullptr},
      {"resources passing 4 GiB", 0xFFFFE000u, 0, 9000, "the resources would reach past 4 GiB of address space"},
      {"resources at the top of the address space", 0xFFFFF000u, 0, 4000, "the resources would reach past 4 GiB"},
      {"no raw data, placed at the image's end", 0x2000, 0x400, 10, nullptr},
      {"no raw data, placed past the image's end", 0x2000, 0x10000, 10, "the resource section's data lie past the image's end"},
      {"no raw data, placed near 4 GiB in the file", 0x2000, 0xFFFFF000u, 10, "the resource section's data lie past the image's end"},
  };
  // 9000 bytes plus the tree stay under 0x3000, so from 0xFFFFC000 they end below 0xFFFFF000,
  // while from 0xFFFFE000 they pass 4 GiB; from 0xFFFFF000 the tree and 4000 bytes already
  // overflow the last page.
  for (const auto& c : cases) {
    std::vector<uint8_t> file = MakeImage({{".text", 0x1000, 1}, {".rsrc", c.resourceAddress, 0}}), image;
    uint32_t header = kOptional + kOptionalSize + kSectionHeaderSize;
    // With a raw size of 0, the pointer alone places the data: 0x400 is exactly the truncated
    // file's end and passes, while larger pointers lie beyond it.
    if (c.rawPointer) {
      WriteLe32(&file[header + kSectionRawSizeOffset], 0);
      WriteLe32(&file[header + kSectionRawPointerOffset], c.rawPointer);
      file.resize(0x400);  // the section's block goes: the image ends with the code
    }
    std::string error;
    bool written = WriteImageResources(file, SampleResources(c.dataSize), &image, &error);
    if (!c.refusal) {
      EXPECT_TRUE(written) << c.what << ": " << error;
      continue;
    }
    EXPECT_FALSE(written) << c.what;
    EXPECT_EQ(error.find(c.refusal), 0u) << c.what << ": " << error;
  }
  std::vector<uint8_t> section;
  std::string error;
  // 64 bytes below the top of the address space cannot hold the tree, and the refusal leaves the
  // output empty.
  EXPECT_FALSE(BuildResourceSection(SampleResources(10), UINT32_MAX - 64, &section, &error));
  EXPECT_TRUE(section.empty());
}

// Replacing the first group in loader order must drop the icon images only that group used, keep
// those another group shares, and store the ICO's images under free ids; extracting the first
// group afterwards gives back the ICO bytes.
TEST(IconGroup, ReplacesTheFirstGroupAndItsImagesOnly) {
  // Two groups: ALPHA (first in loader order) with icons 1 and 2, ZED with icon 2 and 3.
  auto group = [](std::vector<uint16_t> ids) {
    // A group is a 6-byte header (reserved, type 1, count), then one 14-byte entry per icon:
    // 16x16, one plane, 32 bits, 4 data bytes and the icon id.
    std::vector<uint8_t> data = {0, 0, 1, 0, uint8_t(ids.size()), 0};
    for (uint16_t id : ids)
      for (uint8_t byte : {16, 16, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, int(id), 0}) data.push_back(byte);
    return data;
  };
  std::vector<PeResource> resources = {
      {{u"", 14}, {u"ZED", 0}, 0, 0, group({2, 3})},
      {{u"", 14}, {u"ALPHA", 0}, 0, 0, group({1, 2})},
      {{u"", 3}, {u"", 1}, 0, 0, {1, 1, 1, 1}},
      {{u"", 3}, {u"", 2}, 0, 0, {2, 2, 2, 2}},
      {{u"", 3}, {u"", 3}, 0, 0, {3, 3, 3, 3}},
  };
  // An ICO of two images, 5 and 3 bytes.
  std::vector<uint8_t> ico = {0, 0, 1, 0, 2, 0};
  for (uint32_t i = 0; i < 2; ++i) {
    // Image i is 32 >> i pixels square, 5 - 2i bytes long and at offset 38 + 5i, since the data
    // start after the 6-byte header and two 16-byte entries.
    uint8_t entry[16] = {uint8_t(32 >> i), uint8_t(32 >> i), 0, 0, 1, 0, 32, 0, uint8_t(5 - 2 * i), 0, 0, 0,
                         uint8_t(38 + 5 * i), 0, 0, 0};
    ico.insert(ico.end(), entry, entry + 16);
  }
  ico.insert(ico.end(), {10, 11, 12, 13, 14, 20, 21, 22});
  std::string error;
  ASSERT_TRUE(ReplaceFirstIconGroup(ico, &resources, &error)) << error;
  std::vector<uint8_t> extracted;
  ASSERT_TRUE(ExtractFirstIconGroup(resources, &extracted));
  EXPECT_EQ(extracted, ico);
  // Icon 1 went with ALPHA; icon 2 stays for ZED; the new images took ids 1 and 4.
  std::vector<uint16_t> icons;
  for (const PeResource& resource : resources)
    if (resource.type.id == 3) icons.push_back(resource.name.id);
  EXPECT_EQ(icons, (std::vector<uint16_t>{2, 3, 1, 4}));

  // The second image, 3 bytes at offset 43, now ends one byte past the 45-byte file.
  std::vector<uint8_t> cut(ico.begin(), ico.end() - 1);
  EXPECT_FALSE(ReplaceFirstIconGroup(cut, &resources, &error));
  EXPECT_EQ(error, "an image of the ICO file lies outside it");
}

// The first 16-bit word is the resource's length, empty texts get no node at all, and a text's
// value length counts its UTF-16 characters including the NUL.
TEST(VersionResource, SkipsEmptyTextsAndCountsCharactersWithTheirNul) {
  VersionDetails details{"Desk", "", "Desk Setup", "", "Setup.exe", "2.1", {2, 1, 0, 0}};
  std::vector<uint8_t> data = BuildVersionResource(details);
  ASSERT_GE(data.size(), 100u);
  EXPECT_EQ(ReadLe16(&data[0]), data.size());
  auto text = [](const std::u16string& s) {
    return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2);
  };
  std::string bytes(data.begin(), data.end());
  EXPECT_EQ(bytes.find(text(u"CompanyName")), std::string::npos);
  EXPECT_EQ(bytes.find(text(u"Comments")), std::string::npos);
  size_t product = bytes.find(text(u"ProductName"));
  ASSERT_NE(product, std::string::npos);
  // A string node's three 16-bit words (length, value length, type) come before its key.
  size_t node = product - 6;
  EXPECT_EQ(ReadLe16(&data[node + 2]), 5u);  // "Desk" and its NUL
  EXPECT_EQ(ReadLe16(&data[node + 4]), 1u);  // a text
  // The two-byte ë becomes U+00EB, the four-byte emoji becomes a surrogate pair, and the stray
  // 0xFF byte becomes U+FFFD.
  EXPECT_EQ(Utf16FromUtf8("Zo\xC3\xAB \xF0\x9F\x8E\xA8\xFF"), std::u16string(u"Zo\u00EB \U0001F3A8\uFFFD"));
}
