#include "imaging/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace {
std::string TakeMessage(GError* error, const char* fallback) {
  std::string message = error ? error->message : fallback;
  if (error) g_error_free(error);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

// cairo keeps premultiplied pixels; straight alpha is recovered with rounding, as cairo does when
// it writes a PNG, so that a picture rendered here equals librsvg's own PNG of the same size.
void Unpremultiply(const uint8_t* argb, uint32_t stride, uint32_t side, RgbaImage* image) {
  image->width = side;
  image->height = side;
  image->pixels.assign(size_t(side) * side * 4, 0);
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, argb + size_t(y) * stride + x * 4, 4);
      uint32_t alpha = pixel >> 24;
      if (alpha == 0) continue;
      uint8_t* out = &image->pixels[(size_t(y) * side + x) * 4];
      uint32_t channels[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
      for (int c = 0; c < 3; ++c) out[c] = uint8_t((channels[c] * 255 + alpha / 2) / alpha);
      out[3] = uint8_t(alpha);
    }
}
}  // namespace

bool LoadSvg(const std::vector<uint8_t>& svg, const std::string& path, SvgDocument* document, std::string* error) {
  document->handle = nullptr;
  GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), gssize(svg.size()), nullptr);
  GFile* base = g_file_new_for_path(path.c_str());
  GError* failure = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &failure);
  g_object_unref(base);
  g_object_unref(stream);
  if (!handle) {
    *error = "not an SVG document librsvg can read: " + TakeMessage(failure, "no reason given");
    return false;
  }
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  double pixelWidth = 0, pixelHeight = 0;
  bool sized = hasViewBox ? viewBox.width > 0 && viewBox.height > 0
                          : rsvg_handle_get_intrinsic_size_in_pixels(handle, &pixelWidth, &pixelHeight) &&
                                pixelWidth > 0 && pixelHeight > 0;
  if (!sized) {
    g_object_unref(handle);
    *error = "the SVG document states no size to scale from (neither a viewBox nor an absolute width and height)";
    return false;
  }
  document->handle = handle;
  return true;
}

bool RenderSvg(const SvgDocument& document, uint32_t side, RgbaImage* image, std::string* error) {
  auto* handle = static_cast<RsvgHandle*>(document.handle);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(side), int(side));
  cairo_t* cairo = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(side), double(side)};
  GError* failure = nullptr;
  bool rendered = cairo_status(cairo) == CAIRO_STATUS_SUCCESS &&
                  rsvg_handle_render_document(handle, cairo, &viewport, &failure);
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  if (rendered) {
    Unpremultiply(cairo_image_surface_get_data(surface), uint32_t(cairo_image_surface_get_stride(surface)), side, image);
  } else {
    *error = "librsvg cannot render it at " + std::to_string(side) + " px: " + TakeMessage(failure, "cairo failed");
  }
  cairo_surface_destroy(surface);
  return rendered;
}

void ReleaseSvg(SvgDocument* document) {
  if (document->handle) g_object_unref(static_cast<RsvgHandle*>(document->handle));
  document->handle = nullptr;
}
