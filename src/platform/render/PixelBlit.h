#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine::blit {

/// Rows of 32-bit pixels, each a 0xAARRGGBB word (SDL's ARGB8888; an XRGB8888 surface is the same with its top
/// byte unused). `pixels` is the top left pixel, `pitch` the bytes from one row to the next.
struct Pixels {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

/// A rectangle of whole pixels: (x, y) its top left corner, w x h its size.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// The part of `a` inside `b`; w and h 0 when they do not meet.
Rect Intersection(Rect a, Rect b);
/// True when `inner` lies wholly inside `outer`.
bool Contains(Rect outer, Rect inner);

/// The whole pixels SDL 2's software renderer fills for a rectangle given in fractions of pixels: corner and
/// size each cut toward zero, the size at least one pixel.
Rect FillArea(float x, float y, float w, float h);

/// How a pixel drawn combines with the one under it.
enum class Mode {
    /// Replaces it.
    Copy,
    /// Straight-alpha "over".
    Alpha,
    /// Adds its colour, weighted by its alpha, clamped at full.
    Additive,
};

/// A colour, or a modulation: each channel multiplies the source's, and 255 leaves it as it is.
using Rgba = Color32;

/// The row loops: SSE2 where the processor has it, plain C++ everywhere.
enum class Kernels { Scalar, Sse2 };

/// The quickest kernels this processor runs, found once.
Kernels Best();
/// True when this processor (and build) can run `kernels`.
bool Supported(Kernels kernels);

/// Draws the part `from` of `src` 1:1 with its top left on (x, y) of `dst`, inside `clip` (which is itself cut
/// to `dst`): the part is first cut to `src`, as SDL's blit cuts it. Colours are multiplied by `mod`'s, alpha by
/// its alpha, then combined by `mode`. The pixels are those SDL 2's software blitters give for the same
/// call, within 1 level a channel. `src` and `dst` must not overlap.
void Copy(const Pixels& src, Rect from, const Pixels& dst, int x, int y, Rect clip, Rgba mod, Mode mode,
          Kernels kernels = Best());

/// Fills `rect` of `dst`, inside `clip`, with `colour` combined by `mode` (Copy writes it as it is); the
/// pixels are those of SDL 2's fills, within 1 level a channel.
void Fill(const Pixels& dst, Rect rect, Rect clip, Rgba colour, Mode mode, Kernels kernels = Best());

}  // namespace engine::blit
