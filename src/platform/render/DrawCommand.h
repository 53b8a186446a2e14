#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
    /// For an opaque fill drawn as it is, the pixel it writes (0xAARRGGBB); 0 for any other call.
    std::uint32_t solid = 0;
    /// The whole pixels a `solid` fill writes, or that a picture drawn 1:1 from an untinted copy lands on (so that it
    /// may be drawn as one opaque copy over such a fill); empty for any other call. Worked out from the numbers, so
    /// not compared.
    blit::Rect flatArea{};
    /// What the renderer found for it as it was kept (a text's rendered string), so that drawing it at the frame's
    /// end need not look again; valid until that frame ends. Not compared.
    const void* found = nullptr;
    /// How it was last drawn: which cached copies it found or went without. An unchanged call that a copy made
    /// since would draw another way is not the same call.
    std::uint64_t route = 0;

    /// True when `other` asks for exactly this: the same kind, picture, numbers (or landing), text and corners.
    bool Same(const DrawCommand& other) const;
};

}  // namespace engine
