/*
 * Shrinks an RGBA image by area averaging in two separable passes. AxisCoverage lists, for each
 * target column or row, the source pixels it overlaps and their weights. The pixels are
 * premultiplied into doubles, averaged across each source row, then averaged down each column, and
 * finally converted back to straight alpha and rounded to bytes.
 */
#include "imaging/image_scaling.h"

#include <algorithm>
#include <cmath>

namespace {
// The source pixels under one target pixel along an axis, each with its share of coverage.
struct Coverage {
  uint32_t first;
  std::vector<double> weights;  // sum to 1
};

std::vector<Coverage> AxisCoverage(uint32_t sourceLength, uint32_t targetLength) {
  std::vector<Coverage> axis(targetLength);
  // After the clamp in ScaleDownByArea the scale is at least 1, so each target pixel covers one
  // source pixel or more.
  double scale = double(sourceLength) / targetLength;
  for (uint32_t t = 0; t < targetLength; ++t) {
    // With a source of 5 and a target of 2 the scale is 2.5. Target 0 spans 0 to 2.5 over sources
    // 0 to 2 with weights 0.4, 0.4 and 0.2. Target 1 spans 2.5 to 5 over sources 2 to 4 with
    // weights 0.2, 0.4 and 0.4.
    double begin = t * scale, end = (t + 1) * scale;
    uint32_t first = uint32_t(begin);
    // The min keeps a floating-point end just above sourceLength from reaching past the last
    // source pixel.
    uint32_t last = std::min(sourceLength - 1, uint32_t(std::ceil(end)) - 1);
    axis[t].first = first;
    for (uint32_t s = first; s <= last; ++s) {
      double overlap = std::min(end, double(s + 1)) - std::max(begin, double(s));
      // A negative overlap is clamped to 0 instead of taking colour away.
      axis[t].weights.push_back(std::max(0.0, overlap) / scale);
    }
  }
  return axis;
}

uint8_t ToByte(double value) { return uint8_t(std::lround(std::clamp(value, 0.0, 255.0))); }
}  // namespace

RgbaImage ScaleDownByArea(const RgbaImage& source, uint32_t width, uint32_t height) {
  // Sizes are kept between 1 and the source's, so the function only ever shrinks and never divides
  // by a zero target.
  width = std::clamp<uint32_t>(width, 1, source.width);
  height = std::clamp<uint32_t>(height, 1, source.height);
  // Premultiplied, as doubles: R*A, G*A, B*A, A.
  std::vector<double> premultiplied(size_t(source.width) * source.height * 4);
  for (size_t i = 0; i < premultiplied.size(); i += 4) {
    double alpha = source.pixels[i + 3] / 255.0;
    for (int c = 0; c < 3; ++c) premultiplied[i + c] = source.pixels[i + c] * alpha;
    premultiplied[i + 3] = source.pixels[i + 3];
  }
  std::vector<Coverage> columns = AxisCoverage(source.width, width);
  std::vector<Coverage> rows = AxisCoverage(source.height, height);

  // Across first (every source row, target columns), then down.
  std::vector<double> across(size_t(width) * source.height * 4, 0.0);
  for (uint32_t y = 0; y < source.height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      for (size_t k = 0; k < columns[x].weights.size(); ++k) {
        const double* in = &premultiplied[(size_t(y) * source.width + columns[x].first + k) * 4];
        double* out = &across[(size_t(y) * width + x) * 4];
        for (int c = 0; c < 4; ++c) out[c] += in[c] * columns[x].weights[k];
      }

  RgbaImage target{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < rows[y].weights.size(); ++k) {
        const double* in = &across[(size_t(rows[y].first + k) * width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * rows[y].weights[k];
      }
      uint8_t* out = &target.pixels[(size_t(y) * width + x) * 4];
      out[3] = ToByte(sum[3]);
      double alpha = sum[3] / 255.0;
      // Dividing by the averaged alpha returns to straight colour. A fully transparent result is
      // written as black.
      for (int c = 0; c < 3; ++c) out[c] = out[3] == 0 ? 0 : ToByte(sum[c] / alpha);
    }
  return target;
}
