/*
 * Tests the reader of the library list. A list is a 32-bit count followed by records, each holding
 * a name length, the name bytes, a format count, a data length and the data. The helpers build
 * lists byte by byte, so a stated length can disagree with the bytes that really follow.
 * BeginLibraryList checks the header and fills a cursor, and each call to NextLibraryEntry then
 * gives Entry, End or Malformed. The icns wrapper is also covered: the tag, a 32-bit preview
 * length P, P bytes of preview ICO, then the payload, which LocateIcoFile and LocateIcnsPayload
 * split apart.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "package/byte_order.h"
#include "package/library_list.h"

namespace {
// Writes the value with WriteLe32 into four bytes and appends them, which is the byte order the
// list reader and the wrapper locators are tested against.
void Append32(std::vector<uint8_t>* out, uint32_t value) {
  uint8_t bytes[4];
  WriteLe32(bytes, value);
  out->insert(out->end(), bytes, bytes + 4);
}

// One record with the lengths given, whatever the bytes that follow really hold.
void AppendRecord(std::vector<uint8_t>* list, uint32_t nameLength, const std::string& name, int32_t formats,
                  uint32_t dataLength, const std::vector<uint8_t>& data) {
  // Fields go in list order: name length, name, format count, data length, data. No length is
  // checked against the bytes given, so a case can state 100 data bytes and supply 3.
  Append32(list, nameLength);
  list->insert(list->end(), name.begin(), name.end());
  // The cast keeps the two's complement bits, so -2 is stored as 0xFFFFFFFE and must read back as
  // -2.
  Append32(list, uint32_t(formats));
  Append32(list, dataLength);
  list->insert(list->end(), data.begin(), data.end());
}

// A header with no records; a negative count is stored as its unsigned bits, so -1 becomes
// 0xFFFFFFFF.
std::vector<uint8_t> ListOf(int32_t count) {
  std::vector<uint8_t> list;
  Append32(&list, uint32_t(count));
  return list;
}

// Expects the header to be accepted, then returns the outcome of one NextLibraryEntry, which is
// all most cases need.
EntryRead ReadFirst(const std::vector<uint8_t>& list, PackageEntryView* view) {
  LibraryListCursor cursor{};
  EXPECT_TRUE(BeginLibraryList(list.data(), uint32_t(list.size()), &cursor));
  return NextLibraryEntry(&cursor, view);
}
}  // namespace

// Covers three name forms: a length that counts a trailing NUL, a length without one, and an empty
// name. After the three counted records, the next read gives End.
TEST(LibraryList, WalksRecordsInOrder) {
  std::vector<uint8_t> list = ListOf(3);
  AppendRecord(&list, 4, std::string("Cat\0", 4), 5, 4, {1, 2, 3, 4});
  AppendRecord(&list, 3, "Dog", -2, 0, {});  // the NUL may be left out
  // A name length of 0 still reads as an entry, with the empty string as its name.
  AppendRecord(&list, 0, "", 1, 2, {9, 9});
  LibraryListCursor cursor{};
  ASSERT_TRUE(BeginLibraryList(list.data(), uint32_t(list.size()), &cursor));
  PackageEntryView view{};
  ASSERT_EQ(NextLibraryEntry(&cursor, &view), EntryRead::Entry);
  EXPECT_STREQ(view.name, "Cat");
  EXPECT_EQ(view.formatCount, 5);
  EXPECT_EQ(view.dataSize, 4u);
  EXPECT_EQ(view.data[3], 4);
  ASSERT_EQ(NextLibraryEntry(&cursor, &view), EntryRead::Entry);
  EXPECT_STREQ(view.name, "Dog");
  EXPECT_EQ(view.formatCount, -2);
  ASSERT_EQ(NextLibraryEntry(&cursor, &view), EntryRead::Entry);
  EXPECT_STREQ(view.name, "");
  EXPECT_EQ(NextLibraryEntry(&cursor, &view), EntryRead::End);
}

// A count of 0, -1 or INT32_MIN gives End on the first read, even though a well-formed record
// follows the header.
TEST(LibraryList, CountsOfZeroOrLessAreEmpty) {
  for (int32_t count : {0, -1, INT32_MIN}) {
    std::vector<uint8_t> list = ListOf(count);
    AppendRecord(&list, 3, "Cat", 1, 0, {});
    PackageEntryView view{};
    EXPECT_EQ(ReadFirst(list, &view), EntryRead::End) << count;
  }
  // A buffer shorter than the 4-byte count is refused by BeginLibraryList itself, before any
  // record is read.
  LibraryListCursor cursor{};
  uint8_t threeBytes[3] = {1, 0, 0};
  EXPECT_FALSE(BeginLibraryList(threeBytes, 3, &cursor));
}

// Each case is a one-record list that tests one limit. A name may be 259 bytes without a NUL, or
// 260 bytes if the last one is a NUL. Past that, and for any length that runs past the buffer or
// wraps 32 bits, the read is Malformed.
TEST(LibraryList, RefusesRecordsThatBreakTheirLimits) {
  std::string name259(259, 'n');
  struct Case {
    const char* what;
    std::vector<uint8_t> list;
    EntryRead expected;
  } cases[] = {
      {"259 characters without NUL", {}, EntryRead::Entry},
      {"260 bytes ending in NUL", {}, EntryRead::Entry},
      {"260 bytes without NUL", {}, EntryRead::Malformed},
      {"name length 261", {}, EntryRead::Malformed},
      {"name length 2^32 - 1", {}, EntryRead::Malformed},
      {"data size past the end", {}, EntryRead::Malformed},
      {"data size 2^32 - 1", {}, EntryRead::Malformed},
      {"record end wrapping past 2^32 back into the list", {}, EntryRead::Malformed},
      {"count 2^31 - 1 with one record", {}, EntryRead::Entry},
      {"record cut inside its counts", {}, EntryRead::Malformed},
  };
  // The comma operator builds the header and then appends the record, one statement per case.
  cases[0].list = ListOf(1), AppendRecord(&cases[0].list, 259, name259, 1, 0, {});
  cases[1].list = ListOf(1), AppendRecord(&cases[1].list, 260, name259 + '\0', 1, 0, {});
  cases[2].list = ListOf(1), AppendRecord(&cases[2].list, 260, name259 + 'x', 1, 0, {});
  cases[3].list = ListOf(1), AppendRecord(&cases[3].list, 261, name259 + "\0\0", 1, 0, {});
  cases[4].list = ListOf(1), AppendRecord(&cases[4].list, 0xFFFFFFFF, "abc", 1, 0, {});
  // The record states 100 data bytes but only 3 follow, so the data would end past the list.
  cases[5].list = ListOf(1), AppendRecord(&cases[5].list, 3, "Cat", 1, 100, {1, 2, 3});
  cases[6].list = ListOf(1), AppendRecord(&cases[6].list, 3, "Cat", 1, 0xFFFFFFFF, {1, 2, 3});
  // The record starts at 4 and its data at 4 + 4 + 3 + 8 = 19: 19 + size is 2^32 + 1.
  cases[7].list = ListOf(1), AppendRecord(&cases[7].list, 3, "Cat", 1, 0xFFFFFFEE, std::vector<uint8_t>(40, 1));
  // The count is not weighed against the buffer's size up front, so INT32_MAX with a single record
  // still yields that record first.
  cases[8].list = ListOf(INT32_MAX), AppendRecord(&cases[8].list, 3, "Cat", 1, 0, {});
  // Cut to 4 + 4 + 3 + 6 = 17 bytes: the count, name length and name survive, but only 6 of the 8
  // bytes of format count and data size remain.
  cases[9].list = ListOf(1), AppendRecord(&cases[9].list, 3, "Cat", 1, 0, {}), cases[9].list.resize(4 + 4 + 3 + 6);
  for (const Case& c : cases) {
    PackageEntryView view{};
    EXPECT_EQ(ReadFirst(c.list, &view), c.expected) << c.what;
  }
  // A huge count with little data ends at the first record that is not there.
  LibraryListCursor cursor{};
  // Reuses the INT32_MAX list. After its only record no bytes are left while the count promises
  // more, so the second read is Malformed rather than End.
  ASSERT_TRUE(BeginLibraryList(cases[8].list.data(), uint32_t(cases[8].list.size()), &cursor));
  PackageEntryView view{};
  EXPECT_EQ(NextLibraryEntry(&cursor, &view), EntryRead::Entry);
  EXPECT_EQ(NextLibraryEntry(&cursor, &view), EntryRead::Malformed);
}

// The tag must be exactly the four lowercase bytes in this order, and a record of fewer than four
// bytes is never taken for a wrapper.
TEST(LibraryList, IcnsWrapperIsRecognisedExactly) {
  struct Case {
    std::vector<uint8_t> head;
    bool isIcns;
  } cases[] = {
      {{'i', 'c', 'n', 's'}, true},
      {{'I', 'C', 'N', 'S'}, false},
      {{'s', 'n', 'c', 'i'}, false},
      {{'i', 'c', 'n'}, false},  // shorter than the tag
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> list = ListOf(1);
    // The data length matches the bytes appended, so only the tag decides isIcns.
    AppendRecord(&list, 1, "a", 1, uint32_t(c.head.size()), c.head);
    PackageEntryView view{};
    ASSERT_EQ(ReadFirst(list, &view), EntryRead::Entry);
    EXPECT_EQ(view.isIcns, c.isIcns);
  }
}

TEST(LibraryList, IcnsWrapperSplitsPreviewAndPayload) {
  // D = 5000 and P = 1200: the preview is bytes 8..1207 and the payload the last 3792 bytes.
  std::vector<uint8_t> data(5000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
  data[0] = 'i', data[1] = 'c', data[2] = 'n', data[3] = 's';
  WriteLe32(&data[4], 1200);
  PackageEntryView view{};
  // The view is filled by hand rather than read from a list, so the locators are tested apart from
  // the list reader.
  std::strcpy(view.name, "x");
  view.data = data.data();
  view.dataSize = 5000;
  view.isIcns = true;
  const uint8_t* part = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(LocateIcoFile(view, &part, &size));
  // The preview ICO starts after the 4-byte tag and the 4-byte length, and is P = 1200 bytes long.
  EXPECT_EQ(part, data.data() + 8);
  EXPECT_EQ(size, 1200u);
  ASSERT_TRUE(LocateIcnsPayload(view, &part, &size));
  // The payload starts at 8 + P = 1208 and takes the rest: 5000 - 1208 = 3792 bytes.
  EXPECT_EQ(part, data.data() + 1208);
  EXPECT_EQ(size, 3792u);

  // 4993 is one more than D - 8 = 4992. 0xFFFFFFF8 + 8 wraps to 0, and 0xFFFFFFFF + 8 wraps to 7,
  // so only a check that cannot wrap refuses them.
  for (uint32_t badPreview : {4993u, 0xFFFFFFF8u, 0xFFFFFFFFu}) {  // P > D - 8, also where P + 8 wraps
    WriteLe32(&data[4], badPreview);
    EXPECT_FALSE(LocateIcoFile(view, &part, &size)) << badPreview;
    EXPECT_FALSE(LocateIcnsPayload(view, &part, &size)) << badPreview;
  }
  WriteLe32(&data[4], 4992);  // P = D - 8: an empty payload is still a wrapper
  ASSERT_TRUE(LocateIcnsPayload(view, &part, &size));
  EXPECT_EQ(size, 0u);
}
