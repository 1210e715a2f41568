#include "imaging/png_file.h"

#include <png.h>

namespace {
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Kept free of C++ objects with destructors: libpng leaves by longjmp on failure.
bool EncodeRows(png_structp png, png_infop info, int width, int height, png_bytep* rows,
                std::vector<uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}
}  // namespace

bool EncodePng(int width, int height, const std::vector<uint8_t>& rgb, std::vector<uint8_t>* png, std::string* error) {
  if (width < 1 || height < 1 || rgb.size() != size_t(width) * height * 3) {
    *error = "no pixels to write";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(&rgb[size_t(y) * width * 3]);
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer ? png_create_info_struct(writer) : nullptr;
  png->clear();
  bool ok = info && EncodeRows(writer, info, width, height, rows.data(), png);
  png_destroy_write_struct(&writer, info ? &info : nullptr);
  if (!ok) *error = "libpng could not encode the image";
  return ok;
}
