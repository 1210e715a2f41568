/*
 * Copies an installer's entries into a folder the way the installer would, through
 * CopyLibraryFiles and its callbacks. InstallReport is the one state shared by those callbacks,
 * passed as the void* context. It holds the entry being written, the count, the last percentage
 * and any renames. With --dry-run the writes go to a MemoryFileSystem over the real file system
 * and each planned path is printed. The steps run in this order: read the entries, choose the code
 * page, convert the destination, copy, release the entries, clear the bar, print the summary, then
 * print any failure.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "cli/arguments.h"
#include "text/codepage.h"
#include "cli/commands.h"
#include "install/copy_library_files.h"
#include "install/memory_file_system.h"
#include "io/install_paths.h"
#include "inspect/installer_reader.h"

namespace {
constexpr int kBarWidth = 30;
constexpr int kDefaultTerminalWidth = 80;

struct Renamed {
  std::string from, to;  // file names inside the destination
};

struct InstallReport {
  bool terminal;  // draw one progress bar line instead of one line per file
  bool dryRun;
  std::string destination;  // as the engine spells it
  std::string current;      // display name of the entry being written
  uint32_t written;
  uint32_t percent;  // last position reported
  std::vector<Renamed> renamed;
  int codePage;  // of the stored names
};

int TerminalWidth() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultTerminalWidth;
}

void DrawBar(const InstallReport& report, uint32_t percent) {
  // With the 30-column bar, 50% gives 15 '#' and 15 '-'; 100% fills it.
  int filled = int(percent) * kBarWidth / 100;
  std::string line = "[" + std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), '-') + "] ";
  char number[8];
  // The eight bytes hold the widest output, "100% ", plus its terminator.
  std::snprintf(number, sizeof number, "%3u%% ", percent);
  line += number + report.current;
  // The line is kept one column short of the terminal so it never wraps. "\r\033[K" returns to the
  // start of the line and clears it before each redraw.
  size_t width = size_t(TerminalWidth() - 1);
  if (line.size() > width) line.resize(width);
  std::printf("\r\033[K%s", line.c_str());
  std::fflush(stdout);
}

std::string FileNameWithin(const InstallReport& report, const std::string& target) {
  // This skips the destination and its separator, unless the destination already ends in a
  // backslash. For example, destination "C:\Icons" gives a prefix of 9, so "C:\Icons\a.ico" yields
  // "a.ico". A target no longer than the prefix is kept whole.
  size_t prefix = report.destination.size() + (report.destination.back() == '\\' ? 0 : 1);
  return ToNativePath(target.size() > prefix ? target.substr(prefix) : target);
}

void OnFileStarted(void* context, const char* displayName) {
  InstallReport* report = static_cast<InstallReport*>(context);
  report->current = displayName;
  // The bar is redrawn with the previous percentage, because the new one arrives only once the
  // file is written.
  if (report->terminal && !report->dryRun) DrawBar(*report, report->percent);
}

void OnFileWritten(void* context, uint32_t percent, const char* targetPath) {
  InstallReport* report = static_cast<InstallReport*>(context);
  ++report->written;
  report->percent = percent;
  std::string name = FileNameWithin(*report, targetPath);
  // When the written name differs from the entry's display name, the pair is kept for the
  // "renamed:" lines of the summary.
  if (name != ToNativePath(report->current)) report->renamed.push_back({ToNativePath(report->current), name});
  if (report->dryRun)
    std::printf("%s -> %s\n", report->current.c_str(), ToNativePath(targetPath).c_str());
  else if (report->terminal)
    DrawBar(*report, percent);
  else
    std::printf("[%3u%%] %s\n", percent, name.c_str());
}

// Names are converted as the installer converts them, entry by entry, within the same limits.
bool FileSystemName(void* context, const char* storedName, char* out, size_t outSize) {
  return StoredNameToUtf8(&static_cast<InstallReport*>(context)->codePage, storedName, out, outSize);
}

void EndBar(const InstallReport& report) {
  if (report.terminal && !report.dryRun) std::printf("\r\033[K");
}

// The entry's name is as stored, in the package's code page.
void PrintFailure(const InstallFailure& failure, int codePage) {
  // An empty entry name means the failure concerns the destination itself.
  std::string line = failure.entryName[0] ? "entry '" + CodePageToUtf8(failure.entryName, codePage) + "'" : "destination";
  if (failure.path[0]) line += ": " + ToNativePath(failure.path);
  line += std::string(": ") + InstallFailureText(failure.reason);
  if (failure.systemError) line += std::string(": ") + std::strerror(failure.systemError);
  CommandFailure("quiver install", line);
}

const char* Files(uint32_t count) { return count == 1 ? "file" : "files"; }

void PrintSummary(const InstallReport& report, const MemoryFileSystem* preview) {
  std::string destination = ToNativePath(report.destination);
  if (preview) {
    // A folder is listed only if it was logged as created and still exists in the memory file
    // system.
    for (const std::string& folder : LoggedPaths(*preview, "mkdir"))
      if (FindMemoryItem(*preview, folder)) std::printf("would create folder %s\n", ToNativePath(folder).c_str());
    std::printf("%u %s would be written to %s\n", report.written, Files(report.written), destination.c_str());
  } else {
    std::printf("%u %s written to %s\n", report.written, Files(report.written), destination.c_str());
  }
  for (const Renamed& renamed : report.renamed)
    std::printf("  renamed: %s -> %s\n", renamed.from.c_str(), renamed.to.c_str());
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  // If getcwd fails, "." is used as the base folder.
  return getcwd(buffer, sizeof buffer) ? buffer : ".";
}
}  // namespace

int RunInstall(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  if (!ParseCommandLine(args, {"quiver install", {"--codepage"}, {"--dry-run"}, 2, "expected an installer file and a folder"},
                        &parsed))
    return 2;
  std::string error;
  int override = 0;
  if (!ReadCodePageOption(parsed, "quiver install", &override)) return 2;
  // The entries point into the inflated package: their data is written from there, uncopied.
  InstallerEntries library;
  if (!ReadInstallerEntries(parsed.positional[0], &library, &error)) return CommandFailure("quiver install", error);
  if (library.listMalformed)
    CommandWarning("quiver install", kListBreaksOff);
  CodePageReading reading = ChooseCommandCodePage(library.codePage, override, "quiver install");
  std::string destination;
  std::vector<LibraryEntry>& entries = library.entries;
  // A relative folder is resolved against the current folder. The entries hold the inflated
  // package, so they are released on this early exit too.
  if (!ToEnginePath(parsed.positional[1], CurrentFolder(), &destination, &error)) {
    CommandFailure("quiver install", error);
    ReleaseInstallerEntries(&library);
    return 1;
  }

  InstallReport report{};
  // Progress is drawn as a bar only when stdout is a terminal; otherwise it prints one line per
  // file.
  report.terminal = isatty(STDOUT_FILENO);
  report.dryRun = parsed.flags.count("--dry-run") > 0;
  report.destination = destination;
  report.codePage = reading.codePage;
  CopyCallbacks callbacks{&report, nullptr, OnFileStarted, OnFileWritten, FileSystemName};

  SystemFileSystemState state;
  FileSystem system = MakeSystemFileSystem(&state);
  // A dry run writes into memory, over a view of the real folder.
  MemoryFileSystem preview = MakeMemoryFileSystem(false);
  // The underlay gives the dry run a view of the real folder's existing contents.
  preview.underlay = &system;
  preview.keepContents = false;
  FileSystem files = report.dryRun ? MemoryFileSystemInterface(&preview) : system;

  InstallFailure failure{};
  // An empty library passes a null pointer with a count of zero.
  int result = CopyLibraryFiles(files, destination.c_str(), entries.empty() ? nullptr : &entries.front(),
                                uint32_t(entries.size()), callbacks, &failure);
  // The entries are released right after copying: nothing later reads them, and a failure carries
  // its own copy of the entry name.
  ReleaseInstallerEntries(&library);
  // The bar line is cleared first, so the summary does not print over it.
  EndBar(report);
  // The summary is printed even when copying fails, and it counts the files written before the
  // failure.
  PrintSummary(report, report.dryRun ? &preview : nullptr);
  if (!result) {
    PrintFailure(failure, reading.codePage);
    return 1;
  }
  return 0;
}
