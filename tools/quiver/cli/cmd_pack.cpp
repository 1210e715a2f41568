/*
 * Builds an installer executable from a library, given as library.ini or a folder. The options are
 * gathered into a PackRequest, and RunPackRequest reads the icon files, reporting through onItem
 * and deflating through the compress callback. The result is written atomically with executable
 * mode, then reported as a summary line or, with --json, as a JSON object. The one Progress status
 * line is shared throughout. Fail, FailAll and PrintWarnings end it before writing to stderr so
 * messages do not land on a half-drawn line.
 */
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "text/codepage.h"
#include "cli/commands.h"
#include "io/file_io.h"
#include "authoring/pack_run.h"
#include "package/deflate_block.h"
#include "package/package_reader.h"
#include "package/work_pool.h"
#include "io/progress.h"
#include "io/file_names.h"

namespace {
constexpr unsigned kMaxJobs = 1024;

// Each field's option is --<its manifest key>, a sectioned text's a file; then the installer's
// version and icon.
GivenTexts OptionTexts(const ParsedArguments& parsed) {
  GivenTexts given;
  // A GivenText is added only for options actually given. isPath is set for sectioned texts and
  // for the installer icon.
  auto take = [&](const std::string& key, bool isPath) {
    std::string option = "--" + key;
    auto value = parsed.values.find(option);
    if (value != parsed.values.end()) given[key] = GivenText{value->second, option, isPath};
  };
  for (const PackageFieldInfo& info : kPackageFields) take(info.manifestKey, info.sectioned);
  take("product-version", false);
  take("installer-icon", true);
  return given;
}

bool ParseLevel(const std::string& text, int* level) {
  // At most two digits, so stoi cannot overflow; "100" is rejected by its length before any range
  // check.
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *level = std::stoi(text);
  return *level >= kMinDeflateLevel && *level <= kMaxDeflateLevel;
}

bool ParseJobs(const std::string& text, unsigned* jobs) {
  // Four digits at most keeps stoul in range: "9999" parses but fails the 1024 limit, and "0"
  // fails the lower bound.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *jobs = unsigned(std::stoul(text));
  return *jobs >= 1 && *jobs <= kMaxJobs;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// libdeflate works on a piece of the package in one call (a small package is one piece); on a
// terminal a ticking status line shows the pieces done and the time it has taken.
bool Compress(const std::vector<uint8_t>& package, int level, unsigned jobs, Progress* progress,
              std::vector<uint8_t>* block) {
  std::string what = "compressing " + FormatBytes(package.size()) + " at level " + std::to_string(level);
  // Without a terminal there is no ticking line, so the work runs on this thread with no piece
  // callback.
  if (progress->mode != ProgressMode::Terminal) return DeflatePackageBlock(package, level, block, jobs);
  // These are atomic because the worker writes them through onPiece while this thread reads them
  // in the polling loop.
  std::atomic<size_t> piecesDone{0}, pieces{0};
  auto onPiece = [&](size_t done, size_t total) {
    pieces = total;
    piecesDone = done;
  };
  auto start = std::chrono::steady_clock::now();
  // The task captures locals by reference; the polling loop and work.get() keep this frame alive
  // until it ends.
  auto work = std::async(std::launch::async, [&] { return DeflatePackageBlock(package, level, block, jobs, onPiece); });
  // The status is refreshed every 100 ms. The piece count is shown only when the package was split
  // into more than one piece.
  while (work.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    std::string text = what;
    if (pieces > 1) text += ": " + std::to_string(piecesDone) + "/" + std::to_string(pieces) + " pieces";
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, " (%.1f s)", SecondsSince(start));
    ShowStatus(progress, text + elapsed, true);
  }
  return work.get();
}

int Fail(Progress* progress, const std::string& message) {
  EndStatus(progress);
  return CommandFailure("quiver pack", message);
}

// Every refusal, one line each, in the order found.
int FailAll(Progress* progress, const std::vector<std::string>& errors) {
  // Every error is printed before the single exit code 1.
  EndStatus(progress);
  for (const std::string& error : errors) CommandFailure("quiver pack", error);
  return 1;
}

// --json: what was packed, for build pipelines; names as written (UTF-8).
void PrintJson(const std::string& output, const std::vector<LibraryItem>& items, const PackageSource& source,
               const std::vector<PackedEntryReport>& reports, const std::vector<std::string>& warnings,
               size_t packageSize, uint64_t payload, size_t installerSize, double seconds) {
  nlohmann::json entries = nlohmann::json::array();
  // items and reports are indexed in step with source.entries, one element per packed entry.
  for (size_t i = 0; i < source.entries.size(); ++i) {
    const LibraryItem& item = items[i];
    bool icns = IsIcnsItem(item);
    nlohmann::json entry = {{"name", item.name},
                            {"source", item.path},
                            {"kind", icns ? "icns" : "ico"},
                            {"formatCount", source.entries[i].formatCount},
                            {"dataSize", source.entries[i].data.size()},
                            {"installedSize", reports[i].installedBytes}};
    if (!reports[i].note.empty()) entry["note"] = reports[i].note;
    entries.push_back(entry);
  }
  nlohmann::json report = {{"output", output},
                           {"entries", entries},
                           {"installedSize", source.totalSize},
                           {"packageSize", packageSize},
                           {"payloadSize", payload},
                           {"ratio", double(payload) / double(packageSize)},
                           {"installerSize", installerSize},
                           {"seconds", seconds},
                           {"warnings", warnings}};
  // With the replace handler, invalid UTF-8 in names becomes U+FFFD instead of making dump throw.
  std::printf("%s\n", report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

void PrintWarnings(Progress* progress, const std::vector<std::string>& warnings) {
  // With no warnings the status line is left as it is.
  if (warnings.empty()) return;
  EndStatus(progress);
  for (const std::string& warning : warnings) CommandWarning("quiver pack", warning);
}
}  // namespace

int RunPack(const std::vector<std::string>& args) {
  std::set<std::string> valueOptions = {"-o",         "--output", "--stub", "--codepage", "--level", "--jobs",
                                        "--installer-icon", "--product-version"};
  // Each package field accepts --<manifest key>; OptionTexts reads the same keys back.
  for (const PackageFieldInfo& info : kPackageFields) valueOptions.insert(std::string("--") + info.manifestKey);
  ParsedArguments parsed;
  std::string output;
  if (!ParseCommandLine(args, {"quiver pack", valueOptions, {"--quiet", "-q", "--json"}, 1,
                               "expected one library (library.ini or a folder)"},
                        &parsed) ||
      !OutputOption(parsed, "quiver pack", "Setup.exe", &output))
    return 2;
  int level = kMaxDeflateLevel;
  if (parsed.values.count("--level") && !ParseLevel(parsed.values["--level"], &level)) {
    std::fprintf(stderr, "quiver pack: --level takes a number from %d to %d\n", kMinDeflateLevel, kMaxDeflateLevel);
    return 2;
  }
  unsigned jobs = DefaultJobs();
  if (parsed.values.count("--jobs") && !ParseJobs(parsed.values["--jobs"], &jobs)) {
    std::fprintf(stderr, "quiver pack: --jobs takes a number from 1 to %u\n", kMaxJobs);
    return 2;
  }
  bool json = parsed.flags.count("--json");
  // --json silences progress too, so that stdout carries only the JSON.
  Progress progress = MakeProgress(stdout, json || parsed.flags.count("--quiet") || parsed.flags.count("-q"));
  auto started = std::chrono::steady_clock::now();

  int codePage = 0;  // the manifest's unless given
  if (!ReadCodePageOption(parsed, "quiver pack", &codePage)) return 2;

  PackRequest request{};
  request.library = parsed.positional[0];
  request.given = OptionTexts(parsed);
  request.codePage = codePage;
  request.fileName = FileNameOf(output);
  // The stub path is an empty string when --stub is not given.
  request.stubPath = ValueOr(parsed, "--stub", "");
  request.jobs = jobs;
  request.onItem = [&](size_t done, size_t total, uint64_t bytes) {
    ShowStatus(&progress, "reading icon files: " + std::to_string(done) + "/" + std::to_string(total) + ", " +
                              FormatBytes(bytes), done == total);
  };
  double compressSeconds = 0;
  // The callback times compression alone, for the "compressed ... in N s" step.
  request.compress = [&](const std::vector<uint8_t>& package, std::vector<uint8_t>* block) {
    auto compressStart = std::chrono::steady_clock::now();
    bool compressed = Compress(package, level, jobs, &progress, block);
    compressSeconds = SecondsSince(compressStart);
    return compressed;
  };
  PackResult result = RunPackRequest(request);
  PrintWarnings(&progress, result.warnings);
  // Warnings are printed before errors, and a run with errors stops here without writing anything.
  if (!result.errors.empty()) return FailAll(&progress, result.errors);
  const PackageSource& source = result.source;
  for (const PackedEntryReport& report : result.reports)
    if (!report.note.empty()) ShowStep(&progress, report.note);
  ShowStep(&progress, "read " + std::to_string(source.entries.size()) + " icon files, " +
                          FormatBytes(result.installedBytes));
  size_t packageSize = result.packageSize;
  uint64_t payload = result.payloadSize;
  char compressed[128];
  // The percentage is payload over package size: a 1000-byte package deflated to 250 bytes reads
  // 25.0%.
  std::snprintf(compressed, sizeof compressed, "compressed %zu bytes to %llu (%.1f%%) in %.2f s", packageSize,
                static_cast<unsigned long long>(payload), 100.0 * double(payload) / double(packageSize),
                compressSeconds);
  ShowStep(&progress, compressed);

  std::string error;
  // kExecutableMode is passed because the output is the installer program itself.
  if (!WriteFileAtomically(output, result.installer, &error, kExecutableMode)) return Fail(&progress, error);
  if (json)
    PrintJson(output, result.items, source, result.reports, result.warnings, packageSize, payload,
              result.installer.size(), SecondsSince(started));
  else if (progress.mode != ProgressMode::Quiet)
    std::printf("%s: %zu icon files, %u bytes of icons; package %zu bytes, payload %llu bytes (%.1f%%), "
                "installer %zu bytes in %.2f s\n",
                output.c_str(), source.entries.size(), source.totalSize, packageSize,
                static_cast<unsigned long long>(payload), 100.0 * double(payload) / double(packageSize),
                result.installer.size(), SecondsSince(started));
  return 0;
}
