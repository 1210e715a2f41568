/*
 * Bridges to libicns for the icns element types it decodes. Type lookup asks libicns for a type's
 * size and depth. Decoding imports a copy of the whole family, extracts one element as a 32-bit
 * image with its mask, checks the result and copies the pixels out.
 */
#include "imaging/icns_legacy_images.h"

// libicns declares its functions without C linkage of their own.
extern "C" {
#include <icns.h>
}

#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/png_decode.h"
#include "io/fail.h"

bool LegacyIcnsImageType(uint32_t type, uint32_t* width, uint32_t* height, uint32_t* depth) {
  icns_icon_info_t info = icns_get_image_info_for_type(type);
  if (!info.isImage || info.iconWidth == 0 || info.iconHeight == 0) return false;
  *width = info.iconWidth;
  *height = info.iconHeight;
  *depth = info.iconBitDepth;
  return true;
}

bool DecodeLegacyIcnsImage(const uint8_t* icns, size_t size, const IcnsImageElement& element, RgbaImage* image,
                           std::string* error) {
  // Runs once, on the first decode, to stop libicns printing its own errors.
  static const bool quiet = (icns_set_print_errors(0), true);
  (void)quiet;
  // libicns takes a writable copy of the whole family.
  std::vector<uint8_t> copy(icns, icns + size);
  icns_family_t* family = nullptr;
  if (icns_import_family_data(icns_size_t(copy.size()), copy.data(), &family) != ICNS_STATUS_OK || !family) {
    return Fail(error, "libicns cannot read the icon family");
  }
  icns_image_t decoded;
  std::memset(&decoded, 0, sizeof decoded);
  int status = icns_get_image32_with_mask_from_family(family, element.type, &decoded);
  std::free(family);
  // Accepts only four 8-bit channels within kMaxDecodedSide and enough data: 128 x 128 needs at
  // least 65536 bytes.
  bool ok = status == ICNS_STATUS_OK && decoded.imageData && decoded.imageChannels == 4 &&
            decoded.imagePixelDepth == 8 && decoded.imageWidth > 0 && decoded.imageHeight > 0 &&
            decoded.imageWidth <= kMaxDecodedSide && decoded.imageHeight <= kMaxDecodedSide &&
            decoded.imageDataSize >= uint64_t(decoded.imageWidth) * decoded.imageHeight * 4;
  if (ok) {
    image->width = decoded.imageWidth;
    image->height = decoded.imageHeight;
    image->pixels.assign(decoded.imageData, decoded.imageData + size_t(decoded.imageWidth) * decoded.imageHeight * 4);
  } else {
    *error = "libicns cannot decode it";
  }
  // Called on success and failure alike, after the pixels have been copied.
  icns_free_image(&decoded);
  return ok;
}
