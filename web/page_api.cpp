// The page's entry into the portable core and the authoring code: the page writes what was
// dropped under a folder of the module's in-memory file system and the field texts as files
// named for their manifest keys, then asks for an installer. The steps are quiver pack's, in
// its order (authoring/pack_run.h), with its messages; the answer is JSON.
#include <emscripten.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "authoring/pack_run.h"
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

nlohmann::json Refusals(const std::vector<std::string>& errors, const std::vector<std::string>& warnings) {
  return {{"ok", false}, {"errors", errors}, {"warnings", warnings}};
}

}  // namespace

extern "C" {
// Packs `folder` (texts from `textFolder`) with the stub at `stubPath` into `outputPath`, and
// draws its preview into `previewPath`. The JSON says what pack says: its errors, its warnings,
// each entry's note, the sizes; "svgWanted" when SVG documents wait for the browser to draw them
// (Module.svgWanted lists them, this call's alone).
EMSCRIPTEN_KEEPALIVE const char* quiver_build(const char* folder, const char* textFolder, const char* stubPath,
                                              const char* outputPath, const char* previewPath) {
  PackRequest request{};
  request.library = folder;
  request.given = FieldTexts(textFolder);
  request.stubPath = stubPath;  // the download is named after the title, and so are its details
  request.jobs = kPageJobs;
  request.onItem = [](size_t done, size_t total, uint64_t bytes) {
    ReportItems(double(done), double(total), double(bytes));
  };
  request.compress = [](const std::vector<uint8_t>& package, std::vector<uint8_t>* block) {
    return DeflatePackageBlock(package, kZlibBestLevel, block);
  };
  PackResult result = RunPackRequest(request);
  if (result.drawingsWanted) return Answer({{"ok", false}, {"svgWanted", true}});
  std::string error;
  if (result.errors.empty() && !WriteFileAtomically(outputPath, result.installer, &error))
    result.errors.push_back(error);
  if (!result.errors.empty()) return Answer(Refusals(result.errors, result.warnings));

  nlohmann::json entries = nlohmann::json::array();
  for (size_t i = 0; i < result.items.size(); ++i)
    entries.push_back({{"name", result.items[i].name},
                       {"source", result.items[i].path},
                       {"installedSize", result.reports[i].installedBytes},
                       {"note", result.reports[i].note}});
  nlohmann::json answer = {{"ok", true},
                           {"warnings", result.warnings},
                           {"entries", entries},
                           {"installedSize", result.source.totalSize},
                           {"packageSize", result.packageSize},
                           {"payloadSize", result.payloadSize},
                           {"installerSize", result.installer.size()}};
  // What library.ini gives each field (the file's path for a sectioned text), for the page to
  // show; and the title the installer carries, which names the download.
  nlohmann::json manifestTexts = nlohmann::json::object();
  for (const PackageFieldInfo& info : kPackageFields) {
    const std::string& text = FieldOf(result.manifest.texts, info.field);
    if (!text.empty()) manifestTexts[info.manifestKey] = text;
  }
  answer["manifestTexts"] = manifestTexts;
  answer["fileName"] = result.fileName;
  DrawPreview(outputPath, previewPath, &answer);
  return Answer(answer);
}
}
