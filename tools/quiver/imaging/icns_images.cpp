/*
 * Lists the image elements of an icns family and decodes one of them to RGBA. ListIcnsImages walks
 * the elements after the header and records where each one's data lies. It classifies each element
 * by content as PNG, by type as ARGB, or through the libicns type table. DecodeIcnsImage takes
 * such a record back to the same buffer and dispatches on its form.
 */
#include "imaging/icns_images.h"

#include <cstdlib>
#include <cstring>

#include "imaging/icns_argb.h"
#include "imaging/icns_legacy_images.h"
#include "imaging/png_decode.h"
#include "io/fail.h"
#include "package/byte_order.h"

namespace {
constexpr uint32_t kElementHeaderSize = 8;
constexpr uint32_t kIcnsMagic = 0x69636E73;  // "icns"
constexpr uint32_t kPngDepth = 32;
constexpr uint32_t kArgbDepth = 32;
}  // namespace

std::string IcnsTypeName(uint32_t type) {
  std::string name;
  // Most significant byte first, so the characters come out in file order; bytes outside printable
  // ASCII become '?'.
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = char(type >> shift);
    name += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return name;
}

bool ListIcnsImages(const uint8_t* icns, size_t size, std::vector<IcnsImageElement>* images, std::string* error) {
  images->clear();
  if (size < kElementHeaderSize || ReadBe32(icns) != kIcnsMagic) {
    return Fail(error, "not an icns file (no \"icns\" header)");
  }
  uint32_t familySize = ReadBe32(icns + 4);
  // Bytes past the stated family size are ignored; a size beyond the buffer is rejected.
  if (familySize < kElementHeaderSize || familySize > size) {
    return Fail(error, "the icns header states " + std::to_string(familySize) + " bytes, the file has " + std::to_string(size));
  }
  for (uint32_t at = kElementHeaderSize; at < familySize;) {
    if (familySize - at < kElementHeaderSize) {
      return Fail(error, "an element header at byte " + std::to_string(at) + " runs past the end");
    }
    uint32_t type = ReadBe32(icns + at);
    uint32_t length = ReadBe32(icns + at + 4);
    // An element length counts its own 8-byte header; rejecting lengths under 8 also keeps at
    // moving forward, as a length of 0 would repeat forever.
    if (length < kElementHeaderSize || length > familySize - at) {
      return Fail(error, "element '" + IcnsTypeName(type) + "' at byte " + std::to_string(at) + " runs past the end");
    }
    IcnsImageElement element{type, at + kElementHeaderSize, length - kElementHeaderSize, 0, 0, 0,
                              IcnsImageForm::Libicns};
    const uint8_t* data = icns + element.dataOffset;
    // PNG is tested first and by content, so a PNG inside an ARGB type is read as PNG.
    if (ReadPngSize(data, element.dataSize, &element.width, &element.height)) {
      element.form = IcnsImageForm::Png;
      element.depth = kPngDepth;
      images->push_back(element);
    } else if (uint32_t side = IcnsArgbSide(type)) {
      element.width = element.height = side;
      element.depth = kArgbDepth;
      element.form = IcnsImageForm::Argb;
      images->push_back(element);
    } else if (LegacyIcnsImageType(type, &element.width, &element.height, &element.depth)) {
      images->push_back(element);
    }
    at += length;
  }
  return true;
}

bool DecodeIcnsImage(const uint8_t* icns, size_t size, const IcnsImageElement& element, RgbaImage* image,
                     std::string* error) {
  std::string why;
  const uint8_t* data = icns + element.dataOffset;
  bool ok = element.form == IcnsImageForm::Png    ? DecodePngRgba(data, element.dataSize, image, &why)
            : element.form == IcnsImageForm::Argb ? DecodeIcnsArgb(data, element.dataSize, element.width, image, &why)
                                                  : DecodeLegacyIcnsImage(icns, size, element, image, &why);
  if (!ok) *error = "image '" + IcnsTypeName(element.type) + "': " + why;
  return ok;
}
