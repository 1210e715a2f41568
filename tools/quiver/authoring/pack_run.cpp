/*
 * Runs one pack from start to finish and gathers every error it can before giving up. Input and
 * code page, texts, items, installer details and entries are all read even after earlier refusals.
 * Only then does the run stop, if anything was refused or an SVG drawing is still wanted. The
 * build itself loads and dresses the stub, compresses the package and joins the two, and
 * InstallerFileNameForTitle supplies the file name when the request names none.
 */
#include "authoring/pack_run.h"

#include "authoring/stub_locator.h"
#include "imaging/svg_render.h"
#include "install/windows_names.h"
#include "package/deflate_block.h"
#include "package/package_reader.h"
#include "text/codepage.h"

// Example: "  Blue  Icons. " loses its leading spaces and the second of the two inner spaces, then
// its trailing space and dot, giving "Blue Icons Setup.exe". A title that leaves nothing gives
// "Setup.exe".
std::string InstallerFileNameForTitle(const std::string& title) {
  std::string name;
  for (char c : title) {
    if (IsForbiddenNameCharacter(uint8_t(c))) continue;
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += c;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name.empty() ? "Setup.exe" : name + " Setup.exe";
}

PackResult RunPackRequest(const PackRequest& request) {
  PackResult result{};
  // The miss count is per run, so it is cleared first; it is read once the details and the entries
  // have both been handled.
  ResetSvgMisses();
  std::string error;
  PackInput input{};
  int codePage = kDefaultCodePage;
  if (!ResolvePackInput(request.library, &input, &error) || !PackInputCodePage(input, &codePage, &error)) {
    result.errors.push_back(error);
    return result;
  }
  // A request's code page overrides the manifest's, although the manifest's own was still checked
  // above.
  if (request.codePage) codePage = request.codePage;
  result.manifest = input.manifest;
  result.source.codePage = uint32_t(codePage);
  ReadPackTexts(request.given, input.manifest, codePage, &result.source, &result.errors);

  if (!CollectPackItems(input, &result.items, &result.warnings, &error)) {
    result.errors.push_back(error);
    return result;
  }
  if (result.items.empty()) {
    result.errors.push_back(NoIconsInFolder(input.folder));
    return result;
  }
  result.fileName = request.fileName.empty()
                        ? InstallerFileNameForTitle(CreditText(request.given, input.manifest, PackageField::Title))
                        : request.fileName;
  VersionDetails version;
  std::vector<uint8_t> installerIcon;
  // A failure here is recorded, but the entries are still read, so their refusals are reported in
  // the same run.
  if (!ReadInstallerDetails(request.given, input.manifest, result.fileName, &version, &installerIcon,
                            &result.warnings, &error))
    result.errors.push_back(error);
  PackedLibrary library;
  ReadPackEntries(result.items, codePage, request.jobs, request.onItem, &result.source, &library, &result.warnings,
                  &result.errors);
  result.reports = library.reports;
  result.installedBytes = library.installedBytes;
  // One look after the installer's icon and the entries, which may both want drawings: a page's
  // run asks for them all at once.
  if (SvgMisses() > 0) {
    // Drawings wanted take precedence over errors: the result comes back unbuilt, with any errors
    // in it, for the caller to draw the pictures and run again.
    result.drawingsWanted = true;
    return result;
  }
  if (!result.errors.empty()) return result;

  std::vector<uint8_t> package = BuildPackage(result.source), stub, block;
  std::string stubOrigin;
  if (!LoadStub(request.stubPath, &stub, &stubOrigin, &error)) {
    result.errors.push_back("installer stub: " + error);
    return result;
  }
  if (!PrepareStub(&stub, stubOrigin, version, installerIcon, &error)) {
    result.errors.push_back(error);
    return result;
  }
  // A custom compressor replaces deflate at kMaxDeflateLevel. Either way the block must at least
  // hold its header, whose size is subtracted to give payloadSize.
  bool compressed = request.compress ? request.compress(package, &block)
                                     : DeflatePackageBlock(package, kMaxDeflateLevel, &block, request.jobs);
  if (!compressed || block.size() < kBlockHeaderSize) {
    result.errors.push_back("compression failed");
    return result;
  }
  std::vector<uint8_t> installer;
  if (!JoinPackedInstaller(stub, stubOrigin, block, &installer, &error)) {
    result.errors.push_back(error);
    return result;
  }
  result.packageSize = package.size();
  result.payloadSize = block.size() - kBlockHeaderSize;
  result.installer.swap(installer);
  return result;
}
