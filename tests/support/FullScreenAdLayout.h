#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdScreen.h"

namespace testsupport {

/// Screens a full-screen ad must lay out on: phones held upright, a square, landscape monitors and a very
/// wide one.
inline constexpr std::pair<int, int> kFullScreenAdShapes[] = {{540, 960},   {1080, 1920}, {1000, 1000},
                                                              {960, 540},   {1920, 1080}, {2560, 720}};

/// Every part the ad draws lies on the `width` x `height` screen and clear of every other part.
inline void ExpectPartsApartAndOnTheScreen(const engine::FullScreenParts& parts, int width, int height) {
    std::vector<std::pair<const char*, engine::FRect>> drawn;
    for (const auto& [name, rect] : {std::pair{"picture", parts.picture}, {"badge", parts.badge},
                                     {"network", parts.network}, {"headline", parts.headline},
                                     {"caption", parts.caption}, {"button", parts.action},
                                     {"countdown", parts.countdown}, {"progress bar", parts.progress},
                                     {"close", parts.close.value_or(engine::FRect{})}})
        if (rect.w > 0.0f && rect.h > 0.0f) drawn.emplace_back(name, rect);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& [name, r] = drawn[i];
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f)
            << name << " runs off the screen: " << r.x << ", " << r.y << " " << r.w << "x" << r.h;
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const auto& [other, o] = drawn[j];
            const float across = std::min(r.x + r.w, o.x + o.w) - std::max(r.x, o.x);
            const float down = std::min(r.y + r.h, o.y + o.h) - std::max(r.y, o.y);
            EXPECT_FALSE(across > 0.5f && down > 0.5f) << name << " overlaps the " << other;
        }
    }
}

}  // namespace testsupport
