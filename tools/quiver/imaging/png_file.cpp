/*
 * Encodes 8-bit RGB or RGBA buffers as PNG bytes with libpng, writing through a callback that
 * appends to the caller's vector. Encode checks the buffer and points a row table into it without
 * copying. EncodeRows does the libpng calls under setjmp, and Encode frees libpng's structures
 * whatever the outcome.
 */
#include "imaging/png_file.h"

#include "io/fail.h"

#include <png.h>

namespace {
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Kept free of C++ objects with destructors: libpng leaves by longjmp on failure.
bool EncodeRows(png_structp png, png_infop info, int width, int height, int colourType, png_bytep* rows,
                std::vector<uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  // Only RGBA images get the maximum compression level. RGB ones keep libpng's default.
  if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) png_set_compression_level(png, 9);  // icon images ship; sheets do not
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

bool Encode(int width, int height, int channels, const std::vector<uint8_t>& samples, std::vector<uint8_t>* png,
            std::string* error) {
  // The buffer must hold exactly width x height x channels bytes. This check also rejects empty
  // images.
  if (width < 1 || height < 1 || samples.size() != size_t(width) * height * channels) {
    return Fail(error, "no pixels to write");
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // The row pointers point straight into `samples`, top row first. The cast is there because
  // libpng's row type is non-const.
  for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(&samples[size_t(y) * width * channels]);
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer ? png_create_info_struct(writer) : nullptr;
  // The output is cleared before encoding. After a failure it may hold a partial PNG.
  png->clear();
  int colourType = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  bool ok = info && EncodeRows(writer, info, width, height, colourType, rows.data(), png);
  // The structures are destroyed on success and after a longjmp alike, and info is passed only if
  // it was created.
  png_destroy_write_struct(&writer, info ? &info : nullptr);
  if (!ok) *error = "libpng could not encode the image";
  return ok;
}
}  // namespace

bool EncodePng(int width, int height, const std::vector<uint8_t>& rgb, std::vector<uint8_t>* png, std::string* error) {
  return Encode(width, height, 3, rgb, png, error);
}

bool EncodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>* png, std::string* error) {
  return Encode(int(image.width), int(image.height), 4, image.pixels, png, error);
}
