#include "imaging/svg_render.h"

#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <iterator>

#include "io/fail.h"
#include "io/runtime_functions.h"

namespace {
// librsvg brings some fifty libraries (cairo, pango, glib, X11...) whose loading costs every run
// of quiver several megabytes and milliseconds, though only SVG sources need them: it is opened
// when the first SVG document is read. cairo, gio and glib come with it as its dependencies.
constexpr char kRsvgLibrary[] = "librsvg-2.so.2";

// A document sized in pt, mm or in without a viewBox is drawn in a viewBox of its size in pixels,
// which librsvg reckons at 90 dpi unless told; browsers and rsvg-convert take the CSS pixel, 96.
constexpr double kCssPixelsPerInch = 96.0;

// Every function the renderer calls; each has its row in kRsvgFunctions.
struct RsvgApi {
  decltype(&g_memory_input_stream_new_from_data) memoryInputStreamNew;
  decltype(&g_file_new_for_path) fileForPath;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_error_free) errorFree;
  decltype(&rsvg_handle_new_from_stream_sync) handleFromStream;
  decltype(&rsvg_handle_set_dpi) setDpi;
  decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels;
  decltype(&rsvg_handle_render_document) renderDocument;
  decltype(&cairo_image_surface_create) imageSurfaceCreate;
  decltype(&cairo_create) create;
  decltype(&cairo_status) status;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_surface_flush) surfaceFlush;
  decltype(&cairo_image_surface_get_data) imageSurfaceData;
  decltype(&cairo_image_surface_get_stride) imageSurfaceStride;
  decltype(&cairo_surface_destroy) surfaceDestroy;
};

RsvgApi g_rsvg;  // null slots until librsvg is opened

const FunctionSlot kRsvgFunctions[] = {
    {"g_memory_input_stream_new_from_data", SlotOf(&g_rsvg.memoryInputStreamNew)},
    {"g_file_new_for_path", SlotOf(&g_rsvg.fileForPath)},
    {"g_object_unref", SlotOf(&g_rsvg.objectUnref)},
    {"g_error_free", SlotOf(&g_rsvg.errorFree)},
    {"rsvg_handle_new_from_stream_sync", SlotOf(&g_rsvg.handleFromStream)},
    {"rsvg_handle_set_dpi", SlotOf(&g_rsvg.setDpi)},
    {"rsvg_handle_get_intrinsic_dimensions", SlotOf(&g_rsvg.intrinsicDimensions)},
    {"rsvg_handle_get_intrinsic_size_in_pixels", SlotOf(&g_rsvg.intrinsicSizeInPixels)},
    {"rsvg_handle_render_document", SlotOf(&g_rsvg.renderDocument)},
    {"cairo_image_surface_create", SlotOf(&g_rsvg.imageSurfaceCreate)},
    {"cairo_create", SlotOf(&g_rsvg.create)},
    {"cairo_status", SlotOf(&g_rsvg.status)},
    {"cairo_destroy", SlotOf(&g_rsvg.destroy)},
    {"cairo_surface_flush", SlotOf(&g_rsvg.surfaceFlush)},
    {"cairo_image_surface_get_data", SlotOf(&g_rsvg.imageSurfaceData)},
    {"cairo_image_surface_get_stride", SlotOf(&g_rsvg.imageSurfaceStride)},
    {"cairo_surface_destroy", SlotOf(&g_rsvg.surfaceDestroy)},
};
static_assert(sizeof kRsvgFunctions / sizeof kRsvgFunctions[0] * sizeof(void*) == sizeof(RsvgApi),
              "every slot of RsvgApi has its row in kRsvgFunctions");

// Null with *error set when librsvg cannot be opened or lacks a function; the library stays
// loaded for the rest of the run.
const RsvgApi* OpenRsvg(std::string* error) {
  void* library = dlopen(kRsvgLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    *error = std::string("SVG documents need librsvg, which cannot be loaded: ") + (reason ? reason : kRsvgLibrary);
    return nullptr;
  }
  std::string missing;
  if (!BindFunctions(library, kRsvgFunctions, std::size(kRsvgFunctions), &missing)) {
    *error = std::string("SVG documents need librsvg 2.52 or later: ") + kRsvgLibrary + " has no " + missing;
    return nullptr;
  }
  return &g_rsvg;
}

// Opened once, by the first caller; later callers share the outcome.
const RsvgApi* Rsvg(std::string* error) {
  static std::string openError;
  static const RsvgApi* api = OpenRsvg(&openError);
  if (!api) *error = openError;
  return api;
}

std::string TakeMessage(const RsvgApi& rsvg, GError* error, const char* fallback) {
  std::string message = error ? error->message : fallback;
  if (error) rsvg.errorFree(error);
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
  const RsvgApi* rsvg = Rsvg(error);
  if (!rsvg) return false;
  GInputStream* stream = rsvg->memoryInputStreamNew(svg.data(), gssize(svg.size()), nullptr);
  GFile* base = rsvg->fileForPath(path.c_str());
  GError* failure = nullptr;
  RsvgHandle* handle = rsvg->handleFromStream(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &failure);
  rsvg->objectUnref(base);
  rsvg->objectUnref(stream);
  if (!handle) {
    return Fail(error, "not an SVG document librsvg can read: " + TakeMessage(*rsvg, failure, "no reason given"));
  }
  rsvg->setDpi(handle, kCssPixelsPerInch);
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg->intrinsicDimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  double pixelWidth = 0, pixelHeight = 0;
  bool sized = hasViewBox ? viewBox.width > 0 && viewBox.height > 0
                          : rsvg->intrinsicSizeInPixels(handle, &pixelWidth, &pixelHeight) && pixelWidth > 0 &&
                                pixelHeight > 0;
  if (!sized) {
    rsvg->objectUnref(handle);
    return Fail(error, "the SVG document states no size to scale from (neither a viewBox nor an absolute width and height)");
  }
  document->handle = handle;
  return true;
}

bool RenderSvg(const SvgDocument& document, uint32_t side, RgbaImage* image, std::string* error) {
  const RsvgApi* rsvg = Rsvg(error);  // opened already: there is no document without it
  if (!rsvg) return false;
  auto* handle = static_cast<RsvgHandle*>(document.handle);
  cairo_surface_t* surface = rsvg->imageSurfaceCreate(CAIRO_FORMAT_ARGB32, int(side), int(side));
  cairo_t* cairo = rsvg->create(surface);
  RsvgRectangle viewport{0, 0, double(side), double(side)};
  GError* failure = nullptr;
  bool rendered = rsvg->status(cairo) == CAIRO_STATUS_SUCCESS &&
                  rsvg->renderDocument(handle, cairo, &viewport, &failure);
  rsvg->destroy(cairo);
  rsvg->surfaceFlush(surface);
  if (rendered) {
    Unpremultiply(rsvg->imageSurfaceData(surface), uint32_t(rsvg->imageSurfaceStride(surface)), side, image);
  } else {
    *error = "librsvg cannot render it at " + std::to_string(side) + " px: " + TakeMessage(*rsvg, failure, "cairo failed");
  }
  rsvg->surfaceDestroy(surface);
  return rendered;
}

void ReleaseSvg(SvgDocument* document) {
  std::string unused;
  if (document->handle) Rsvg(&unused)->objectUnref(static_cast<RsvgHandle*>(document->handle));
  document->handle = nullptr;
}

void ResetSvgMisses() {}

size_t SvgMisses() { return 0; }

const FunctionSlot* SvgRendererFunctions(size_t* count) {
  *count = std::size(kRsvgFunctions);
  return kRsvgFunctions;
}
