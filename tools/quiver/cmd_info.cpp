/*
 * Implements quiver info: it parses the arguments, reads the installer through ReadInstaller,
 * optionally narrows its texts to one language with FilterInstallerTexts, then prints either one
 * JSON object or a plain text report. Every name and text is converted to UTF-8 from
 * kDefaultCodePage before printing. A damaged library list gives a warning on stderr but not a
 * failure.
 */
#include <cstdio>

#include <nlohmann/json.hpp>

#include "arguments.h"
#include "codepage.h"
#include "commands.h"
#include "installer_reader.h"

namespace {
// One object per image in stored order; images that are not readable keep their stored width,
// height and bit count here, while the text form leaves them out.
nlohmann::json ImagesJson(const InstallerEntry& entry) {
  nlohmann::json images = nlohmann::json::array();
  for (const InstallerImage& image : entry.images)
    images.push_back(
        {{"width", image.width}, {"height", image.height}, {"bitCount", image.bitCount}, {"readable", image.readable}});
  return images;
}

// dataSize is the byte count of the entry's stored data.
nlohmann::json EntriesJson(const InstallerContents& contents) {
  nlohmann::json entries = nlohmann::json::array();
  for (const InstallerEntry& entry : contents.entries)
    entries.push_back({{"name", CodePageToUtf8(entry.name, kDefaultCodePage)},
                       {"kind", entry.isIcns ? "icns" : "ico"},
                       {"formatCount", entry.formatCount},
                       {"dataSize", entry.data.size()},
                       {"images", ImagesJson(entry)}});
  return entries;
}

// "16x16@32 32x32@8 (PNG or unreadable)": unreadable images have no size of their own.
std::string ImagesText(const InstallerEntry& entry) {
  std::string text;
  int unreadable = 0;
  for (const InstallerImage& image : entry.images) {
    // Readable images are listed in order as WxH@bits, and the others are only counted and named
    // at the end; two readable images and one other give "16x16@32 32x32@8 +1 unreadable (PNG form
    // or damaged)".
    if (!image.readable) {
      ++unreadable;
      continue;
    }
    text += (text.empty() ? "" : " ") + std::to_string(image.width) + "x" + std::to_string(image.height) + "@" +
            std::to_string(image.bitCount);
  }
  if (unreadable)
    text += (text.empty() ? "" : " ") + std::string("+") + std::to_string(unreadable) + " unreadable (PNG form or damaged)";
  return text;
}

void PrintJson(const InstallerContents& contents) {
  auto utf8 = [](const std::string& text) { return CodePageToUtf8(text, kDefaultCodePage); };
  nlohmann::json out = {
      {"title", utf8(contents.title)},
      {"subtitle", utf8(contents.subtitle)},
      {"author", utf8(contents.author)},
      {"webSite", utf8(contents.webSite)},
      {"description", utf8(contents.description)},
      {"informationText", utf8(contents.informationText)},
      {"agreementText", utf8(contents.agreementText)},
      {"totalSize", contents.totalSize},
      {"entries", EntriesJson(contents)},
  };
  std::printf("%s\n", out.dump(2).c_str());
}

// Prints a multi-line text indented with "  | ", dropping carriage returns so CRLF text shows as
// plain lines; an empty text is shown as "(none)".
void PrintBlock(const char* label, const std::string& text) {
  std::string shown = CodePageToUtf8(text, kDefaultCodePage);
  if (shown.empty()) {
    std::printf("%s: (none)\n", label);
    return;
  }
  std::printf("%s:\n", label);
  // A final newline makes the loop below print the last line too.
  if (shown.back() != '\n') shown += '\n';
  std::string line;
  for (char c : shown) {
    if (c == '\r') continue;
    if (c == '\n') {
      std::printf("  | %s\n", line.c_str());
      line.clear();
    } else {
      line += c;
    }
  }
}

void PrintText(const InstallerContents& contents) {
  auto field = [](const char* label, const std::string& text) {
    std::printf("%-12s %s\n", label, CodePageToUtf8(text, kDefaultCodePage).c_str());
  };
  field("Title:", contents.title);
  field("Subtitle:", contents.subtitle);
  field("Author:", contents.author);
  field("Web site:", contents.webSite);
  field("Description:", contents.description);
  // >> 10 divides by 1024 and rounds down, so 2047 bytes show as 1 Kb.
  std::printf("%-12s %u bytes (%u Kb)\n", "Total size:", contents.totalSize, contents.totalSize >> 10);
  PrintBlock("Information", contents.informationText);
  PrintBlock("Agreement", contents.agreementText);
  std::printf("Entries: %zu\n", contents.entries.size());
  for (const InstallerEntry& entry : contents.entries) {
    std::printf("  %-4s %6d formats %10zu bytes  %s\n", entry.isIcns ? "icns" : "ico", entry.formatCount,
                entry.data.size(), CodePageToUtf8(entry.name, kDefaultCodePage).c_str());
    std::printf("       images: %s\n", ImagesText(entry).c_str());
  }
  // Only printed when the reader counted entries without images.
  if (contents.droppedEntries)
    std::printf("  (%u entries without images are left out by the installer)\n", contents.droppedEntries);
}
}  // namespace

int RunInfo(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  std::string error;
  // --language takes a value and --json is a flag; anything but exactly one positional argument is
  // a usage error (2).
  if (!ParseArguments(args, {"--language"}, {"--json"}, &parsed, &error) || parsed.positional.size() != 1) {
    std::fprintf(stderr, "quiver info: %s\n", error.empty() ? "expected one installer file" : error.c_str());
    return 2;
  }
  // 0 means no language was chosen, and the texts are then printed unfiltered.
  LanguageCode language = 0;
  if (parsed.values.count("--language")) {
    language = LanguageForWord(parsed.values["--language"].c_str());
    // A word that does not give a language with a user interface is refused with 2 before the
    // installer is read.
    if (!HasUserInterface(language)) {
      std::fprintf(stderr, "quiver info: unknown language '%s'\n", parsed.values["--language"].c_str());
      return 2;
    }
  }
  InstallerContents contents;
  // A read failure is a failure (1), not a usage error.
  if (!ReadInstaller(parsed.positional[0], &contents, &error)) {
    std::fprintf(stderr, "quiver info: %s\n", error.c_str());
    return 1;
  }
  if (language) FilterInstallerTexts(&contents, language);
  if (contents.listMalformed)
    std::fprintf(stderr, "quiver info: warning: the library list breaks off at a damaged entry\n");
  if (parsed.flags.count("--json"))
    PrintJson(contents);
  else
    PrintText(contents);
  return 0;
}
