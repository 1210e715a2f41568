// The page's entry into the portable core and the authoring code: the page writes what was
// dropped under a folder of the module's in-memory file system and the field texts as files
// named for their manifest keys, then asks for an installer. The steps are quiver pack's
// (authoring/pack_input.h), with its messages; the answer is JSON.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "authoring/pack_input.h"
#include "authoring/stub_locator.h"
#include "imaging/contact_sheet.h"
#include "inspect/installer_reader.h"
#include "io/file_io.h"
#include "library/library_model.h"
#include "library/memory_preview.h"
#include "package/deflate_block.h"
#include "package/package_reader.h"
#include "text/package_code_page.h"

namespace {
constexpr int kPreviewColumns = 10;
constexpr int kZlibBestLevel = 9;
constexpr unsigned kPageJobs = 1;  // the page is built without threads: files are read in turn

// The answer the last call returned; the page reads it before the next call.
std::string g_answer;

EM_JS(void, ReportItems, (double done, double total, double bytes), { Module.onItems(done, total, bytes); });

// Whether this call met SVG documents the page has not drawn yet (imaging/svg_render_web.cpp):
// then what it made is not the installer, and the page draws them and calls again.
bool SvgWanted() { return EM_ASM_INT({ return Module.svgWanted.length; }) > 0; }
nlohmann::json SvgWantedAnswer() { return {{"ok", false}, {"svgWanted", true}}; }

// The field texts the page wrote, one file per manifest key; an empty field is not given.
GivenTexts FieldTexts(const std::string& textFolder) {
  GivenTexts given;
  for (const PackageFieldInfo& info : kPackageFields) {
    std::vector<uint8_t> bytes;
    std::string unused;
    if (!ReadWholeFile(textFolder + "/" + info.manifestKey, &bytes, &unused) || bytes.empty()) continue;
    given[info.manifestKey] = GivenText{std::string(bytes.begin(), bytes.end()),
                                        std::string("the ") + info.manifestKey + " field", false};
  }
  return given;
}

// The welcome page's preview of the installer just written, as the installer draws it on a
// white window: RGB rows into `rgbPath`; false when there is nothing to show.
bool DrawPreview(const std::string& installerPath, const std::string& rgbPath, nlohmann::json* answer) {
  LoadedPackage package{};
  LibraryEntry* library = nullptr;
  RecordedCodePage recorded{};
  std::string error;
  if (!LoadInstallerLibrary(installerPath, &package, &library, &recorded, &error)) return false;
  WindowColour window{255, 255, 255};
  std::string warning;
  CodePageReading reading = ChooseCodePage(recorded, 0, &warning);
  ContactSheet sheet = DrawContactSheet(library, window, kPreviewColumns, reading.codePage);
  ReleaseLibraryList(library, MemoryPreviewRenderer(&window));
  ReleaseLoadedPackage(&package);
  if (sheet.width == 0 || !WriteFileAtomically(rgbPath, sheet.rgb, &error)) return false;
  (*answer)["preview"] = {{"width", sheet.width}, {"height", sheet.height}, {"path", rgbPath}};
  return true;
}


const char* Answer(const nlohmann::json& answer) {
  g_answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return g_answer.c_str();
}

// The download's name, which the version details carry too: "<title> Setup.exe", the title
// without the characters Windows file names refuse, else "Setup.exe".
std::string InstallerFileName(const std::string& title) {
  std::string name;
  for (char c : title) {
    if (uint8_t(c) < 0x20 || std::strchr("\\/:*?\"<>|", c)) continue;
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += c;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name.empty() ? "Setup.exe" : name + " Setup.exe";
}

nlohmann::json Refusals(const std::vector<std::string>& errors, const std::vector<std::string>& warnings) {
  return {{"ok", false}, {"errors", errors}, {"warnings", warnings}};
}

nlohmann::json Refusal(const std::string& error, const std::vector<std::string>& warnings) {
  return Refusals({error}, warnings);
}
}  // namespace

extern "C" {
// Packs `folder` (texts from `textFolder`) with the stub at `stubPath` into `outputPath`, and
// draws its preview into `previewPath`. The JSON says what pack says: its error, its warnings,
// each entry's note, the sizes; "svgWanted" when SVG documents wait for the browser to draw them.
EMSCRIPTEN_KEEPALIVE const char* quiver_build(const char* folder, const char* textFolder, const char* stubPath,
                                              const char* outputPath, const char* previewPath) {
  std::string error;
  std::vector<std::string> warnings;
  PackInput input{};
  int codePage = kDefaultCodePage;
  if (!ResolvePackInput(folder, &input, &error) || !PackInputCodePage(input, &codePage, &error))
    return Answer(Refusal(error, warnings));
  PackageSource source{};
  source.codePage = uint32_t(codePage);
  std::vector<std::string> errors;
  GivenTexts given = FieldTexts(textFolder);
  ReadPackTexts(given, input.manifest, codePage, &source, &errors);
  std::vector<LibraryItem> items;
  if (!CollectPackItems(input, &items, &warnings, &error)) return Answer(Refusal(error, warnings));
  if (items.empty()) {
    errors.push_back(NoIconsInFolder(input.folder));
    return Answer(Refusals(errors, warnings));
  }
  PackedLibrary library;
  auto onItem = [](size_t done, size_t total, uint64_t bytes) { ReportItems(double(done), double(total), double(bytes)); };
  ReadPackEntries(items, codePage, kPageJobs, onItem, &source, &library, &warnings, &errors);
  if (SvgWanted()) return Answer(SvgWantedAnswer());
  if (!errors.empty()) return Answer(Refusals(errors, warnings));

  std::string fileName = InstallerFileName(CreditText(given, input.manifest, PackageField::Title));
  VersionDetails version;
  std::vector<uint8_t> installerIcon;
  bool detailsRead = ReadInstallerDetails(given, input.manifest, fileName, &version, &installerIcon, &warnings, &error);
  // The installer's icon may be drawn from an SVG document too.
  if (SvgWanted()) return Answer(SvgWantedAnswer());
  if (!detailsRead) return Answer(Refusal(error, warnings));
  std::vector<uint8_t> package = BuildPackage(source), stub, block, installer;
  std::string stubOrigin;
  if (!LoadStub(stubPath, &stub, &stubOrigin, &error)) return Answer(Refusal("installer stub: " + error, warnings));
  if (!PrepareStub(&stub, stubOrigin, version, installerIcon, &error)) return Answer(Refusal(error, warnings));
  if (!DeflatePackageBlock(package, kZlibBestLevel, &block)) return Answer(Refusal("compression failed", warnings));
  if (!JoinPackedInstaller(stub, stubOrigin, block, &installer, &error) ||
      !WriteFileAtomically(outputPath, installer, &error))
    return Answer(Refusal(error, warnings));

  nlohmann::json entries = nlohmann::json::array();
  for (size_t i = 0; i < items.size(); ++i)
    entries.push_back({{"name", items[i].name},
                       {"source", items[i].path},
                       {"installedSize", library.reports[i].installedBytes},
                       {"note", library.reports[i].note}});
  nlohmann::json answer = {{"ok", true},
                           {"warnings", warnings},
                           {"entries", entries},
                           {"installedSize", source.totalSize},
                           {"packageSize", package.size()},
                           {"payloadSize", block.size() - kBlockHeaderSize},
                           {"installerSize", installer.size()}};
  // What library.ini gives each field (the file's path for a sectioned text), for the page to
  // show; and the title the installer carries, which names the download.
  nlohmann::json manifestTexts = nlohmann::json::object();
  for (const PackageFieldInfo& info : kPackageFields) {
    const std::string& text = FieldOf(input.manifest.texts, info.field);
    if (!text.empty()) manifestTexts[info.manifestKey] = text;
  }
  answer["manifestTexts"] = manifestTexts;
  answer["fileName"] = fileName;
  DrawPreview(outputPath, previewPath, &answer);
  return Answer(answer);
}
}
