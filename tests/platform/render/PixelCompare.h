#pragma once

#include <cstddef>
#include <cstdlib>

#include "platform/render/PixelImage.h"

namespace testsupport {

/// Share of the pixels of two pictures of one size with a colour channel more than `levels` apart.
inline double ShareDiffering(const engine::PixelImage& a, const engine::PixelImage& b, int levels) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > levels) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
}

}  // namespace testsupport
