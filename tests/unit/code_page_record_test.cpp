/*
 * Tests the 12-byte code-page record (tag, code page and check word) that the package writer
 * places after the title. The tests cover its round trip, which byte patterns read as no record or
 * as a damaged one, and its place in a built package. They also cover how ChooseCodePage settles
 * on a code page from the record and an override option.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "package/byte_order.h"
#include "package/code_page_record.h"
#include "package/package_writer.h"
#include "text/package_code_page.h"

namespace {
struct Words {
  uint8_t bytes[kCodePageRecordSize];
};

// Writes tag, value and check as little-endian 32-bit words, so records with stray values can be
// built byte for byte.
Words Record(uint32_t tag, uint32_t value, uint32_t check) {
  Words words{};
  WriteLe32(words.bytes, tag);
  WriteLe32(words.bytes + 4, value);
  WriteLe32(words.bytes + 8, check);
  return words;
}

// Parses an inflated package built by the writer; the caller releases it.
LoadedPackage Parse(const std::vector<uint8_t>& inflated) {
  // The package is parsed from a separate heap copy, so its buffer is not the caller's vector.
  auto* buffer = static_cast<uint8_t*>(std::malloc(inflated.size()));
  std::memcpy(buffer, inflated.data(), inflated.size());
  LoadedPackage package{};
  EXPECT_EQ(ParsePackage(buffer, uint32_t(inflated.size()), &package), PackageError::None);
  return package;
}
}  // namespace

TEST(CodePageRecord, RoundTripsEveryCodePage) {
  // Includes the edge values 1 and 65535; the cases below show that 0 and values past 65535 are
  // refused.
  for (uint32_t codePage : {936u, 1251u, 1250u, 932u, 1252u, 65001u, 1u, 65535u}) {
    Words words{};
    WriteCodePageRecord(words.bytes, codePage);
    // The tag's four bytes come first, in the order this string spells.
    EXPECT_EQ(std::memcmp(words.bytes, "QVCP", 4), 0);
    CodePageRecordState state{};
    EXPECT_EQ(ReadCodePageRecord(words.bytes, &state), codePage);
    EXPECT_EQ(state, CodePageRecordState::Valid);
  }
}

TEST(CodePageRecord, ZerosAndStrayValuesAreNoRecord) {
  // Without the tag, any value reads as None. With the tag, a check other than the value's
  // complement, a code page of 0, or one past 65535 reads as Damaged.
  struct {
    const char* what;
    Words words;
    CodePageRecordState state;
  } cases[] = {
      {"zeros, as older writers left them", Record(0, 0, 0), CodePageRecordState::None},
      {"all bits set", Record(~0u, ~0u, ~0u), CodePageRecordState::None},
      {"a code page without the tag", Record(0, 936, ~936u), CodePageRecordState::None},
      {"the tag in another case", Record(0x70637671, 936, ~936u), CodePageRecordState::None},
      {"the tag, a wrong check", Record(kCodePageRecordTag, 936, 936), CodePageRecordState::Damaged},
      {"the tag, code page 0", Record(kCodePageRecordTag, 0, ~0u), CodePageRecordState::Damaged},
      {"the tag, a value past 65535", Record(kCodePageRecordTag, 70000, ~70000u), CodePageRecordState::Damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CodePageRecordState state{};
    // Every case returns 0, so a caller cannot take a stray value for a code page.
    EXPECT_EQ(ReadCodePageRecord(c.words.bytes, &state), 0u);
    EXPECT_EQ(state, c.state);
  }
}

TEST(CodePageRecord, TheWriterPutsItAfterTheTitleAndTheReaderStepsOverIt) {
  PackageSource source{};
  source.texts.title = "\xCA\xE0\xF2";  // 1251
  source.texts.subtitle = "after the words";
  // With code page 0 the writer leaves the record out, which reads back as None; 1251 reads back
  // as Valid.
  for (uint32_t codePage : {0u, 1251u}) {
    SCOPED_TRACE(codePage);
    source.codePage = codePage;
    std::vector<uint8_t> inflated = BuildPackage(source);
    LoadedPackage package = Parse(inflated);
    EXPECT_STREQ(package.texts.title, source.texts.title.c_str());
    EXPECT_STREQ(package.texts.subtitle, "after the words");
    // The title's words start at the same offset with or without a record, and the subtitle is
    // still read correctly after the title.
    EXPECT_EQ(TitleWords(package), package.buffer + 8 + 4 + 4);
    RecordedCodePage recorded = RecordedCodePageOf(package);
    EXPECT_EQ(recorded.codePage, codePage);
    EXPECT_EQ(recorded.state, codePage ? CodePageRecordState::Valid : CodePageRecordState::None);
    ReleaseLoadedPackage(&package);
  }
}

TEST(CodePageRecord, AnOptionOverridesTheRecordAndAnUnusableRecordReadsAs1252) {
  std::string warning;
  // An override wins even over a valid record. A missing, damaged or unknown record falls back to
  // the default 1252, and the last two also give a warning.
  struct {
    const char* what;
    RecordedCodePage recorded;
    int override;
    int codePage;
    const char* origin;
    const char* warning;
  } cases[] = {
      {"recorded", {CodePageRecordState::Valid, 936}, 0, 936, "recorded", ""},
      {"no record", {CodePageRecordState::None, 0}, 0, 1252, "default", ""},
      {"an override of a record", {CodePageRecordState::Valid, 936}, 1251, 1251, "--codepage", ""},
      {"an override without a record", {CodePageRecordState::None, 0}, 1250, 1250, "--codepage", ""},
      {"damaged", {CodePageRecordState::Damaged, 0}, 0, 1252, "default", "the code-page record after the title is damaged"},
      {"unknown", {CodePageRecordState::Valid, 4321}, 0, 1252, "default", "records code page 4321, which this system"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CodePageReading reading = ChooseCodePage(c.recorded, c.override, &warning);
    EXPECT_EQ(reading.codePage, c.codePage);
    EXPECT_STREQ(reading.origin, c.origin);
    // When a case expects no warning, the string must be empty.
    if (*c.warning) EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
    else EXPECT_EQ(warning, "");
  }
}
