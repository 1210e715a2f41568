/*
 * Turns the file named as the installer's icon into ICO bytes. ReadInstallerIcon sends picture
 * sets and single PNG files to MakeIconFromPictures, ICO files to IconFromIco and icns files to
 * IconFromIcns, and refuses anything else. Rewritten icons go through WriteIconFile with their
 * images largest first.
 */
#include "authoring/installer_resources.h"

#include <algorithm>
#include <map>

#include "authoring/icon_from_pictures.h"
#include "authoring/icon_pictures.h"
#include "imaging/icns_images.h"
#include "imaging/ico_images.h"
#include "imaging/ico_writer.h"
#include "io/fail.h"
#include "io/file_io.h"
#include "io/file_names.h"

namespace {
// Every square size of an icns file up to what an ICO holds, the deepest image of each.
bool IconFromIcns(const std::vector<uint8_t>& icns, std::vector<uint8_t>* ico, std::string* error) {
  std::vector<IcnsImageElement> elements;
  if (!ListIcnsImages(icns.data(), icns.size(), &elements, error)) return false;
  // A std::map keeps sides ascending, so the decoded images come out smallest first until
  // reversed.
  std::map<uint32_t, const IcnsImageElement*> best;  // by side
  for (const IcnsImageElement& element : elements) {
    // Non-square elements and sides of 0 or above kLargestIcoSide are skipped.
    if (element.width != element.height || element.width == 0 || element.width > kLargestIcoSide) continue;
    // The reference binds to the map slot, which is null when new, so assigning to it records the
    // choice; of two equally deep images the first stays.
    const IcnsImageElement*& chosen = best[element.width];
    if (!chosen || element.depth > chosen->depth) chosen = &element;
  }
  std::vector<RgbaImage> images;
  for (const auto& side : best) {
    RgbaImage image;
    if (!DecodeIcnsImage(icns.data(), icns.size(), *side.second, &image, error)) return false;
    images.push_back(std::move(image));
  }
  if (images.empty()) return Fail(error, "no image of 256 pixels or less");
  std::reverse(images.begin(), images.end());  // largest first, as WriteIconFile orders them
  return WriteIconFile(images, ico, error);
}
}  // namespace

// An ICO file goes in as it is; when some of its images cannot be used, the others are written
// again without them, each one left out a warning.
bool IconFromIco(const std::string& path, std::vector<uint8_t>* bytes, std::vector<uint8_t>* ico,
                 std::vector<std::string>* warnings, std::string* error) {
  std::vector<RgbaImage> images;
  std::vector<std::string> leftOut;
  std::string why;
  if (!DecodeIcoImages(*bytes, kLargestIcoSide, &images, &leftOut, &why)) return Fail(error, path + ": " + why);
  if (images.empty()) return Fail(error, NoUsableIcoImage(path, leftOut));
  if (leftOut.empty()) {
    // With nothing left out, the caller's bytes are taken over by swap, not copied; *bytes then
    // holds whatever *ico held before.
    ico->swap(*bytes);
    return true;
  }
  for (const std::string& image : leftOut) warnings->push_back(IcoImageLeftOut(path, image));
  std::sort(images.begin(), images.end(),
            [](const RgbaImage& a, const RgbaImage& b) { return a.width > b.width; });  // largest first
  if (WriteIconFile(images, ico, &why)) return true;
  return Fail(error, path + ": " + why);
}

bool ReadInstallerIcon(const std::string& path, std::vector<uint8_t>* ico, std::vector<std::string>* warnings,
                       std::string* error) {
  std::string why;
  PictureSet set = PictureSetOf(path);
  FileKind kind = FileKindOf(path);
  // A lone PNG file gives PictureSet::None and is wrapped as a one-picture set with no named side.
  if (set != PictureSet::None || kind == FileKind::Png) {
    std::vector<IconPicture> pictures;
    if (set == PictureSet::None) pictures.push_back(IconPicture{path, kind, 0});
    else if (!ListIconPictures(path, set, &pictures, error)) return false;
    // No sizes are asked for, so MakeIconFromPictures picks them: an SVG's default sides, or the
    // pictures' own sides plus the smaller preview sides.
    return MakeIconFromPictures(pictures, {}, ico, warnings, error);
  }
  if (kind != FileKind::Ico && kind != FileKind::Icns) {
    return Fail(error, path + ": not an .ico, .icns, .svg or .png file, nor a folder of PNG pictures");
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  if (kind == FileKind::Ico) return IconFromIco(path, &bytes, ico, warnings, error);
  if (IconFromIcns(bytes, ico, &why)) return true;
  return Fail(error, path + ": " + why);
}
