#include "library/blend_alpha_pixels.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <emmintrin.h>
#define QUIVER_SSE2_BLEND 1
#endif

namespace {
void BlendScalar(const uint8_t* colour, uint32_t count, WindowColour window, uint8_t* out) {
  const uint32_t wb = window.blue, wg = window.green, wr = window.red;
  for (uint32_t x = 0; x < count; ++x) {
    const uint8_t* in = colour + 4 * x;
    uint32_t a = in[3], rest = 255 - a;
    out[4 * x] = uint8_t(DivideBy255(a * in[0] + rest * wb));
    out[4 * x + 1] = uint8_t(DivideBy255(a * in[1] + rest * wg));
    out[4 * x + 2] = uint8_t(DivideBy255(a * in[2] + rest * wr));
    out[4 * x + 3] = 255;
  }
}

#ifdef QUIVER_SSE2_BLEND
// Two pixels widened to 16-bit lanes (b g r a b g r a). The blend numerator is rewritten as
// A × (colour − window) + 255 × window: the product may wrap in its 16 bits, but the sum, at most
// 65025, comes out exact. floor(x / 255) = (x × 0x8081) >> 23 for every 16-bit x.
__attribute__((target("sse2"))) inline __m128i BlendTwo(__m128i wide, __m128i window, __m128i window255) {
  __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(alpha, _mm_sub_epi16(wide, window)), window255);
  return _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(int16_t(0x8081))), 7);
}

__attribute__((target("sse2"))) inline __m128i BlendFour(__m128i in, __m128i window, __m128i window255) {
  const __m128i zero = _mm_setzero_si128();
  __m128i low = BlendTwo(_mm_unpacklo_epi8(in, zero), window, window255);
  __m128i high = BlendTwo(_mm_unpackhi_epi8(in, zero), window, window255);
  return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int32_t(0xFF000000u)));
}

__attribute__((target("sse2"))) void BlendSse2(const uint8_t* colour, uint32_t count, WindowColour window,
                                              uint8_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u));
  // The alpha lane blends against 0, so it comes out as A × A / 255 and is then forced to 255.
  const __m128i windowWide = _mm_setr_epi16(window.blue, window.green, window.red, 0, window.blue, window.green,
                                            window.red, 0);
  const __m128i window255 = _mm_mullo_epi16(windowWide, _mm_set1_epi16(255));
  const __m128i windowPixels = _mm_or_si128(_mm_packus_epi16(windowWide, windowWide), opaque);
  auto* target = reinterpret_cast<__m128i*>(out);
  auto* source = reinterpret_cast<const __m128i*>(colour);
  uint32_t x = 0;
  for (; x + 8 <= count; x += 8, source += 2, target += 2) {
    __m128i first = _mm_loadu_si128(source), second = _mm_loadu_si128(source + 1);
    __m128i firstAlpha = _mm_and_si128(first, opaque), secondAlpha = _mm_and_si128(second, opaque);
    // Icons are mostly fully opaque or fully clear; such runs need no arithmetic.
    if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(firstAlpha, opaque), _mm_cmpeq_epi32(secondAlpha, opaque))) ==
        0xFFFF) {
      _mm_storeu_si128(target, first);
      _mm_storeu_si128(target + 1, second);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(firstAlpha, secondAlpha), zero)) == 0xFFFF) {
      _mm_storeu_si128(target, windowPixels);
      _mm_storeu_si128(target + 1, windowPixels);
    } else {
      _mm_storeu_si128(target, BlendFour(first, windowWide, window255));
      _mm_storeu_si128(target + 1, BlendFour(second, windowWide, window255));
    }
  }
  for (; x + 4 <= count; x += 4, ++source, ++target)
    _mm_storeu_si128(target, BlendFour(_mm_loadu_si128(source), windowWide, window255));
  BlendScalar(colour + 4 * x, count - x, window, out + 4 * x);
}

bool HasSse2() {
#ifdef __SSE2__
  return true;
#else
  // The 32-bit installer may still meet a processor without SSE2.
  static const bool supported = __builtin_cpu_supports("sse2");
  return supported;
#endif
}
#endif
}  // namespace

void BlendAlphaPixels(const uint8_t* colour, uint32_t count, WindowColour window, uint8_t* out) {
#ifdef QUIVER_SSE2_BLEND
  if (HasSse2()) return BlendSse2(colour, count, window, out);
#endif
  BlendScalar(colour, count, window, out);
}
