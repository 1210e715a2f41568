#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <future>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "text/codepage.h"
#include "cli/commands.h"
#include "io/file_io.h"
#include "authoring/library_entries.h"
#include "authoring/library_items.h"
#include "authoring/library_manifest.h"
#include "package/deflate_block.h"
#include "package/package_reader.h"
#include "io/progress.h"
#include "text/section_text.h"
#include "authoring/installer_resources.h"
#include "authoring/stub_locator.h"
#include "io/file_names.h"
#include "pe/pe_image.h"
#include "pe/resource_writer.h"

namespace {
constexpr const char* kManifestName = "library.ini";


struct PackInput {
  bool fromManifest;
  LibraryManifest manifest;
  std::string folder;  // the folder of icons, without a manifest
};

bool ResolveInput(const std::string& argument, PackInput* input, std::string* error) {
  std::string manifestPath = argument;
  if (IsFolder(argument)) {
    manifestPath = argument + "/" + kManifestName;
    struct stat info;
    if (stat(manifestPath.c_str(), &info) != 0) {
      input->fromManifest = false;
      input->folder = argument;
      return true;
    }
  }
  input->fromManifest = true;
  return ReadLibraryManifest(manifestPath, &input->manifest, error);
}

bool ConvertCredit(const std::string& utf8, int codePage, const std::string& origin, std::string* out,
                   std::string* error) {
  std::string why;
  if (utf8.find('\0') != std::string::npos) why = "the text holds a NUL character";
  else if (Utf8ToCodePage(utf8, codePage, out, &why)) return true;
  *error = origin + ": " + why;
  return false;
}

bool ReadTextFile(const std::string& path, int codePage, std::string* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  std::string utf8(bytes.begin(), bytes.end());
  if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
  size_t nul = utf8.find('\0');
  std::string why;
  if (nul != std::string::npos) {
    *error = path + ": " + DescribeUtf8Position(utf8, nul) + ": a NUL character ends the text early";
    return false;
  }
  if (!EncodeSectionedText(utf8, codePage, out, &why)) {
    *error = path + ": " + why;
    return false;
  }
  return true;
}

// The credit texts and the information and agreement texts: options first, then the manifest.
// Every text is read; one line in *errors for each that cannot be used.
void ReadPackageTexts(const ParsedArguments& parsed, const LibraryManifest& manifest, int codePage,
                      PackageSource* source, std::vector<std::string>* errors) {
  auto manifestOrigin = [&](const char* key) {
    return manifest.file + ":" + std::to_string(manifest.keyLines.at(key)) + ": " + key;
  };
  // Each field's option is --<its manifest key>; a sectioned text comes from a file.
  for (const PackageFieldInfo& info : kPackageFields) {
    std::string option = std::string("--") + info.manifestKey;
    const std::string& fromManifest = FieldOf(manifest.texts, info.field);
    std::string& stored = FieldOf(source->texts, info.field);
    bool fromOption = parsed.values.count(option) != 0;
    std::string error;
    if (info.sectioned) {
      std::string path = ValueOr(parsed, option.c_str(), fromManifest);
      if (path.empty() || ReadTextFile(path, codePage, &stored, &error)) continue;
      errors->push_back(fromOption ? error : manifestOrigin(info.manifestKey) + ": " + error);
      continue;
    }
    std::string origin = fromOption || !manifest.keyLines.count(info.manifestKey) ? option : manifestOrigin(info.manifestKey);
    const std::string& utf8 = fromOption ? parsed.values.at(option) : fromManifest;
    if (!ConvertCredit(utf8, codePage, origin, &stored, &error)) errors->push_back(error);
  }
}

bool ParseLevel(const std::string& text, int* level) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *level = std::stoi(text);
  return *level >= kMinDeflateLevel && *level <= kMaxDeflateLevel;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// libdeflate works in one call; on a terminal a ticking status line shows it is still at work.
bool Compress(const std::vector<uint8_t>& package, int level, Progress* progress, std::vector<uint8_t>* block) {
  std::string what = "compressing " + FormatBytes(package.size()) + " at level " + std::to_string(level);
  if (progress->mode != ProgressMode::Terminal) return DeflatePackageBlock(package, level, block);
  auto start = std::chrono::steady_clock::now();
  auto work = std::async(std::launch::async, [&] { return DeflatePackageBlock(package, level, block); });
  while (work.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, " (%.1f s)", SecondsSince(start));
    ShowStatus(progress, what + elapsed, true);
  }
  return work.get();
}

int Fail(Progress* progress, const std::string& message) {
  EndStatus(progress);
  std::fprintf(stderr, "quiver pack: %s\n", message.c_str());
  return 1;
}

// Every refusal, one line each, in the order found.
int FailAll(Progress* progress, const std::vector<std::string>& errors) {
  EndStatus(progress);
  for (const std::string& error : errors) std::fprintf(stderr, "quiver pack: %s\n", error.c_str());
  return 1;
}

// --json: what was packed, for build pipelines; names as written (UTF-8).
void PrintJson(const std::string& output, const std::vector<LibraryItem>& items, const PackageSource& source,
               const std::vector<PackedEntryReport>& reports, const std::vector<std::string>& warnings,
               size_t packageSize, uint64_t payload, size_t installerSize, double seconds) {
  nlohmann::json entries = nlohmann::json::array();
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
  std::printf("%s\n", report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

// A credit text as the author wrote it (UTF-8): its option, else the manifest's key.
std::string CreditText(const ParsedArguments& parsed, const LibraryManifest& manifest, PackageField field) {
  return ValueOr(parsed, std::string("--") + FieldInfo(field).manifestKey, FieldOf(manifest.texts, field));
}

// The installer's version details and icon: options first, then the manifest.
bool ReadInstallerDetails(const ParsedArguments& parsed, const LibraryManifest& manifest, const std::string& output,
                          VersionDetails* version, std::vector<uint8_t>* ico, std::string* error) {
  std::string title = CreditText(parsed, manifest, PackageField::Title);
  *version = VersionDetails{title, CreditText(parsed, manifest, PackageField::Author),
                            title.empty() ? "" : title + " Setup", CreditText(parsed, manifest, PackageField::WebSite),
                            FileNameOf(output), ValueOr(parsed, "--product-version", manifest.version), {}};
  if (version->versionText.empty()) version->versionText = kDefaultProductVersion;
  if (!ParseProductVersion(version->versionText, version->version)) {
    *error = "--product-version '" + version->versionText + "' is not X.Y, X.Y.Z or X.Y.Z.W (whole numbers to 65535)";
    return false;
  }
  std::string icon = ValueOr(parsed, "--installer-icon", manifest.installerIcon);
  if (icon.empty()) return true;
  if (ReadInstallerIcon(icon, ico, error)) return true;
  if (!parsed.values.count("--installer-icon"))
    *error = manifest.file + ":" + std::to_string(manifest.keyLines.at("installer-icon")) + ": installer-icon: " + *error;
  return false;
}

// A stand-in stub without an optional header (the tests' smallest image) takes no resources;
// any real program must.
bool IsLoadableImage(const std::vector<uint8_t>& stub) {
  PeImage image;
  std::string ignored;
  return ReadPeImage(stub.data(), stub.size(), &image, &ignored);
}

void PrintWarnings(Progress* progress, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  EndStatus(progress);
  for (const std::string& warning : warnings) std::fprintf(stderr, "quiver pack: warning: %s\n", warning.c_str());
}
}  // namespace

int RunPack(const std::vector<std::string>& args) {
  std::set<std::string> valueOptions = {"-o",    "--output", "--stub", "--codepage", "--level", "--installer-icon",
                                        "--product-version"};
  for (const PackageFieldInfo& info : kPackageFields) valueOptions.insert(std::string("--") + info.manifestKey);
  ParsedArguments parsed;
  std::string output;
  if (!ParseCommandLine(args, {"quiver pack", valueOptions, {"--quiet", "-q", "--json"}, 1,
                               "expected one library (library.ini or a folder)"},
                        &parsed) ||
      !OutputOption(parsed, "quiver pack", "Setup.exe", &output))
    return 2;
  std::string error;
  int level = kMaxDeflateLevel;
  if (parsed.values.count("--level") && !ParseLevel(parsed.values["--level"], &level)) {
    std::fprintf(stderr, "quiver pack: --level takes a number from %d to %d\n", kMinDeflateLevel, kMaxDeflateLevel);
    return 2;
  }
  bool json = parsed.flags.count("--json");
  Progress progress = MakeProgress(stdout, json || parsed.flags.count("--quiet") || parsed.flags.count("-q"));
  auto started = std::chrono::steady_clock::now();

  PackInput input{};
  if (!ResolveInput(parsed.positional[0], &input, &error)) return Fail(&progress, error);
  const LibraryManifest& manifest = input.manifest;
  int codePage = manifest.codePage ? manifest.codePage : kDefaultCodePage;
  if (input.fromManifest && manifest.codePage && !IsKnownCodePage(manifest.codePage))
    return Fail(&progress, manifest.file + ":" + std::to_string(manifest.keyLines.at("codepage")) +
                               ": unknown code page " + std::to_string(manifest.codePage));
  if (!ReadCodePageOption(parsed, "quiver pack", &codePage)) return 2;

  PackageSource source{};
  source.codePage = uint32_t(codePage);
  std::vector<std::string> warnings, errors;
  ReadPackageTexts(parsed, manifest, codePage, &source, &errors);

  std::vector<LibraryItem> items;
  if (input.fromManifest) {
    items = ManifestItems(manifest);
  } else if (!CollectFolderItems(input.folder, &items, &warnings, &error)) {
    return Fail(&progress, error);
  }
  if (items.empty()) {
    PrintWarnings(&progress, warnings);
    errors.push_back(NoIconsInFolder(input.folder));
    return FailAll(&progress, errors);
  }
  PackedLibrary library;
  auto onItem = [&](size_t done, size_t total, uint64_t bytes) {
    ShowStatus(&progress, "reading icon files: " + std::to_string(done) + "/" + std::to_string(total) + ", " +
                              FormatBytes(bytes), done == total);
  };
  std::vector<std::string> refused;
  if (!ReadLibraryItems(items, codePage, onItem, &library, &warnings, &refused)) {
    errors.insert(errors.end(), refused.begin(), refused.end());
    if (refused.size() > 1) errors.push_back(RefusalSummary(refused.size(), items.size()));
  }
  if (!errors.empty()) {
    PrintWarnings(&progress, warnings);
    return FailAll(&progress, errors);
  }
  PrintWarnings(&progress, warnings);
  for (const PackedEntryReport& report : library.reports)
    if (!report.note.empty()) ShowStep(&progress, report.note);
  if (library.installedBytes > UINT32_MAX) return Fail(&progress, "the library is larger than 4 GiB");
  source.totalSize = uint32_t(library.installedBytes);
  source.entries = std::move(library.entries);
  ShowStep(&progress, "read " + std::to_string(source.entries.size()) + " icon files, " +
                          FormatBytes(library.installedBytes));

  VersionDetails version;
  std::vector<uint8_t> installerIcon;
  if (!ReadInstallerDetails(parsed, manifest, output, &version, &installerIcon, &error)) return Fail(&progress, error);

  std::vector<uint8_t> package = BuildPackage(source);
  std::vector<uint8_t> stub, block, installer;
  std::string stubOrigin;
  if (!LoadStub(ValueOr(parsed, "--stub", ""), &stub, &stubOrigin, &error))
    return Fail(&progress, "installer stub: " + error);
  if (IsLoadableImage(stub) || !installerIcon.empty()) {
    std::vector<uint8_t> image;
    if (!WriteInstallerResources(stub, version, installerIcon, &image, &error))
      return Fail(&progress, stubOrigin + ": resources: " + error);
    stub.swap(image);
  } else {
    PrintWarnings(&progress, {stubOrigin + ": not a loadable program; no version details or icon written"});
  }
  auto compressStart = std::chrono::steady_clock::now();
  if (!Compress(package, level, &progress, &block)) return Fail(&progress, "compression failed");
  double compressSeconds = SecondsSince(compressStart);
  uint64_t payload = block.size() - kBlockHeaderSize;  // the zlib stream
  char compressed[128];
  std::snprintf(compressed, sizeof compressed, "compressed %zu bytes to %llu (%.1f%%) in %.2f s", package.size(),
                static_cast<unsigned long long>(payload), 100.0 * double(payload) / double(package.size()),
                compressSeconds);
  ShowStep(&progress, compressed);

  PackageError joined = JoinInstaller(stub, block, &installer);
  if (joined != PackageError::None) return Fail(&progress, stubOrigin + ": " + PackageErrorText(joined));
  SetPeChecksum(&installer);
  if (!WriteFileAtomically(output, installer, &error, kExecutableMode)) return Fail(&progress, error);
  if (json)
    PrintJson(output, items, source, library.reports, warnings, package.size(), payload, installer.size(),
              SecondsSince(started));
  else if (progress.mode != ProgressMode::Quiet)
    std::printf("%s: %zu icon files, %u bytes of icons; package %zu bytes, payload %llu bytes (%.1f%%), "
                "installer %zu bytes in %.2f s\n",
                output.c_str(), source.entries.size(), source.totalSize, package.size(),
                static_cast<unsigned long long>(payload), 100.0 * double(payload) / double(package.size()),
                installer.size(), SecondsSince(started));
  return 0;
}
