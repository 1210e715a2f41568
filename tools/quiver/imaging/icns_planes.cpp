/*
 * Decodes one run-length-coded icns plane into a single channel of an interleaved RGBA buffer. The
 * cursor *at is shared between calls, so planes stored one after another in an element are read by
 * consecutive calls. Each call fills exactly `pixels` samples or fails.
 */
#include "imaging/icns_planes.h"

#include "io/fail.h"

namespace {
constexpr uint8_t kRunFlag = 0x80;
constexpr uint32_t kRunBias = 125;
constexpr size_t kRgbaStride = 4;
}  // namespace

bool UnpackIcnsPlane(const uint8_t* data, size_t size, size_t* at, uint32_t pixels, uint8_t* rgba,
                     const std::string& planes, std::string* error) {
  for (uint32_t filled = 0; filled < pixels;) {
    if (*at >= size) {
      return Fail(error, planes + " run short: " + std::to_string(filled) + " of " + std::to_string(pixels) + " pixels");
    }
    uint8_t control = data[(*at)++];
    bool run = control >= kRunFlag;
    // A run control of 0x80 repeats its byte 128 - 125 = 3 times, and 0xFF repeats it 130 times. A
    // literal control of 0x7F copies 128 bytes.
    uint32_t count = run ? control - kRunBias : control + 1u;
    size_t bytes = run ? 1 : count;
    // *at is at most size after the control byte is taken, so size - *at cannot wrap. Truncated
    // data is reported before an oversized run.
    if (bytes > size - *at) {
      return Fail(error, planes + " run short: a run at byte " + std::to_string(*at - 1) + " leaves the element");
    }
    if (count > pixels - filled) {
      return Fail(error, planes + " hold a run of " + std::to_string(count) + " at byte " + std::to_string(*at - 1) +
                         " where " + std::to_string(pixels - filled) + " pixels of the plane remain");
    }
    // Only every fourth byte is written, and the other three channels stay as they were. The
    // caller picks the channel by where `rgba` points.
    for (uint32_t i = 0; i < count; ++i) rgba[size_t(filled + i) * kRgbaStride] = data[*at + (run ? 0 : i)];
    *at += bytes;
    filled += count;
  }
  return true;
}
