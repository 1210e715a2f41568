/*
 * Parses a library manifest, an INI text, into a LibraryManifest using inih. ParseLibraryManifest
 * feeds the text through ReadLine one line at a time, so the shared LineReader always holds the
 * current line number and whether that line is indented. inih calls OnValue for each key, and
 * OnValue sends it, by the ASCII-folded section name, to a handler that records the value together
 * with its line. The first refusal is kept in ParseState, and every later call returns 0 at once.
 * After parsing, an overlong line, inih's syntax error and the handler's refusal are weighed in
 * that order. Then the names in [formats], [sizes] and [previews] are checked against [icons].
 */
#include "authoring/library_manifest.h"

#include <ini.h>

#include <algorithm>
#include <cstring>

#include "authoring/icon_pictures.h"
#include "io/fail.h"
#include "io/file_io.h"
#include "io/file_names.h"
#include "language/ascii_case.h"
#include "pe/version_resource.h"

namespace {
// inih reads a line into a buffer of this many bytes (its INI_MAX_LINE), line feed and NUL included.
constexpr size_t kMaxLineBytes = INI_MAX_LINE;
// The largest int32_t; because ParseCount refuses anything above it, the cast to int32_t cannot
// overflow.
constexpr int32_t kMaxFormatCount = 0x7FFFFFFF;

// "licence" is another spelling of the agreement text's key.
constexpr char kLicenceSpelling[] = "licence";

// The manifest's lines, handed to inih one at a time so that every call knows its line.
struct LineReader {
  const std::string* text;
  size_t position;
  int line;
  bool indented;  // the current line begins with a blank
  bool overlong;  // stopped at a line longer than inih takes
};

// inih's line callback: it copies one line, newline included, and NUL-terminates it. It returns
// null both at the end of the text and for a line that does not fit, and `overlong` tells the two
// apart.
char* ReadLine(char* buffer, int bufferSize, void* stream) {
  auto* reader = static_cast<LineReader*>(stream);
  const std::string& text = *reader->text;
  if (reader->position >= text.size()) return nullptr;
  size_t end = text.find('\n', reader->position);
  end = end == std::string::npos ? text.size() : end + 1;
  // The line is counted before the length check, so an overlong line is reported under its own
  // number.
  ++reader->line;
  // One byte is kept for the NUL. With a buffer of 200, a line of 199 bytes including its newline
  // fits, and one of 200 does not.
  if (end - reader->position > size_t(bufferSize) - 1) {
    reader->overlong = true;
    return nullptr;
  }
  std::memcpy(buffer, text.data() + reader->position, end - reader->position);
  buffer[end - reader->position] = 0;
  // inih takes an indented line as a continuation of the previous value; recording this lets
  // OnValue refuse such lines.
  reader->indented = buffer[0] == ' ' || buffer[0] == '\t';
  reader->position = end;
  return buffer;
}

struct ParseState {
  LibraryManifest* manifest;
  LineReader* reader;
  std::string folder;  // the manifest's folder, with a trailing slash, or empty
  int errorLine;
  std::string error;
};

std::string AsciiFolded(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
  return text;
}

// Absolute paths stay as given. An empty path stays empty so that handlers can refuse it. With
// folder "art/", "Disk.ico" becomes "art/Disk.ico".
std::string Resolve(const ParseState& state, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : state.folder + path;
}

// Returning 0 tells inih the line failed. errorLine is never 0 here, because ReadLine counts lines
// from 1, so OnValue can use it as the "already failed" flag.
int Fail(ParseState* state, const std::string& message) {
  state->errorLine = state->reader->line;
  state->error = message;
  return 0;
}

// Only ASCII digits are taken, with no sign or blanks, and an empty text is refused. "007" gives
// 7. "2147483648" is refused at its last digit, checked after each step so the int64_t never
// overflows.
bool ParseCount(const char* text, int32_t* count) {
  if (!*text) return false;
  int64_t value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
    if (value > kMaxFormatCount) return false;
  }
  *count = int32_t(value);
  return true;
}

// The package field a [library] key names; null for other keys.
const PackageFieldInfo* FieldForKey(const std::string& key) {
  // Both spellings map to the agreement's key, so giving both is refused as the same key given
  // twice.
  std::string spelled = key == kLicenceSpelling ? FieldInfo(PackageField::Agreement).manifestKey : key;
  for (const PackageFieldInfo& info : kPackageFields)
    if (spelled == info.manifestKey) return &info;
  return nullptr;
}

int OnInstallerIcon(ParseState* state, const char* value) {
  if (!*value) return Fail(state, "installer-icon names no file");
  state->manifest->installerIcon = Resolve(*state, value);
  return 1;
}

int OnVersion(ParseState* state, const char* value) {
  uint16_t parts[4];
  if (!ParseProductVersion(value, parts))
    return Fail(state, "version '" + std::string(value) + "' is not X.Y, X.Y.Z or X.Y.Z.W (whole numbers to 65535)");
  // The version is kept as written, once ParseProductVersion has accepted it.
  state->manifest->version = value;
  return 1;
}

int OnLibrarySizes(ParseState* state, const char* value) {
  std::string why;
  if (!ParseIconSides(value, &state->manifest->sizes.sides, &why)) return Fail(state, "sizes: " + why);
  // The line is recorded so that messages can point at where [library] sizes were given.
  state->manifest->sizes.line = state->reader->line;
  return 1;
}

int OnCodePage(ParseState* state, const char* value) {
  int32_t codePage = 0;
  // Code page 0 is refused, as are non-digits and values above the int32 range.
  if (!ParseCount(value, &codePage) || codePage == 0) return Fail(state, "codepage '" + std::string(value) + "' is not a code page number");
  state->manifest->codePage = codePage;
  return 1;
}

// The keys [library] takes besides the package fields' own.
struct LibraryKey {
  const char* key;
  int (*apply)(ParseState* state, const char* value);
};

constexpr LibraryKey kLibraryKeys[] = {
    {"codepage", OnCodePage},
    {"sizes", OnLibrarySizes},
    {"installer-icon", OnInstallerIcon},
    {"version", OnVersion},
};

const LibraryKey* FindLibraryKey(const std::string& key) {
  for (const LibraryKey& known : kLibraryKeys)
    if (key == known.key) return &known;
  return nullptr;
}

// Only the key is ASCII-folded. Package fields are looked up first, so a field's key wins over a
// key of kLibraryKeys.
int OnLibraryKey(ParseState* state, const std::string& name, const char* value) {
  std::string key = AsciiFolded(name);
  const PackageFieldInfo* field = FieldForKey(key);
  const LibraryKey* other = field ? nullptr : FindLibraryKey(key);
  if (!field && !other) return Fail(state, "unknown key '" + name + "' in [library]");
  std::string canonical = field ? field->manifestKey : key;
  // Duplicates are checked under the canonical key, and the message names the line of the first
  // time it was given.
  auto seen = state->manifest->keyLines.emplace(canonical, state->reader->line);
  if (!seen.second) return Fail(state, "'" + name + "' is given twice (also on line " + std::to_string(seen.first->second) + ")");
  if (!field) return other->apply(state, value);
  // Sectioned fields name files and are resolved against the manifest's folder; all others keep
  // their text as it stands.
  FieldOf(state->manifest->texts, field->field) = field->sectioned ? Resolve(*state, value) : value;
  return 1;
}

int OnIcon(ParseState* state, const std::string& name, const char* value) {
  if (!*value) return Fail(state, "'" + name + "' names no file");
  // [icons] keeps the order of its lines, which ManifestItems passes on.
  state->manifest->icons.push_back(ManifestIcon{name, Resolve(*state, value), state->reader->line});
  return 1;
}

int OnFormatCount(ParseState* state, const std::string& name, const char* value) {
  int32_t count = 0;
  // A count of 0 is accepted here; only non-digits and overflow are refused.
  if (!ParseCount(value, &count)) return Fail(state, "the format count of '" + name + "' is not a whole number: '" + value + "'");
  if (!state->manifest->formats.emplace(name, ManifestFormatCount{count, state->reader->line}).second)
    return Fail(state, "the format count of '" + name + "' is given twice");
  return 1;
}

int OnPreview(ParseState* state, const std::string& name, const char* value) {
  if (!*value) return Fail(state, "the preview of '" + name + "' names no file");
  if (!state->manifest->previews.emplace(name, ManifestPreview{Resolve(*state, value), state->reader->line}).second)
    return Fail(state, "the preview of '" + name + "' is given twice");
  return 1;
}

int OnSizes(ParseState* state, const std::string& name, const char* value) {
  ManifestSizes sizes{{}, state->reader->line};
  std::string why;
  if (!ParseIconSides(value, &sizes.sides, &why)) return Fail(state, "the sizes of '" + name + "': " + why);
  if (!state->manifest->iconSizes.emplace(name, sizes).second) return Fail(state, "the sizes of '" + name + "' are given twice");
  return 1;
}

// The manifest's sections, each with what reads its lines.
struct ManifestSection {
  const char* name;
  int (*onValue)(ParseState* state, const std::string& name, const char* value);
};

constexpr ManifestSection kSections[] = {
    {"library", OnLibraryKey}, {"icons", OnIcon}, {"formats", OnFormatCount}, {"previews", OnPreview}, {"sizes", OnSizes},
};

// "[library], [icons], [formats], [previews] or [sizes]"
std::string SectionList() {
  std::string list;
  size_t count = sizeof kSections / sizeof kSections[0];
  for (size_t i = 0; i < count; ++i)
    list += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string("[") + kSections[i].name + "]";
  return list;
}

int OnValue(void* user, const char* section, const char* name, const char* value) {
  auto* state = static_cast<ParseState*>(user);
  // After the first refusal, every later call returns at once, so the first message and line are
  // the ones kept.
  if (state->errorLine) return 0;
  if (state->reader->indented)
    return Fail(state, "an indented line continues the previous value in INI; remove the indentation");
  // Section names are matched without regard to ASCII case; key names keep theirs.
  std::string sectionName = AsciiFolded(section);
  for (const ManifestSection& known : kSections)
    if (sectionName == known.name) return known.onValue(state, name, value);
  // inih passes an empty section name for keys that come before any [section] header.
  if (*section == 0) return Fail(state, "'" + std::string(name) + "' stands before any [section]");
  return Fail(state, "unknown section [" + std::string(section) + "] (expected " + SectionList() + ")");
}

// [formats] and [previews] may come before [icons], so their names are checked once everything
// is read.
bool ListsIcon(const LibraryManifest& manifest, const std::string& name) {
  return std::any_of(manifest.icons.begin(), manifest.icons.end(), [&](const ManifestIcon& icon) { return icon.name == name; });
}

// False, with the line and the message, when `named` ([formats] or [sizes]) names an entry that
// [icons] does not list.
template <typename NamedLines>
bool NamesListedIcons(const LibraryManifest& manifest, const NamedLines& named, const char* section, int* line,
                      std::string* message) {
  // The first entry met that [icons] does not list is reported at its own line.
  for (const auto& entry : named) {
    if (ListsIcon(manifest, entry.first)) continue;
    *line = entry.second.line;
    *message = std::string(section) + " names '" + entry.first + "', which [icons] does not list";
    return false;
  }
  return true;
}

bool CheckNamedEntries(const LibraryManifest& manifest, int* line, std::string* message) {
  if (!NamesListedIcons(manifest, manifest.formats, "[formats]", line, message)) return false;
  if (!NamesListedIcons(manifest, manifest.iconSizes, "[sizes]", line, message)) return false;
  // A preview must name an icon listed as an .icns file, since only those entries carry a preview.
  for (const auto& preview : manifest.previews) {
    auto icon = std::find_if(manifest.icons.begin(), manifest.icons.end(),
                             [&](const ManifestIcon& candidate) { return candidate.name == preview.first; });
    if (icon == manifest.icons.end() || FileKindOf(icon->path) != FileKind::Icns) {
      *line = preview.second.line;
      *message = "[previews] names '" + preview.first + "', which [icons] does not list as an .icns file";
      return false;
    }
  }
  return true;
}
}  // namespace

bool ParseLibraryManifest(const std::string& text, const std::string& path, LibraryManifest* manifest,
                          std::string* error) {
  *manifest = LibraryManifest{};
  manifest->file = path;
  LineReader reader{&text, 0, 0, false, false};
  ParseState state{manifest, &reader, "", 0, ""};
  state.folder = FolderPrefixOf(path);

  // inih returns 0 on success, or the line of the first error. A handler's 0 also counts as an
  // error at that line.
  int syntaxLine = ini_parse_stream(ReadLine, &reader, OnValue, &state);
  auto failAt = [&](int line, const std::string& message) {
    return Fail(error, path + ":" + std::to_string(line) + ": " + message);
  };
  // The overlong check comes first, because inih stops at the null and its own result says nothing
  // about why. The newline and the NUL take 2 of the buffer's bytes.
  if (reader.overlong)
    return failAt(reader.line, "line longer than " + std::to_string(kMaxLineBytes - 2) + " bytes, the most the INI reader takes");
  // inih reports its first syntax error even after the handler has refused a line: the earlier wins.
  if (syntaxLine > 0 && (state.errorLine == 0 || syntaxLine < state.errorLine))
    return failAt(syntaxLine, "expected [section], key = value or a comment");
  if (state.errorLine) return failAt(state.errorLine, state.error);
  int line = 0;
  std::string message;
  if (!CheckNamedEntries(*manifest, &line, &message)) return failAt(line, message);
  // The check for an empty [icons] comes after the cross-checks, so an unlisted name in the other
  // sections is reported first.
  if (manifest->icons.empty()) return Fail(error, path + ": [icons] lists no icon files");
  return true;
}

bool ReadLibraryManifest(const std::string& path, LibraryManifest* manifest, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  return ParseLibraryManifest(std::string(bytes.begin(), bytes.end()), path, manifest, error);
}
