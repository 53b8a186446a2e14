/*
 * Draws rectangles of 32-bit pixels in software: Copy takes them from another picture and Fill
 * from one colour, each replacing, blending with or adding to what is there. Both first cut their
 * rectangles to the surfaces and the clip, then hand over one row at a time to a loop chosen by
 * mode, modulation and kernel. The row loops check no bounds, so that cutting has to come first.
 * The blending SSE2 loops take four pixels a step and leave the remainder to their scalar
 * partners, so the two must round alike: a change to one needs the same change in the other. The
 * only state kept between calls is the kernel choice remembered by Best.
 */
#include "platform/render/PixelBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blit {

namespace {

/// Bytes of a solid fill from which it is written around the caches: measured here, a fill drawn over at once
/// costs less through the cache up to about 2 MB and more from 4 MB.
constexpr std::size_t kFillBytesAroundCache = 2u << 20;

// The arithmetic is SDL 2's own, step for step, so pictures drawn here and by SDL agree: its per-pixel alpha
// blit divides by 256 (shifts), its modulating blitters and its fills by 255 with the remainder dropped.

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Each channel must already be at most 255: a larger value would spill into the channel above it,
// which is why the additive sums are clamped before they get here.
std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

/// One pixel "over" another by its own alpha, unmodulated.
std::uint32_t AlphaPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    // Both ends skip the arithmetic because a shift by 8 divides by 256, not 255. At alpha 255 a
    // source channel of 255 would come out as 255 * 255 >> 8 = 254, and at alpha 0 a destination
    // of 200 would drop to 199.
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t keep = 255 - a;
    // Each product is cut down on its own before the sum. With alpha 128, a source of 200 over 100
    // gives (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149.
    auto mix = [&](int shift) { return ((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * keep) >> 8); };
    return Pack(Channel(s, 24) + ((Channel(d, 24) * keep) >> 8), mix(16), mix(8), mix(0));
}

/// One pixel modulated by `mod`, then combined with `d` by `mode`.
std::uint32_t ModulatedPixel(std::uint32_t s, std::uint32_t d, Rgba mod, Mode mode) {
    // Modulation is rounded down before the alpha weighting rounds down again. Joining the two
    // divisions would change some results by a level, and ModulatedHalf keeps the same order.
    const std::uint32_t r = Channel(s, 16) * mod.r / 255, g = Channel(s, 8) * mod.g / 255;
    const std::uint32_t b = Channel(s, 0) * mod.b / 255, a = Channel(s, 24) * mod.a / 255;
    // Copy leaves before the weighting, so the colour stored stays straight, with the modulated
    // alpha beside it.
    if (mode == Mode::Copy) return Pack(a, r, g, b);
    const std::uint32_t pr = r * a / 255, pg = g * a / 255, pb = b * a / 255;
    if (mode == Mode::Additive)
        return Pack(Channel(d, 24), std::min<std::uint32_t>(pr + Channel(d, 16), 255),
                    std::min<std::uint32_t>(pg + Channel(d, 8), 255), std::min<std::uint32_t>(pb + Channel(d, 0), 255));
    // No clamp is needed here: a weighted colour is at most a and the kept part at most 255 - a,
    // so each sum stays within 255.
    const std::uint32_t keep = 255 - a;
    return Pack(a + keep * Channel(d, 24) / 255, pr + keep * Channel(d, 16) / 255, pg + keep * Channel(d, 8) / 255,
                pb + keep * Channel(d, 0) / 255);
}

/// A fill's colour over `d`: the colour weighted by its alpha first, as SDL's fill does.
std::uint32_t FillPixel(Rgba c, std::uint32_t d, Mode mode) {
    // For the colour (200, 100, 0) at alpha 128 this gives 100, 50 and 0. Any mode but Additive is
    // then treated as "over", so callers must deal with Copy themselves.
    const std::uint32_t r = c.r * c.a / 255u, g = c.g * c.a / 255u, b = c.b * c.a / 255u;
    if (mode == Mode::Additive)
        return Pack(Channel(d, 24), std::min<std::uint32_t>(r + Channel(d, 16), 255),
                    std::min<std::uint32_t>(g + Channel(d, 8), 255), std::min<std::uint32_t>(b + Channel(d, 0), 255));
    const std::uint32_t keep = 255u - c.a;
    return Pack(c.a + keep * Channel(d, 24) / 255, r + keep * Channel(d, 16) / 255, g + keep * Channel(d, 8) / 255,
                b + keep * Channel(d, 0) / 255);
}

// Also finishes the 0 to 3 pixels that AlphaRowSse2 leaves at the end of a row; with n at 0 it
// touches nothing.
void AlphaRowScalar(const std::uint32_t* s, std::uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) d[i] = AlphaPixel(s[i], d[i]);
}

void ModulatedRowScalar(const std::uint32_t* s, std::uint32_t* d, int n, Rgba mod, Mode mode) {
    for (int i = 0; i < n; ++i) d[i] = ModulatedPixel(s[i], d[i], mod, mode);
}

void FillRowScalar(std::uint32_t* d, int n, Rgba c, Mode mode) {
    for (int i = 0; i < n; ++i) d[i] = FillPixel(c, d[i], mode);
}

#if defined(__SSE2__)

// Four pixels a step, as two halves of two pixels in 16-bit lanes ordered B, G, R, A.

__m128i Div255(__m128i x) {
    // x / 255 with the remainder dropped, exact for x <= 255 * 255.
    const __m128i one = _mm_set1_epi16(1);
    // Adding 1 and x / 256 makes up for dividing by 256: 254 gives 255 >> 8 = 0, 255 gives 256 >>
    // 8 = 1, and the largest input, 65025, gives 65280 >> 8 = 255. That last sum still fits an
    // unsigned 16-bit lane.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Copies lane 3 of each half, the alpha of one pixel, over all four lanes of that pixel, so one
// multiply can weight its channels together.
__m128i BroadcastAlpha(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Works bit by bit, so the mask must be all ones or all zeros across each pixel, as the 32-bit
// compares in AlphaRowSse2 produce it.
__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// The arguments run from the highest lane down, so the first and fifth stand for the alpha lanes.
const __m128i kColourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
const __m128i kAlphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);

// The SSE2 form of AlphaPixel's mixing for two pixels, without its shortcuts for alpha 0 and 255;
// AlphaRowSse2 puts those right afterwards. The products reach at most 255 * 256 = 65280, so they
// fit a lane as long as the shift back is a logical one.
__m128i AlphaHalf(__m128i s16, __m128i d16) {
    const __m128i a = BroadcastAlpha(s16);
    // The source's own alpha is carried whole (times 256, shifted back).
    const __m128i sourceWeight = _mm_or_si128(_mm_and_si128(a, kColourLanes), _mm_and_si128(_mm_set1_epi16(256), kAlphaLanes));
    // For a value from 0 to 255, flipping its low eight bits equals 255 minus it: 128 becomes 127.
    const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(0xFF));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sourceWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, keep), 8));
}

void AlphaRowSse2(const std::uint32_t* s, std::uint32_t* d, int n) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_srli_epi32(src, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, full);
        // Four clear pixels leave the destination as it is, so it is neither read nor written.
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        __m128i* at = reinterpret_cast<__m128i*>(d + i);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(at, src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(at);
        const __m128i low = AlphaHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i high = AlphaHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        // In a mixed group the clear pixels keep the destination and the opaque ones take the
        // source exactly, matching the early returns of AlphaPixel; the computed blend is used
        // only for the alphas in between.
        _mm_storeu_si128(at, Select(clear, dst, Select(opaque, src, _mm_packus_epi16(low, high))));
    }
    AlphaRowScalar(s + i, d + i, n - i);
}

__m128i ModulatedHalf(__m128i s16, __m128i d16, __m128i mod, Mode mode) {
    // The lanes of `mod` must be in the same B, G, R, A order as the pixel, or the channels would
    // be scaled by each other's factors.
    s16 = Div255(_mm_mullo_epi16(s16, mod));
    if (mode == Mode::Copy) return s16;
    const __m128i a = BroadcastAlpha(s16);
    const __m128i full = _mm_set1_epi16(0xFF);
    // The colour lanes are multiplied by alpha and the alpha lane by 255, which the division then
    // undoes, so alpha passes through unchanged.
    s16 = Div255(_mm_mullo_epi16(s16, _mm_or_si128(_mm_and_si128(a, kColourLanes), _mm_and_si128(full, kAlphaLanes))));
    // The sums may reach 510 here; the saturating pack in ModulatedRowSse2 clamps them to 255. The
    // destination's alpha is put back untouched.
    if (mode == Mode::Additive)
        return _mm_or_si128(_mm_and_si128(_mm_add_epi16(s16, d16), kColourLanes), _mm_and_si128(d16, kAlphaLanes));
    return _mm_add_epi16(s16, Div255(_mm_mullo_epi16(d16, _mm_xor_si128(a, full))));
}

void ModulatedRowSse2(const std::uint32_t* s, std::uint32_t* d, int n, Rgba mod, Mode mode) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i* at = reinterpret_cast<__m128i*>(d + i);
        // Copy does not use the destination, so the load is skipped and zeros stand in for it.
        const __m128i dst = mode == Mode::Copy ? zero : _mm_loadu_si128(at);
        const __m128i low = ModulatedHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), m, mode);
        const __m128i high = ModulatedHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), m, mode);
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
    ModulatedRowScalar(s + i, d + i, n - i, mod, mode);
}

void SolidRowSse2(std::uint32_t* d, int n, std::uint32_t pixel, bool aroundCache) {
    int i = 0;
    // Single pixels are written until the address is a multiple of 16, because the aligned and the
    // streaming stores below both require it. A row shorter than that distance ends here.
    for (; i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 15) != 0; ++i) d[i] = pixel;
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    // Streamed stores are weakly ordered, so a caller that asks for them must issue a fence after
    // the last row, as Fill does.
    if (aroundCache)
        for (; i + 4 <= n; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(d + i), four);
    else
        for (; i + 4 <= n; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(d + i), four);
    std::fill(d + i, d + n, pixel);
}

void FillRowSse2(std::uint32_t* d, int n, Rgba c, Mode mode) {
    const __m128i zero = _mm_setzero_si128();
    // Adding onto a zero pixel yields just the colour weighted by its alpha, with alpha 0. In the
    // additive branch that zero leaves the destination's alpha alone, while the saturating add
    // clamps the colours.
    const std::uint32_t weighted = FillPixel(c, 0, Mode::Additive) & 0xFFFFFF;
    int i = 0;
    if (mode == Mode::Additive) {
        const __m128i add = _mm_set1_epi32(static_cast<int>(weighted));
        for (; i + 4 <= n; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), add));
        }
    } else {
        // The same for every pixel of the row, so it is widened to 16-bit lanes once; the colour's
        // full alpha is put on top, since the alpha lane is not weighted by itself.
        const __m128i over = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(weighted | (std::uint32_t{c.a} << 24))), zero);
        const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - c.a));
        for (; i + 4 <= n; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(d + i);
            const __m128i dst = _mm_loadu_si128(at);
            const __m128i low = _mm_add_epi16(over, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keep)));
            const __m128i high = _mm_add_epi16(over, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), keep)));
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
    }
    FillRowScalar(d + i, n - i, c, mode);
}

#endif

// Asking for Sse2 in a build without it falls back to the scalar loops. In a build with it the
// processor is not checked here, so callers passing a kernel themselves should ask Supported
// first.
bool UseSse2(Kernels kernels) {
#if defined(__SSE2__)
    return kernels == Kernels::Sse2;
#else
    (void)kernels;
    return false;
#endif
}

/// `area` cut to `clip`; false when nothing is left.
bool Cut(Rect& area, Rect clip) {
    // The rectangle is overwritten even when the result is false, so a caller needing the old
    // position must read it beforehand.
    area = Intersection(area, clip);
    return area.w > 0 && area.h > 0;
}

std::uint32_t* Row(const Pixels& p, int x, int y) {
    // The pitch counts bytes, so the row is stepped to through a byte pointer and x is added only
    // after the cast back to pixels. Widening y first keeps the product from overflowing an int.
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(p.pixels) + static_cast<std::ptrdiff_t>(y) * p.pitch) + x;
}

}  // namespace

Rect FillArea(float x, float y, float w, float h) {
    // The far edge is not looked at: x 1.6 with w 1.6 gives x 1 and w 1, though the rectangle ends
    // at 3.2. A size of 0.4, zero or below becomes 1.
    return {static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 1), std::max(static_cast<int>(h), 1)};
}

Kernels Best() {
    static const Kernels best = Supported(Kernels::Sse2) ? Kernels::Sse2 : Kernels::Scalar;
    return best;
}

bool Supported(Kernels kernels) {
    if (kernels == Kernels::Scalar) return true;
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_cpu_supports("sse2");
#elif defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

void Copy(const Pixels& src, Rect from, const Pixels& dst, int x, int y, Rect clip, Rgba mod, Mode mode,
          Kernels kernels) {
    // The part cut to the source first, moving where it lands with it, then what lands cut to the clip.
    Rect part = from;
    // Cutting the source moves its corner, and the target has to follow. Drawing from x -2, 10
    // wide, out of a source 8 wide to x 5 reads columns 0 to 7 and lands at 7.
    if (!Cut(part, {0, 0, src.width, src.height})) return;
    Rect to{x + part.x - from.x, y + part.y - from.y, part.w, part.h};
    if (!Cut(clip, {0, 0, dst.width, dst.height})) return;
    // The shifts are taken before `to` is cut, since the cut replaces its corner. In the example
    // above a clip starting at 10 shifts by 3: columns 3 to 7 land on 10 to 14. From here on only
    // `to` holds the valid size; that of `part` is out of date.
    const int shiftX = std::max(0, clip.x - to.x), shiftY = std::max(0, clip.y - to.y);
    if (!Cut(to, clip)) return;
    part.x += shiftX;
    part.y += shiftY;
    // A default Rgba counts as no modulation. It gets its own alpha path because the rounding
    // differs: white at alpha 128 over black gives 127 there (255 * 128 >> 8) and 128 in the
    // modulated one.
    const bool plain = mod == Rgba{};
    [[maybe_unused]] const bool sse2 = UseSse2(kernels);
    for (int row = 0; row < to.h; ++row) {
        const std::uint32_t* s = Row(src, part.x, part.y + row);
        std::uint32_t* d = Row(dst, to.x, to.y + row);
        if (plain && mode == Mode::Copy) {
            std::memcpy(d, s, static_cast<std::size_t>(to.w) * 4);
            continue;
        }
#if defined(__SSE2__)
        if (sse2) {
            if (plain && mode == Mode::Alpha)
                AlphaRowSse2(s, d, to.w);
            else
                ModulatedRowSse2(s, d, to.w, mod, mode);
            continue;
        }
#endif
        if (plain && mode == Mode::Alpha)
            AlphaRowScalar(s, d, to.w);
        else
            ModulatedRowScalar(s, d, to.w, mod, mode);
    }
}

void Fill(const Pixels& dst, Rect rect, Rect clip, Rgba colour, Mode mode, Kernels kernels) {
    // The size compared with the cache limit below is the one left after this cut: a huge
    // rectangle clipped to 100 x 100 counts as 40,000 bytes, while 1024 x 512 pixels just reach
    // the limit.
    if (!Cut(clip, {0, 0, dst.width, dst.height}) || !Cut(rect, clip)) return;
    const std::uint32_t pixel = Pack(colour.a, colour.r, colour.g, colour.b);
    [[maybe_unused]] const bool sse2 = UseSse2(kernels);
    // A fill larger than the caches is written around them, as SDL's fill is: nothing reads most of it back before
    // the next frame. A smaller one (a redrawn part of a frame, a button) is drawn over at once from the cache.
    [[maybe_unused]] const bool aroundCache =
        static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h) * 4 >= kFillBytesAroundCache;
    for (int row = 0; row < rect.h; ++row) {
        std::uint32_t* d = Row(dst, rect.x, rect.y + row);
#if defined(__SSE2__)
        if (sse2) {
            if (mode == Mode::Copy)
                SolidRowSse2(d, rect.w, pixel, aroundCache);
            else
                FillRowSse2(d, rect.w, colour, mode);
            continue;
        }
#endif
        if (mode == Mode::Copy)
            std::fill_n(d, rect.w, pixel);
        else
            FillRowScalar(d, rect.w, colour, mode);
    }
#if defined(__SSE2__)
    // Streamed stores are ordered before whatever reads the frame next.
    if (sse2 && mode == Mode::Copy && aroundCache) _mm_sfence();
#endif
}

Rect Intersection(Rect a, Rect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // The right and bottom edges are exclusive, so rectangles that only touch do not meet. {0, 0,
    // 10, 10} and {8, 4, 10, 10} give {8, 4, 2, 6}. Position plus size must fit an int.
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(Rect outer, Rect inner) {
    // Shared edges count as inside, so a rectangle contains itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace engine::blit
