/*
 * Builds the bytes of a version resource. BuildVersionResource packs the fixed version block, puts
 * each non-empty text in a node of a string table, wraps that table and a translation node in
 * their info nodes, and places all of them under the root node. Node lays out every level the same
 * way and writes its total length last, once its children are in, so the tree is built from the
 * leaves up. ParseProductVersion fills the four numbers BuildVersionResource reads, and
 * Utf16FromUtf8 gives the UTF-16 the resource stores.
 */
#include "pe/version_resource.h"

#include "language/utf8.h"
#include "package/byte_order.h"

namespace {
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr uint32_t kFixedInfoVersion = 0x00010000;
constexpr uint32_t kFileFlagsMask = 0x3F;
constexpr uint32_t kOsWindowsNt = 0x00040004;  // VOS_NT_WINDOWS32
constexpr uint32_t kFileTypeApplication = 1;   // VFT_APP
constexpr uint16_t kBinaryValue = 0, kTextValue = 1;
constexpr uint16_t kUsEnglish = 0x0409, kUnicodeCodePage = 1200;
constexpr size_t kMaxVersionPartDigits = 5;
// Well under what a node's 16-bit length holds; longer texts are cut there.
constexpr size_t kMaxTextUnits = 2048;

void Pad4(std::vector<uint8_t>* out) {
  while (out->size() % 4) out->push_back(0);
}

// Each unit goes low byte first, then a two-byte NUL, so a text of n units takes 2n+2 bytes.
void PutText(std::vector<uint8_t>* out, const std::u16string& text) {
  for (char16_t unit : text) {
    out->push_back(uint8_t(unit));
    out->push_back(uint8_t(unit >> 8));
  }
  out->push_back(0);
  out->push_back(0);
}

// One node of the version tree: length, value length, type, key, value and children, each part
// on a 4-byte boundary. A text value's length counts its characters with the NUL.
std::vector<uint8_t> Node(const char16_t* key, uint16_t type, const std::vector<uint8_t>& value,
                          uint16_t valueLength, const std::vector<std::vector<uint8_t>>& children) {
  // Six zero bytes hold the length, value length and type until the end, when the length is known.
  std::vector<uint8_t> out(6, 0);
  PutText(&out, key);
  Pad4(&out);
  out.insert(out.end(), value.begin(), value.end());
  for (const std::vector<uint8_t>& child : children) {
    // Padding goes before each child, not after the last, so the length ends at the last child's
    // data.
    Pad4(&out);
    out.insert(out.end(), child.begin(), child.end());
  }
  WriteLe16(out.data(), uint16_t(out.size()));
  WriteLe16(out.data() + 2, valueLength);
  WriteLe16(out.data() + 4, type);
  return out;
}

std::vector<uint8_t> TextNode(const char16_t* key, const std::string& utf8) {
  std::u16string text = Utf16FromUtf8(utf8);
  if (text.size() > kMaxTextUnits) {
    size_t cut = kMaxTextUnits;
    // Dropping a trailing high surrogate keeps a pair whole: a pair at indices 2047 and 2048
    // leaves 2047 units.
    if (text[cut - 1] >= 0xD800 && text[cut - 1] < 0xDC00) --cut;  // not between a surrogate pair
    text.resize(cut);
  }
  std::vector<uint8_t> value;
  PutText(&value, text);
  // The value length counts characters with the NUL: "2.1" gives 4, though the value takes 8
  // bytes.
  return Node(key, kTextValue, value, uint16_t(text.size() + 1), {});
}

void PutLe32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out->push_back(uint8_t(value >> shift));
}
}  // namespace

std::u16string Utf16FromUtf8(const std::string& utf8) {
  std::u16string out;
  for (size_t at = 0; at < utf8.size();) {
    size_t length;
    long code = DecodeUtf8(utf8.data(), utf8.size(), at, &length);
    at += length;
    // A negative code becomes U+FFFD, while `at` still moves on by the length DecodeUtf8 reported.
    if (code < 0) code = 0xFFFD;
    if (code < 0x10000) {
      out.push_back(char16_t(code));
    } else {
      // U+1F600 less 0x10000 is 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 =
      // 0xDE00.
      code -= 0x10000;
      out.push_back(char16_t(0xD800 + (code >> 10)));
      out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
    }
  }
  return out;
}

bool ParseProductVersion(const std::string& text, uint16_t version[4]) {
  uint32_t parts[4] = {0, 0, 0, 0};
  size_t count = 0, digits = 0;
  // Running to i == size treats the end of the text as a last dot, so the final part is closed
  // like the others.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      // An empty part fails, as in ".1", "1..2" or "1.".
      if (digits == 0 || count == 4) return false;
      ++count;
      digits = 0;
      continue;
    }
    // A fifth part fails here at its first digit, since count is already 4.
    if (text[i] < '0' || text[i] > '9' || ++digits > kMaxVersionPartDigits || count == 4) return false;
    parts[count] = parts[count] * 10 + uint32_t(text[i] - '0');
    // Checked per digit, so "65536" fails at its last digit.
    if (parts[count] > 0xFFFF) return false;
  }
  // "2" fails; "2.1" gives 2, 1, 0, 0.
  if (count < 2) return false;
  for (size_t i = 0; i < 4; ++i) version[i] = uint16_t(parts[i]);
  return true;
}

std::vector<uint8_t> BuildVersionResource(const VersionDetails& details) {
  const uint16_t* v = details.version;
  std::vector<uint8_t> fixed;
  uint32_t high = uint32_t(v[0]) << 16 | v[1], low = uint32_t(v[2]) << 16 | v[3];
  // Thirteen fields of VS_FIXEDFILEINFO: signature, struct version, file and product version (same
  // values), flags mask, flags, OS, type, subtype and a zero date.
  for (uint32_t value : {kFixedInfoSignature, kFixedInfoVersion, high, low, high, low, kFileFlagsMask, 0u, kOsWindowsNt,
                         kFileTypeApplication, 0u, 0u, 0u})
    PutLe32(&fixed, value);

  struct Text {
    const char16_t* key;
    const std::string* value;
  };
  const Text texts[] = {
      {u"CompanyName", &details.companyName},     {u"FileDescription", &details.description},
      {u"FileVersion", &details.versionText},     {u"OriginalFilename", &details.originalFilename},
      {u"ProductName", &details.productName},     {u"ProductVersion", &details.versionText},
      {u"Comments", &details.comments},
  };
  std::vector<std::vector<uint8_t>> strings;
  for (const Text& text : texts)
    if (!text.value->empty()) strings.push_back(TextNode(text.key, *text.value));
  // The table's key names the language and code page the Translation value holds.
  std::vector<uint8_t> table = Node(u"040904B0", kTextValue, {}, 0, strings);
  std::vector<uint8_t> stringInfo = Node(u"StringFileInfo", kTextValue, {}, 0, {table});
  std::vector<uint8_t> translation = {uint8_t(kUsEnglish), uint8_t(kUsEnglish >> 8), uint8_t(kUnicodeCodePage),
                                      uint8_t(kUnicodeCodePage >> 8)};
  std::vector<uint8_t> var = Node(u"Translation", kBinaryValue, translation, uint16_t(translation.size()), {});
  std::vector<uint8_t> varInfo = Node(u"VarFileInfo", kTextValue, {}, 0, {var});
  // The root's value is the 52-byte fixed block.
  return Node(u"VS_VERSION_INFO", kBinaryValue, fixed, uint16_t(fixed.size()), {stringInfo, varInfo});
}
