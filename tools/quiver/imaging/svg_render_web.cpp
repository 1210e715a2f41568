#include "imaging/svg_render.h"

#include <emscripten.h>

// In the page the browser renders SVG documents: rasterising is asynchronous there, so the page
// draws each document the build asks for into a canvas ahead of it (web/page.js: svgPixels) and
// the build takes the pixels from there. A side not drawn yet is noted as wanted and stands in as
// a blank picture, so that one run notes every side of every document; the page then draws what
// was wanted and runs the build again, and a run that missed any is never offered. A miss is
// counted here, where the render is asked for, and the build looks at the count once, at its end.

// 1: *out holds side x side straight RGBA; 0: not drawn yet (now wanted); -1: the browser
// cannot draw the document.
EM_JS(int, PagedSvgPixels, (const char* path, uint32_t side, uint8_t* out),
      { return Module.svgPixels(UTF8ToString(path), side, out); });

namespace {
const FunctionSlot kNoFunctions[1] = {{nullptr, nullptr}};
size_t g_misses = 0;  // the page runs one build at a time, on one thread
}  // namespace

void ResetSvgMisses() {
  g_misses = 0;
  EM_ASM({ Module.svgWanted = []; });
}

size_t SvgMisses() { return g_misses; }

bool LoadSvg(const std::vector<uint8_t>&, const std::string& path, SvgDocument* document, std::string* error) {
  document->handle = new std::string(path);
  return true;
}

bool RenderSvg(const SvgDocument& document, uint32_t side, RgbaImage* image, std::string* error) {
  const std::string& path = *static_cast<const std::string*>(document.handle);
  image->width = side;
  image->height = side;
  image->pixels.assign(size_t(side) * side * 4, 0);
  int drawn = PagedSvgPixels(path.c_str(), side, image->pixels.data());
  if (drawn == 0) ++g_misses;
  if (drawn >= 0) return true;
  *error = "not an SVG document the browser can draw";
  return false;
}

void ReleaseSvg(SvgDocument* document) {
  delete static_cast<std::string*>(document->handle);
  document->handle = nullptr;
}

const FunctionSlot* SvgRendererFunctions(size_t* count) {
  *count = 0;
  return kNoFunctions;
}
