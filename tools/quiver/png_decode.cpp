/*
 * Reads PNG data held in memory. The signature and the IHDR width and height come straight from
 * the bytes without decoding. A full decode to 8-bit RGBA goes through libpng's simplified
 * png_image API.
 */
#include "png_decode.h"

#include <png.h>

#include <cstring>

#include "package/byte_order.h"

namespace {
uint32_t ReadBe32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
constexpr size_t kIhdrEnd = 24;  // signature, chunk length and type, width, height
}  // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
  return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

bool ReadPngSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
  // IHDR must be the first chunk, its type at byte 12 and its big-endian width and height at 16
  // and 20.
  if (!HasPngSignature(data, size) || size < kIhdrEnd || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  *width = ReadBe32(data + 16);
  *height = ReadBe32(data + 20);
  return true;
}

bool DecodePngRgba(const uint8_t* data, size_t size, RgbaImage* image, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    *error = std::string("PNG: ") + png.message;
    return false;
  }
  // Sides are checked before allocating, so the buffer stays within kMaxDecodedSide squared times
  // 4 bytes.
  if (png.width == 0 || png.height == 0 || png.width > kMaxDecodedSide || png.height > kMaxDecodedSide) {
    png_image_free(&png);
    *error = "PNG of " + std::to_string(png.width) + "x" + std::to_string(png.height) + " pixels";
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  image->width = png.width;
  image->height = png.height;
  image->pixels.assign(size_t(png.width) * png.height * 4, 0);
  // A row stride of 0 lets libpng use width times 4 bytes, matching the buffer.
  if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
    *error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}
