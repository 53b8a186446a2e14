#include "platform/ads/FullScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// The column's width over its height: a phone held upright.
constexpr float kColumnAspect = 9.0f / 16.0f;
/// The close button's side as a share of the column's width.
constexpr float kCloseSide = 0.1f;

}  // namespace

FullScreenLayout FullScreenLayout::For(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    FullScreenLayout l;
    l.unit = std::min(w, h * kColumnAspect);
    l.left = (w - l.unit) / 2;
    const float u = l.unit;
    const float middle = l.left + u / 2;
    l.bandTop = std::floor(h * 0.12f);
    l.bandHeight = std::floor(h * 0.5f);
    l.picture = {middle, h * 0.37f};
    l.pictureSide = u * 0.62f;
    l.sweep = u * 0.18f;
    l.headline = {{middle, h * 0.68f}, u * 0.07f, u * 0.9f};
    l.headlineOutline = u * 0.004f;
    l.caption = {{middle, h * 0.74f}, u * 0.042f, u * 0.9f};
    l.action = {l.left + u * 0.2f, h * 0.8f, u * 0.6f, u * 0.13f};
    const float margin = u * 0.035f;
    const float side = kCloseSide * u;
    l.close = {w - side * 1.25f, side * 0.25f, side, side};
    l.badge = {margin, margin, u * 0.055f * 1.5f, u * 0.055f};
    // The network's name has the badge's row to itself, up to the close button; the countdown goes below.
    const float nameX = margin + u * 0.1f;
    l.network = {{nameX, margin + u * 0.0275f}, u * 0.032f, l.close.x - margin - nameX};
    l.countdown = {{middle, margin + u * 0.12f}, u * 0.042f, u * 0.6f};
    l.progress = {0.0f, h - u * 0.015f, w, u * 0.015f};
    return l;
}

}  // namespace engine
