/*
 * Builds the welcome page's preview ICO from an icns file's own images, and counts those images.
 * MakeIcnsPreview lists the elements and lets ChooseSource pick one for each preview side. It
 * decodes each picked element at most once and scales it down by area when it is larger than the
 * side. It then writes the results as one BMP-form ICO, along with a text saying where each side
 * came from.
 */
#include "authoring/icns_preview.h"

#include <map>

#include "imaging/icns_images.h"
#include "imaging/ico_writer.h"
#include "imaging/image_scaling.h"
#include "io/fail.h"
#include "text/joined_list.h"

namespace {
// Marks that no element is square and at least as large as the side.
constexpr size_t kNone = size_t(-1);

// The element to draw a side from: exactly that side, else the smallest larger square; the
// deepest of equals, the first of equally deep ones.
size_t ChooseSource(const std::vector<IcnsImageElement>& elements, uint32_t side) {
  size_t best = kNone;
  for (size_t i = 0; i < elements.size(); ++i) {
    const IcnsImageElement& candidate = elements[i];
    // Non-square elements and those smaller than the side are never sources, so a side above every
    // square gives kNone.
    if (candidate.width != candidate.height || candidate.width < side) continue;
    if (best == kNone) {
      best = i;
      continue;
    }
    const IcnsImageElement& current = elements[best];
    if (candidate.width < current.width || (candidate.width == current.width && candidate.depth > current.depth))
      best = i;
  }
  return best;
}
}  // namespace

bool MakeIcnsPreview(const std::vector<uint8_t>& icns, std::vector<uint8_t>* ico, std::string* error,
                     std::string* sources) {
  std::vector<IcnsImageElement> elements;
  if (!ListIcnsImages(icns.data(), icns.size(), &elements, error)) return false;
  std::map<size_t, RgbaImage> decoded;  // each source decoded once, whatever the sides it serves
  std::vector<RgbaImage> previews;
  std::vector<std::string> stored, scaled;
  for (uint32_t side : kPreviewSides) {
    // Example: sides 16, 32 and 48 with only 32 and 128 px squares. Both 16 and 32 draw on the 32
    // element, which is decoded once and scaled for 16 only. 48 comes from 128, scaled down.
    size_t source = ChooseSource(elements, side);
    if (source == kNone) continue;
    auto found = decoded.find(source);
    if (found == decoded.end()) {
      RgbaImage image;
      if (!DecodeIcnsImage(icns.data(), icns.size(), elements[source], &image, error)) return false;
      found = decoded.emplace(source, std::move(image)).first;
    }
    const RgbaImage& image = found->second;
    bool exact = image.width == side && image.height == side;
    previews.push_back(exact ? image : ScaleDownByArea(image, side, side));
    if (exact)
      stored.push_back(std::to_string(side));
    else
      scaled.push_back(std::to_string(side) + " px scaled down from " + std::to_string(image.width) + " px");
  }
  if (previews.empty()) return Fail(error, "no square image of 16 pixels or more to preview");
  *ico = WriteBmpIco(previews);
  if (sources) {
    *sources = stored.empty() ? "" : JoinedList(stored) + " px as stored";
    if (!scaled.empty()) *sources += (stored.empty() ? "" : ", ") + JoinedList(scaled);
  }
  return true;
}

uint32_t CountIcnsImages(const std::vector<uint8_t>& icns) {
  std::vector<IcnsImageElement> elements;
  std::string error;
  // The error text is dropped, so a file that does not list gives 0.
  if (!ListIcnsImages(icns.data(), icns.size(), &elements, &error)) return 0;
  return uint32_t(elements.size());
}
