#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// A picture held in memory: straight (not premultiplied) alpha, bytes R, G, B, A per pixel,
/// rows from top to bottom. Pictures are drawn with PixelPainter and uploaded by the renderer.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// A picture of width x height pixels, every pixel `fill` (transparent by default).
    /// Negative sizes give an empty picture.
    static PixelImage Create(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// True when (x, y) is a pixel of the picture.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    /// The pixel at (x, y); the caller keeps (x, y) inside the picture.
    Color32 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

/// Writes the picture as a PNG file, through StagedOutput: a failed write leaves the file at `path` as it
/// was. False when the picture is empty or the file cannot be written.
bool SavePng(const PixelImage& image, const std::string& path);

}  // namespace engine
