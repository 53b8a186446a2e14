#pragma once

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

/// Where a full-screen ad's parts go on a screen (pixels, origin top left). The ad is laid out in a 9:16
/// column centred on the screen, the screen's whole width on a phone held upright; the ground, the light band
/// and the progress bar span the screen, and the badge and the close button sit in its top corners.
struct FullScreenLayout {
    /// One line of text: its anchor (centre or left end by the line's alignment, centred vertically), the
    /// largest size it is drawn at and the width it must fit in, in pixels.
    struct Line {
        Vec2 at;
        float size;
        float width;
    };

    /// The column's width and left edge: the screen's width and 0, or the 9:16 share of its height when the
    /// screen is wider than that.
    float unit = 0.0f;
    float left = 0.0f;
    /// The light band's first row and its height, in whole rows as the fills cover them.
    float bandTop = 0.0f;
    float bandHeight = 0.0f;
    /// The picture's centre when still and the side of the square it fits in; a video slides it by up to
    /// `sweep` either way.
    Vec2 picture;
    float pictureSide = 0.0f;
    float sweep = 0.0f;
    Line headline;
    float headlineOutline = 0.0f;
    Line caption;
    FRect action;
    /// The "Ad" badge, the network's name beside it (left-aligned) and the video's countdown below them.
    FRect badge;
    Line network;
    Line countdown;
    FRect close;
    /// The video's progress bar along the bottom.
    FRect progress;

    /// The layout for a screen of `width` x `height` pixels.
    static FullScreenLayout For(int width, int height);
};

}  // namespace engine
