#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/render/DrawCommand.h"
#include "platform/render/PixelBlit.h"

namespace engine {

/// The parts of a frame that must be drawn again: a few rectangles of whole pixels, none overlapping another.
class FrameDamage {
public:
    /// The rectangles where `now` may give other pixels than `before` did: the bounds of both lists' calls that
    /// differ, compared in order when the lists are as long, else after their common start and before their
    /// common end. `matched[i]` is set to the index in `before` of the call now[i] repeats, or -1.
    void Compare(blit::Rect output, std::span<const DrawCommand> before, std::span<const DrawCommand> now,
                 std::vector<int>& matched);
    /// Adds `rect`, cut to the output given to Compare or All.
    void Add(blit::Rect rect);
    /// The whole `output`.
    void All(blit::Rect output);
    void Clear() { rects.clear(); }
    const std::vector<blit::Rect>& Rects() const { return rects; }
    /// Pixels covered.
    long Area() const;

    /// Rectangles kept at most: past that they become the one around them all.
    static constexpr std::size_t kMostRects = 8;

private:
    void Merge();
    blit::Rect output{};
    std::vector<blit::Rect> rects;
};

}  // namespace engine
