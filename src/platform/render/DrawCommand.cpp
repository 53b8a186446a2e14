/*
 * Tells whether two drawing calls ask for the same thing, testing the small fields before the text
 * and geometry.
 */
#include "platform/render/DrawCommand.h"

#include <cstring>

namespace engine {

// Matching `rounded` flags come first, so both sides compare the same array. Bitwise comparison
// tells -0 from 0. Equal vertex counts are checked before memcmp, which keeps it inside both
// buffers.
bool DrawCommand::Same(const DrawCommand& other) const {
    // Bounds too: a call made under another clip changes other pixels.
    return kind == other.kind && pictureId == other.pictureId && bounds.x == other.bounds.x &&
           bounds.y == other.bounds.y && bounds.w == other.bounds.w && bounds.h == other.bounds.h &&
           rounded == other.rounded &&
           (rounded ? std::memcmp(landing.data(), other.landing.data(), sizeof landing)
                    : std::memcmp(numbers.data(), other.numbers.data(), sizeof numbers)) == 0 &&
           text == other.text &&
           vertices.size() == other.vertices.size() && indices == other.indices &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(DrawVertex)) == 0);
}

}  // namespace engine
