/*
 * Reads one installer and prints its texts, sizes and entries, either as aligned text or, with
 * --json, as one JSON object. The code page is the one recorded in the package or the --codepage
 * override, chosen through ChooseCommandCodePage. It travels with the optional --language filter
 * in a TextReading that Plain and Sectioned decode with. kPackageFields decides which texts are
 * shown and whether each is decoded whole or section by section. The options and the code page are
 * checked before the installer file is read.
 */
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "text/codepage.h"
#include "cli/commands.h"
#include "inspect/installer_reader.h"
#include "package/library_list.h"
#include "language/language_codes.h"
#include "text/section_text.h"

namespace {
// How stored bytes become UTF-8 for display: the credit texts and names in the code page of the
// texts outside sections; the information and agreement texts section by section, or filtered
// for one language as the installer shows them to its users, each stretch in its code page.
struct TextReading {
  int codePage;
  LanguageCode language;  // 0 when the texts are not filtered
  // Printed beside the number to say where the code page came from; it is copied from
  // CodePageReading.origin.
  const char* codePageOrigin;
};

std::string Plain(const TextReading& reading, const std::string& bytes) { return CodePageToUtf8(bytes, reading.codePage); }

// A nonzero language keeps only the stretches for that language. Zero decodes every section.
std::string Sectioned(const TextReading& reading, const std::string& bytes) {
  return reading.language ? FilteredSectionedText(bytes, reading.codePage, reading.language)
                          : DecodeSectionedText(bytes, reading.codePage);
}

// The PNG form wins over intactness: a non-PNG image is "bmp" only when intact, and "unreadable"
// otherwise.
const char* FormOf(const InstallerImage& image) { return image.pngForm ? "png" : image.intact ? "bmp" : "unreadable"; }

nlohmann::json ImagesJson(const InstallerEntry& entry) {
  nlohmann::json images = nlohmann::json::array();
  for (const InstallerImage& image : entry.images)
    images.push_back({{"width", image.width},
                      {"height", image.height},
                      {"bitCount", image.bitCount},
                      {"intact", image.intact},
                      {"readable", image.intact},  // the old name of "intact", kept for older callers
                      {"previewable", image.previewable},
                      {"form", FormOf(image)}});
  return images;
}

nlohmann::json EntriesJson(const InstallerContents& contents, const TextReading& reading) {
  nlohmann::json entries = nlohmann::json::array();
  for (const InstallerEntry& entry : contents.entries)
    entries.push_back({{"name", Plain(reading, entry.name)},
                       {"kind", entry.isIcns ? "icns" : "ico"},
                       {"formatCount", entry.formatCount},
                       {"dataSize", entry.data.size()},
                       {"installedSize", entry.installedSize},
                       {"images", ImagesJson(entry)}});
  return entries;
}

// "16x16@32 32x32@8 256x256 PNG (readable, not previewed by the installer)": images in directory
// order; a PNG-form image with its size from its PNG header; others the installer cannot read are
// counted.
std::string ImagesText(const InstallerEntry& entry) {
  std::string text;
  int unreadable = 0;
  for (const InstallerImage& image : entry.images) {
    // An image that is neither intact nor in PNG form is only counted. For example, two good 16x16
    // 32-bit images and one damaged bitmap give "16x16@32 16x16@32 +1 unreadable (...)".
    if (!image.intact && !image.pngForm) {
      ++unreadable;
      continue;
    }
    // The space goes only between items. A PNG-form image is labelled kPngNotPreviewed when intact
    // and kPngDamaged otherwise; any other image shows its bit depth after "@".
    text += (text.empty() ? "" : " ") + std::to_string(image.width) + "x" + std::to_string(image.height) +
            (image.pngForm ? std::string(" PNG (") + (image.intact ? kPngNotPreviewed : kPngDamaged) + ")"
                           : "@" + std::to_string(image.bitCount));
  }
  if (unreadable)
    text += (text.empty() ? "" : " ") + std::string("+") + std::to_string(unreadable) +
            " unreadable (damaged, or a depth the installer does not draw)";
  return text;
}

void PrintJson(const InstallerContents& contents, const TextReading& reading) {
  nlohmann::json out;
  for (const PackageFieldInfo& info : kPackageFields) {
    const std::string& text = FieldOf(contents.texts, info.field);
    out[info.jsonKey] = info.sectioned ? Sectioned(reading, text) : Plain(reading, text);
  }
  out["totalSize"] = contents.totalSize;
  out["codePage"] = reading.codePage;
  out["codePageOrigin"] = reading.codePageOrigin;
  out["entries"] = EntriesJson(contents, reading);
  std::printf("%s\n", out.dump(2).c_str());
}

void PrintBlock(const char* label, const std::string& shownText) {
  std::string shown = shownText;
  // An empty text prints one "(none)" line instead of an empty block.
  if (shown.empty()) {
    std::printf("%s: (none)\n", label);
    return;
  }
  std::printf("%s:\n", label);
  // A final newline is added so the loop also prints the last line, which has no terminator of its
  // own.
  if (shown.back() != '\n') shown += '\n';
  std::string line;
  for (char c : shown) {
    // Carriage returns are dropped, so CRLF texts print as single lines and not with stray
    // returns.
    if (c == '\r') continue;
    if (c == '\n') {
      std::printf("  | %s\n", line.c_str());
      line.clear();
    } else {
      line += c;
    }
  }
}

void PrintText(const InstallerContents& contents, const TextReading& reading) {
  for (const PackageFieldInfo& info : kPackageFields) {
    // Texts that are not sectioned come first as one-line fields. Sectioned ones follow after the
    // totals as indented blocks.
    if (info.sectioned) continue;
    std::string label = std::string(info.label) + ":";
    // "%-12s" pads the label to twelve columns so that the values line up.
    std::printf("%-12s %s\n", label.c_str(), Plain(reading, FieldOf(contents.texts, info.field)).c_str());
  }
  // Shifting right by 10 rounds KB down: 1536 bytes shows as 1 KB.
  std::printf("%-12s %u bytes (%u KB)\n", "Total size:", contents.totalSize, contents.totalSize >> 10);
  std::printf("%-12s %d (%s)\n", "Code page:", reading.codePage, reading.codePageOrigin);
  for (const PackageFieldInfo& info : kPackageFields)
    if (info.sectioned) PrintBlock(info.label, Sectioned(reading, FieldOf(contents.texts, info.field)));
  std::printf("Entries: %zu\n", contents.entries.size());
  for (const InstallerEntry& entry : contents.entries) {
    std::printf("  %-4s %6d formats %10zu bytes  %s\n", entry.isIcns ? "icns" : "ico", entry.formatCount,
                entry.data.size(), Plain(reading, entry.name).c_str());
    if (entry.isIcns)
      std::printf("       installs %u bytes (stored with a preview of %zu bytes)\n", entry.installedSize,
                  entry.data.size() - entry.installedSize - kIcnsHeaderSize);
    std::printf("       %s: %s\n", entry.isIcns ? "preview images" : "images", ImagesText(entry).c_str());
  }
  // The installer itself leaves out entries without images, so they are counted here and not
  // listed.
  if (contents.droppedEntries)
    std::printf("  (%u entries without images are left out by the installer)\n", contents.droppedEntries);
}
}  // namespace

int RunInfo(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  if (!ParseCommandLine(args, {"quiver info", {"--language", "--codepage"}, {"--json"}, 1, "expected one installer file"},
                        &parsed))
    return 2;
  std::string error;
  // Zero means the texts are not filtered by language.
  LanguageCode language = 0;
  if (parsed.values.count("--language")) {
    language = LanguageForWord(parsed.values["--language"].c_str());
    // Only a language with a user interface is accepted, because the filter shows texts as the
    // installer would show them.
    if (!HasUserInterface(language)) {
      std::fprintf(stderr, "quiver info: unknown language '%s'\n", parsed.values["--language"].c_str());
      return 2;
    }
  }
  // Zero stays as it is when --codepage is absent, which leaves the choice to the recorded code
  // page.
  int override = 0;
  if (!ReadCodePageOption(parsed, "quiver info", &override)) return 2;
  InstallerContents contents;
  if (!ReadInstaller(parsed.positional[0], &contents, &error)) return CommandFailure("quiver info", error);
  CodePageReading chosen = ChooseCommandCodePage(contents.codePage, override, "quiver info");
  TextReading reading{chosen.codePage, language, chosen.origin};
  // A malformed list is only warned about; the entries that were read are still printed.
  if (contents.listMalformed)
    CommandWarning("quiver info", kListBreaksOff);
  if (parsed.flags.count("--json"))
    PrintJson(contents, reading);
  else
    PrintText(contents, reading);
  return 0;
}
