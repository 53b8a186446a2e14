#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/PixelBlit.h"
#include "platform/render/Renderer.h"

namespace engine {

/// One drawing call of a frame as it was asked for: enough to draw it again at the frame's end, and to tell
/// whether the next frame asks for the very same.
struct DrawCommand {
    enum class Kind : std::uint8_t { Clear, Picture, PicturePart, Radial, Fill, Text, Geometry, Clip, Unclip };
    Kind kind = Kind::Fill;
    /// The picture drawn, if any: valid while `life` has not expired, compared by `pictureId`.
    const Texture* picture = nullptr;
    std::weak_ptr<const void> life;
    std::uint64_t pictureId = 0;
    /// The call's numbers (positions, sizes, angles, colours, choices) in the order its kind reads them;
    /// compared bit for bit.
    std::array<float, 16> numbers{};
    /// Where it lands in whole pixels, when that is all that tells two such calls apart (a backdrop's repeats
    /// copied 1:1 land on whole pixels however finely they scroll); compared instead of `numbers` when `rounded`.
    std::array<float, 16> landing{};
    bool rounded = false;
    std::string text;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    /// The whole pixels the call may change, inside the clip it was made under; empty for a clip's change.
    blit::Rect bounds;
    /// How it was last drawn: which cached copies it found or went without. An unchanged call that a copy made
    /// since would draw another way is not the same call.
    std::uint64_t route = 0;

    /// True when `other` asks for exactly this: the same kind, picture, numbers (or landing), text and corners.
    bool Same(const DrawCommand& other) const;
};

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

/// The part of `a` inside `b`; w and h 0 when they do not meet.
blit::Rect Intersection(blit::Rect a, blit::Rect b);
/// True when `inner` lies wholly inside `outer`.
bool Contains(blit::Rect outer, blit::Rect inner);

}  // namespace engine
