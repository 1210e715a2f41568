#pragma once
#include <png.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "package/byte_order.h"
#include "imaging/rgba_image.h"

extern "C" {
#include <icns.h>
}

// Pictures and Apple icon files made in memory for the authoring tests.
struct Rgba {
  uint8_t r, g, b, a;
};

inline RgbaImage MakeImage(uint32_t width, uint32_t height, const std::function<Rgba(uint32_t, uint32_t)>& pixel) {
  RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      Rgba p = pixel(x, y);
      uint8_t* out = &image.pixels[(size_t(y) * width + x) * 4];
      out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
    }
  return image;
}

inline RgbaImage Solid(uint32_t side, Rgba colour) {
  return MakeImage(side, side, [=](uint32_t, uint32_t) { return colour; });
}

inline std::vector<uint8_t> EncodeRgbaPng(const RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr);
  std::vector<uint8_t> bytes(size);
  png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

inline void AppendBe32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(uint8_t(value >> shift));
}

inline uint32_t FourCc(const char* text) {
  return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
         uint8_t(text[3]);
}

// An icns file of raw elements: (type, data) in order.
inline std::vector<uint8_t> MakeIcns(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& elements) {
  std::vector<uint8_t> body;
  for (const auto& element : elements) {
    AppendBe32(&body, FourCc(element.first));
    AppendBe32(&body, uint32_t(element.second.size() + 8));
    body.insert(body.end(), element.second.begin(), element.second.end());
  }
  std::vector<uint8_t> icns;
  AppendBe32(&icns, FourCc("icns"));
  AppendBe32(&icns, uint32_t(body.size() + 8));
  icns.insert(icns.end(), body.begin(), body.end());
  return icns;
}

// The classic pair of elements libicns writes: 24-bit RLE colour (is32, il32, ih32, it32) and its
// 8-bit mask, from one RGBA picture.
inline std::vector<std::pair<const char*, std::vector<uint8_t>>> ClassicElements(const char* imageType,
                                                                                 const char* maskType,
                                                                                 const RgbaImage& picture) {
  icns_image_t image{};
  icns_init_image_for_type(FourCc(imageType), &image);
  std::copy(picture.pixels.begin(), picture.pixels.end(), image.imageData);
  icns_element_t* colour = nullptr;
  icns_element_t* mask = nullptr;
  icns_new_element_from_image(&image, FourCc(imageType), &colour);
  icns_image_t maskImage{};
  icns_init_image_for_type(FourCc(maskType), &maskImage);
  for (size_t i = 0; i < size_t(picture.width) * picture.height; ++i) maskImage.imageData[i] = picture.pixels[i * 4 + 3];
  icns_new_element_from_mask(&maskImage, FourCc(maskType), &mask);
  // libicns keeps element headers in memory in the machine's order; the data follows them.
  auto data = [](icns_element_t* element) {
    return std::vector<uint8_t>(element->elementData, element->elementData + element->elementSize - 8);
  };
  std::vector<std::pair<const char*, std::vector<uint8_t>>> elements = {{imageType, data(colour)},
                                                                         {maskType, data(mask)}};
  icns_free_image(&image);
  icns_free_image(&maskImage);
  std::free(colour);
  std::free(mask);
  return elements;
}

// An ARGB element's data (ic04, ic05): "ARGB" and the alpha, red, green and blue planes, each
// run-length coded (runs of 3 to 130 equal bytes, else literal stretches of up to 128); or, raw,
// the pixels uncompressed as A, R, G, B.
inline std::vector<uint8_t> ArgbElementData(const RgbaImage& picture, bool raw = false) {
  const uint32_t planes[4] = {3, 0, 1, 2};
  size_t count = size_t(picture.width) * picture.height;
  std::vector<uint8_t> out;
  if (raw) {
    for (size_t i = 0; i < count; ++i)
      for (uint32_t plane : planes) out.push_back(picture.pixels[i * 4 + plane]);
    return out;
  }
  out = {'A', 'R', 'G', 'B'};
  for (uint32_t plane : planes) {
    auto at = [&](size_t i) { return picture.pixels[i * 4 + plane]; };
    for (size_t i = 0; i < count;) {
      size_t run = 1;
      while (i + run < count && run < 130 && at(i + run) == at(i)) ++run;
      if (run >= 3) {
        out.push_back(uint8_t(run + 125));
        out.push_back(at(i));
        i += run;
        continue;
      }
      size_t start = i;
      while (i < count && i - start < 128 && !(i + 2 < count && at(i) == at(i + 1) && at(i) == at(i + 2))) ++i;
      out.push_back(uint8_t(i - start - 1));
      for (size_t j = start; j < i; ++j) out.push_back(at(j));
    }
  }
  return out;
}

// Pixel (x, y), top row first, of image `index` of a 32-bit BMP-form ICO, as RGBA.
inline Rgba IcoPixel(const std::vector<uint8_t>& ico, uint32_t index, uint32_t x, uint32_t y) {
  const uint8_t* entry = &ico[6 + 16 * index];
  const uint8_t* block = &ico[ReadLe32(entry + 12)];
  uint32_t width = ReadLe32(block + 4), height = ReadLe32(block + 8) / 2;
  const uint8_t* p = block + 40 + (size_t(height - 1 - y) * width + x) * 4;
  return Rgba{p[2], p[1], p[0], p[3]};
}

inline bool operator==(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
