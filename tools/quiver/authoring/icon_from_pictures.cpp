/*
 * Turns an icon's SVG, PNG and ICO pictures into one ICO file. MakeIconFromPictures reads every
 * picture first. PNG and ICO images go into a map keyed by side, where AddRaster refuses a second
 * picture of one side, and at most one SVG is kept. ChooseSides then fixes the sides. Each side
 * takes the raster of exactly that side, else an SVG rendering, else an area-scaled larger raster.
 * Describe turns the record of those choices into the note.
 */
#include "authoring/icon_from_pictures.h"

#include <algorithm>
#include <map>

#include "authoring/icns_preview.h"
#include "imaging/ico_images.h"
#include "imaging/ico_writer.h"
#include "imaging/image_scaling.h"
#include "imaging/png_decode.h"
#include "imaging/svg_render.h"
#include "io/fail.h"
#include "io/file_io.h"
#include "text/joined_list.h"

namespace {
// A decoded picture with the path it came from, so that messages can name the file.
struct Raster {
  RgbaImage image;
  std::string path;
};

std::string Pixels(const RgbaImage& image) { return std::to_string(image.width) + " x " + std::to_string(image.height); }

bool AddRaster(std::map<uint32_t, Raster>* rasters, RgbaImage image, const std::string& path, std::string* error) {
  // Keyed by width; ReadPng refuses any PNG that is not square before calling this.
  auto taken = rasters->find(image.width);
  if (taken != rasters->end()) {
    return Fail(error, path + ": another picture of " + std::to_string(image.width) + " px for the same icon: " + taken->second.path);
  }
  rasters->emplace(image.width, Raster{std::move(image), path});
  return true;
}

bool ReadPng(const IconPicture& picture, const std::vector<uint8_t>& bytes, std::map<uint32_t, Raster>* rasters,
             std::string* error) {
  RgbaImage image;
  std::string why;
  if (!DecodePngRgba(bytes.data(), bytes.size(), &image, &why)) return Fail(error, picture.path + ": " + why);
  // The checks run in order and only the first failure is reported; a namedSide of 0 skips the
  // name check. Example: 32.png decoding to 48 x 48 gives "named 32 px but 48 x 48 pixels".
  if (image.width != image.height) why = Pixels(image) + " pixels; an icon picture must be square";
  else if (image.width > kLargestIcoSide) why = Pixels(image) + " pixels, above 256, the largest an ICO image can be";
  else if (picture.namedSide && picture.namedSide != image.width)
    why = "named " + std::to_string(picture.namedSide) + " px but " + Pixels(image) + " pixels";
  if (!why.empty()) return Fail(error, picture.path + ": " + why);
  return AddRaster(rasters, std::move(image), picture.path, error);
}

}  // namespace

std::string IcoImageLeftOut(const std::string& path, const std::string& image) {
  return path + ": left out " + image;
}

std::string NoUsableIcoImage(const std::string& path, const std::vector<std::string>& leftOut) {
  std::string text = path + ": no image quiver can use";
  for (size_t i = 0; i < leftOut.size(); ++i) text += (i ? "; " : " (") + leftOut[i];
  return text + (leftOut.empty() ? "" : ")");
}

namespace {
// The usable images of an ICO file; each one left out is a warning, and the file is refused only
// when none remains.
bool ReadIco(const IconPicture& picture, const std::vector<uint8_t>& bytes, std::map<uint32_t, Raster>* rasters,
             std::vector<std::string>* warnings, std::string* error) {
  std::vector<RgbaImage> images;
  std::vector<std::string> leftOut;
  std::string why;
  if (!DecodeIcoImages(bytes, kLargestIcoSide, &images, &leftOut, &why)) return Fail(error, picture.path + ": " + why);
  // Decoding can succeed with every image left out; that case is refused, listing the reasons,
  // instead of giving warnings.
  if (images.empty()) return Fail(error, NoUsableIcoImage(picture.path, leftOut));
  for (const std::string& image : leftOut) warnings->push_back(IcoImageLeftOut(picture.path, image));
  for (RgbaImage& image : images)
    if (!AddRaster(rasters, std::move(image), picture.path, error)) return false;
  return true;
}

std::vector<uint32_t> ChooseSides(const std::map<uint32_t, Raster>& rasters, bool svg, const std::vector<uint32_t>& wanted) {
  std::vector<uint32_t> sides = wanted;
  if (sides.empty()) {
    if (svg) sides.assign(std::begin(kDefaultSvgSides), std::end(kDefaultSvgSides));
    for (const auto& raster : rasters) sides.push_back(raster.first);
    // With rasters only, preview sides below the largest raster are added. Rasters 24 and 256 give
    // 16, 24, 32, 48, 256, while a single 16 adds nothing.
    if (!svg && !rasters.empty())
      for (uint32_t side : kPreviewSides)
        if (rasters.rbegin()->first > side) sides.push_back(side);
  }
  std::sort(sides.begin(), sides.end());
  sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
  return sides;
}

struct Origins {
  std::vector<uint32_t> drawn, rendered;
  std::vector<std::string> scaled;  // "16 px scaled down from 24 px"
};

// "16, 24 and 32"
std::string JoinedSides(const std::vector<uint32_t>& sides) {
  std::vector<std::string> parts;
  for (uint32_t side : sides) parts.push_back(std::to_string(side));
  return JoinedList(parts);
}

std::string Describe(const Origins& origins, const std::string& svgPath) {
  std::vector<std::string> parts;
  // Groups come in a fixed order (drawn, rendered, scaled) whatever the order of the sides, and an
  // empty group is left out.
  if (!origins.drawn.empty()) parts.push_back(JoinedSides(origins.drawn) + " px as drawn");
  if (!origins.rendered.empty()) parts.push_back(JoinedSides(origins.rendered) + " px rendered from " + svgPath);
  parts.insert(parts.end(), origins.scaled.begin(), origins.scaled.end());
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
  return text;
}
}  // namespace

bool MakeIconFromPictures(const std::vector<IconPicture>& pictures, const std::vector<uint32_t>& wanted,
                          std::vector<uint8_t>* ico, std::vector<std::string>* warnings, std::string* error,
                          std::string* note) {
  std::map<uint32_t, Raster> rasters;
  const IconPicture* svgPicture = nullptr;
  std::vector<uint8_t> svgBytes;
  for (const IconPicture& picture : pictures) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(picture.path, &bytes, error)) return false;
    if (picture.kind == FileKind::Svg) {
      if (svgPicture) {
        return Fail(error, picture.path + ": a second SVG document for the same icon: " + svgPicture->path);
      }
      svgPicture = &picture;
      svgBytes = std::move(bytes);
    } else if (!(picture.kind == FileKind::Png ? ReadPng(picture, bytes, &rasters, error)
                                               : ReadIco(picture, bytes, &rasters, warnings, error))) {
      return false;
    }
  }
  SvgDocument svg{nullptr};
  std::string why;
  if (svgPicture && !LoadSvg(svgBytes, svgPicture->path, &svg, &why)) return Fail(error, svgPicture->path + ": " + why);
  std::vector<RgbaImage> images;
  Origins origins;
  // Failures inside the loop set ok and break rather than return, so that ReleaseSvg is reached
  // after the loop.
  bool ok = true;
  for (uint32_t side : ChooseSides(rasters, svgPicture != nullptr, wanted)) {
    auto exact = rasters.find(side);
    // lower_bound finds the first raster of at least this side; it is used only when there is no
    // exact one, so it is then strictly larger.
    auto larger = rasters.lower_bound(side);
    RgbaImage image;
    // An exact raster beats the SVG for its side, so a drawn 16 px PNG given with an SVG is kept
    // as drawn.
    if (exact != rasters.end()) {
      images.push_back(exact->second.image);
      origins.drawn.push_back(side);
    } else if (svgPicture) {
      if (!(ok = RenderSvg(svg, side, &image, &why))) {
        *error = svgPicture->path + ": " + why;
        break;
      }
      images.push_back(std::move(image));
      origins.rendered.push_back(side);
    } else if (larger != rasters.end()) {
      images.push_back(ScaleDownByArea(larger->second.image, side, side));
      origins.scaled.push_back(std::to_string(side) + " px scaled down from " + std::to_string(larger->first) + " px");
    } else {
      *error = (rasters.empty() ? std::string("the icon") : rasters.rbegin()->second.path) + ": no picture of " +
               std::to_string(side) + " px or larger to make the " + std::to_string(side) + " px image from";
      ok = false;
      break;
    }
  }
  ReleaseSvg(&svg);
  if (!ok) return false;
  // Reached with no pictures at all and no wanted sides, since ChooseSides then returns nothing.
  if (images.empty()) return Fail(error, "the icon has no pictures");
  if (!WriteIconFile(images, ico, error)) return false;
  // An icon made without an SVG passes an empty path, which Describe uses only when a side was
  // rendered.
  if (note) *note = Describe(origins, svgPicture ? svgPicture->path : "");
  return true;
}
