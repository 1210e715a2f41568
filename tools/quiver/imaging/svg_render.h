#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/rgba_image.h"
#include "io/runtime_functions.h"

// An SVG document parsed once by librsvg and rendered at as many sides as an icon needs.
struct SvgDocument {
  void* handle;  // librsvg's, owned; null once released
};

// Parses `svg`; `path` names it in messages and anchors the relative references that librsvg
// allows (files beside it or below). False with *error set to librsvg's reason when it is not an
// SVG document librsvg renders, or when it states no size to scale (neither a viewBox nor an
// absolute width and height). The viewBox, when there is one, is what gets drawn; without one, the
// document's width and height do, lengths in pt, mm or in taken at 96 dpi as browsers take them.
bool LoadSvg(const std::vector<uint8_t>& svg, const std::string& path, SvgDocument* document, std::string* error);

// The whole document fitted into side x side pixels (a document that is not square keeps its
// proportions and is centred as its preserveAspectRatio says), as straight RGBA.
bool RenderSvg(const SvgDocument& document, uint32_t side, RgbaImage* image, std::string* error);

void ReleaseSvg(SvgDocument* document);

// Renders asked for since the last reset that could not be had yet. librsvg draws at once and
// never misses; in the page the browser draws apart from the build, so a side it has not drawn
// comes back blank and counts here: the page draws what was missed and runs the build again.
void ResetSvgMisses();
size_t SvgMisses();

// The functions the renderer takes from librsvg and the GLib and cairo it brings, by name and
// slot, every one bound once a document has loaded. For tests.
const FunctionSlot* SvgRendererFunctions(size_t* count);
