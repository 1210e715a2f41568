#include "imaging/png_decode.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/fail.h"
#include "package/byte_order.h"

namespace {
constexpr size_t kIhdrEnd = 24;  // signature, chunk length and type, width, height

struct MemoryInput {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (length > input->size - input->position) png_error(png, "the PNG data ends early");
  std::memcpy(out, input->data + input->position, length);
  input->position += length;
}

// libpng's message, kept for the caller before it leaves by longjmp.
void KeepError(png_structp png, png_const_charp message) {
  auto* error = static_cast<char*>(png_get_error_ptr(png));
  std::snprintf(error, 128, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Kept free of C++ objects with destructors: libpng leaves by longjmp on failure. The samples
// come out as stored: 16-bit ones scaled to 8 bits, no gamma curve applied whatever the file's
// gAMA, sRGB or iCCP chunks say, since the installer's images carry no such thing either.
// What a decode allocates lives here, outside the function that may be left by longjmp; the
// caller frees it whatever the outcome.
struct Decoded {
  uint32_t width, height;
  uint8_t* pixels;  // RGBA rows, top first
  png_bytep* rows;
};

bool DecodeRows(png_structp png, png_infop info, MemoryInput* input, Decoded* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, input, ReadFromMemory);
  png_set_user_limits(png, kMaxDecodedSide, kMaxDecodedSide);
  png_read_info(png, info);
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  int colourType = png_get_color_type(png, info);
  png_set_scale_16(png);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // a no-op where there is alpha already
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(out->width) * 4) png_error(png, "unexpected row layout");
  out->pixels = static_cast<uint8_t*>(std::malloc(size_t(out->width) * out->height * 4));
  out->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * out->height));
  if (!out->pixels || !out->rows) png_error(png, "out of memory");
  for (uint32_t y = 0; y < out->height; ++y) out->rows[y] = out->pixels + size_t(y) * out->width * 4;
  png_read_image(png, out->rows);
  png_read_end(png, nullptr);
  return true;
}
}  // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
  return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

bool ReadPngSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
  if (!HasPngSignature(data, size) || size < kIhdrEnd || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  *width = ReadBe32(data + 16);
  *height = ReadBe32(data + 20);
  return true;
}

bool DecodePngRgba(const uint8_t* data, size_t size, RgbaImage* image, std::string* error) {
  uint32_t statedWidth = 0, statedHeight = 0;
  if (!ReadPngSize(data, size, &statedWidth, &statedHeight)) return Fail(error, "PNG: no PNG signature and header");
  if (statedWidth == 0 || statedHeight == 0 || statedWidth > kMaxDecodedSide || statedHeight > kMaxDecodedSide) {
    return Fail(error, "PNG of " + std::to_string(statedWidth) + "x" + std::to_string(statedHeight) + " pixels");
  }
  char message[128] = "libpng refused it";
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message, KeepError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  MemoryInput input{data, size, 0};
  Decoded decoded{};
  bool ok = info && DecodeRows(png, info, &input, &decoded);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (ok) {
    image->width = decoded.width;
    image->height = decoded.height;
    image->pixels.assign(decoded.pixels, decoded.pixels + size_t(decoded.width) * decoded.height * 4);
  } else {
    *error = std::string("PNG: ") + message;
  }
  std::free(decoded.rows);
  std::free(decoded.pixels);
  return ok;
}
