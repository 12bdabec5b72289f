/*
 * Row-by-row pixel blending for premultiplied 32-bit pixels with alpha in the top byte. Each
 * function walks count pixels from left to right, using SSE2 for groups of four where it is
 * available and a scalar loop for the rest. Without SSE2 the scalar loop does the whole row, so
 * both paths must round alike. The vector helpers widen bytes to 16-bit lanes, blend two pixels at
 * a time and pack the result back. Runs that are empty or opaque take shortcuts in several of the
 * loops.
 */
#include "platform/render/Spans.h"

#include "platform/render/PixelMath.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render::spans {

using namespace pixel;

#if defined(__SSE2__)
namespace {

// x * y / 255 rounded, per 16-bit lane (x, y <= 255), as MulDiv255 does.
inline __m128i MulDiv255x8(__m128i x, __m128i y)
{
    // Exact rounding without a division: 128 * 128 = 16384, plus 128 is 16512, plus 16512 >> 8
    // (64) is 16576, and >> 8 gives 64. The largest case, 255 * 255, reaches 65407 and still fits
    // an unsigned 16-bit lane, hence the logical shifts.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha copied into its four lanes.
inline __m128i BroadcastAlpha(__m128i pixels16)
{
    // Lane 3 of each pixel holds its alpha. The low and high shuffles handle one pixel each.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two premultiplied pixels in 16-bit lanes over two more.
inline __m128i Over16(__m128i source, __m128i target)
{
    // In a premultiplied source no channel exceeds alpha, and the scaled target is at most 255 -
    // alpha, so the sum stays within 255.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), BroadcastAlpha(source));
    return _mm_add_epi16(source, MulDiv255x8(target, keep));
}

inline __m128i Load(const uint32_t* p)
{
    // The unaligned load and store let a span start at any pixel.
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Four source pixels (made by makeSource from the lane index) over four target pixels.
template <typename MakeSource>
inline void Over4(uint32_t* target, MakeSource makeSource)
{
    // makeSource gets 0 for the first two pixels and 1 for the last two, and must return them
    // already widened to 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i destination = Load(target);
    const __m128i low = Over16(makeSource(0), _mm_unpacklo_epi8(destination, zero));
    const __m128i high = Over16(makeSource(1), _mm_unpackhi_epi8(destination, zero));
    Store(target, _mm_packus_epi16(low, high));
}

}
#endif

void Fill(uint32_t* target, int count, uint32_t colour)
{
    int i = 0;
#if defined(__SSE2__)
    // The compiler leaves a plain loop scalar at this level of optimisation: one pixel a store.
    const __m128i colour4 = _mm_set1_epi32(static_cast<int>(colour));
    // A count of 15 is written as one group of 8, one of 4, and 3 single pixels. A count of zero
    // or less writes nothing.
    for (; i + 8 <= count; i += 8) {
        Store(target + i, colour4);
        Store(target + i + 4, colour4);
    }
    for (; i + 4 <= count; i += 4)
        Store(target + i, colour4);
#endif
    for (; i < count; ++i)
        target[i] = colour;
}

void FillOver(uint32_t* target, int count, uint32_t colour)
{
    // An opaque colour hides the target completely, so the target need not be read.
    if (Alpha(colour) == 255) {
        Fill(target, count, colour);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    // Holds the same colour twice, so it serves both halves of each group.
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128());
    for (; i + 4 <= count; i += 4)
        Over4(target + i, [&](int) { return colour16; });
#endif
    const uint32_t keep = 255 - Alpha(colour);
    for (; i < count; ++i)
        target[i] = colour + Scale(target[i], keep);
}

void CopyOver(uint32_t* target, const uint32_t* source, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = Load(source + i);
        // Pictures are mostly opaque or empty: four opaque texels hide the target, four empty
        // ones leave it as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, alphas), alphas)) == 0xFFFF) {
            Store(target + i, texels);
            continue;
        }
        // The whole texel is compared, not just its alpha, since a zero alpha with non-zero colour
        // would still add to the target.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(texels, zero)) == 0xFFFF)
            continue;
        Over4(target + i,
              [&](int half) { return half ? _mm_unpackhi_epi8(texels, zero) : _mm_unpacklo_epi8(texels, zero); });
    }
#endif
    for (; i < count; ++i)
        target[i] = Over(source[i], target[i]);
}

// Gives what filling the span with background and then calling CopyOver would give, in one pass.
// The target is only written, so its old content does not matter.
void CopyOverColour(uint32_t* target, const uint32_t* source, int count, uint32_t background)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i background4 = _mm_set1_epi32(static_cast<int>(background));
    const __m128i background16 = _mm_unpacklo_epi8(background4, zero);
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = Load(source + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, alphas), alphas)) == 0xFFFF) {
            Store(target + i, texels);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(texels, zero)) == 0xFFFF) {
            // Unlike CopyOver, empty texels cannot be skipped here: the background still has to be
            // written.
            Store(target + i, background4);
            continue;
        }
        const __m128i low = Over16(_mm_unpacklo_epi8(texels, zero), background16);
        const __m128i high = Over16(_mm_unpackhi_epi8(texels, zero), background16);
        Store(target + i, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        target[i] = Over(source[i], background);
}

void TintOver(uint32_t* target, const uint32_t* source, int count, uint32_t tint)
{
    // Multiplying by 255/255 in each channel changes nothing, so opaque white can use CopyOver and
    // its shortcut for opaque texels.
    if (tint == 0xFFFFFFFFu) {
        CopyOver(target, source, count);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = Load(source + i);
        // Empty texels stay empty under any tint. Opaque ones get no shortcut, because the tint's
        // alpha may make them translucent.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(texels, zero)) == 0xFFFF)
            continue;
        Over4(target + i, [&](int half) {
            // Alpha is multiplied along with the colour channels, so the product of two
            // premultiplied values is premultiplied too.
            return MulDiv255x8(half ? _mm_unpackhi_epi8(texels, zero) : _mm_unpacklo_epi8(texels, zero), tint16);
        });
    }
#endif
    for (; i < count; ++i)
        target[i] = Over(Modulate(source[i], tint), target[i]);
}

void MaskOver(uint32_t* target, const uint8_t* coverage, int count, uint32_t colour)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    for (; i + 4 <= count; i += 4) {
        uint32_t cover4 = 0;
        // memcpy reads four coverage bytes without needing them to be aligned.
        std::memcpy(&cover4, coverage + i, 4);
        // Text is mostly empty space between glyphs: skip it without touching the target.
        if (cover4 == 0)
            continue;
        // Coverage bytes c0..c3 spread to [c0 x4, c1 x4] and [c2 x4, c3 x4].
        const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(cover4)), zero);
        // Each step doubles the copies: c0 c0 c1 c1 c2 c2 c3 c3 here, then four of each. Coverage
        // thus scales all four channels of its pixel, alpha included: alpha 255 at coverage 128
        // becomes 128.
        const __m128i pairs = _mm_unpacklo_epi16(words, words);
        const __m128i first = _mm_unpacklo_epi32(pairs, pairs);
        const __m128i second = _mm_unpackhi_epi32(pairs, pairs);
        Over4(target + i, [&](int half) { return MulDiv255x8(colour16, half ? second : first); });
    }
#endif
    // Up to three leftover pixels, or the whole span without SSE2. Zero coverage leaves the target
    // untouched, as above.
    for (; i < count; ++i)
        if (coverage[i])
            target[i] = Over(Scale(colour, coverage[i]), target[i]);
}

}
