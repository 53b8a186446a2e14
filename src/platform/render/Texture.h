#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Lazy.h"
#include "platform/render/PackedImage.h"
#include "platform/render/PixelImage.h"

namespace engine {

/// A picture ready to draw: the pixels plus a chain of half-size copies (box-filtered), so that any size
/// on screen is drawn from the smallest copy at least as large and stays crisp under linear filtering.
/// Every level is kept packed (see PackedImage): a renderer unpacks one only as it uploads it. Immutable once
/// made; shared as std::shared_ptr<Texture>. The pixels are given at once or painted on the first read of them
/// (Level, LevelCount, ChooseLevel, Opaque, Uniform, UniformColour or Paint), from any thread; the size is
/// known from the start, so a picture that is never drawn is never painted. Each Renderer uploads its own
/// copies on first use and frees them when this Texture is gone, when they go undrawn for ten seconds, or
/// when the Renderer is destroyed.
class Texture {
public:
    /// Builds the chain from `image` (level 0) down to one pixel. An empty image gives a texture that
    /// draws nothing.
    explicit Texture(PixelImage image);
    /// A `width` x `height` texture whose pixels `paint` makes on the first read of them, on the reading
    /// thread (others wait). `paint` must return a `width` x `height` picture; non-positive sizes give an
    /// empty texture, never painted.
    Texture(int width, int height, std::function<PixelImage()> paint);
    static std::shared_ptr<Texture> Create(PixelImage image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Size of level 0 in pixels; known before the pixels are painted.
    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return Width() == 0 || Height() == 0; }
    /// True when every pixel is fully opaque: drawn untinted it hides what is under it, so it needs no blending.
    bool Opaque() const { return pixels.Get().opaque; }
    /// True when every pixel has one colour, alpha included (a plain fill scaled to any size).
    bool Uniform() const { return pixels.Get().uniform; }
    /// The colour of every pixel when Uniform(); transparent black when the texture is empty.
    Color32 UniformColour() const { return pixels.Get().first; }

    int LevelCount() const { return static_cast<int>(pixels.Get().levels.size()); }
    /// Level `index` (0 is the full picture, each next one half as wide and high, rounded up).
    const PackedImage& Level(int index) const { return pixels.Get().levels[static_cast<std::size_t>(index)]; }
    /// The smallest level at least `w` x `h` pixels; level 0 when the request is larger than the picture.
    int ChooseLevel(float w, float h) const;
    /// Paints the pixels now if they are not yet: for work done ahead, on a thread of its own.
    void Paint() const { pixels.Get(); }
    /// True once the pixels exist.
    bool Painted() const { return pixels.Made(); }

    /// Unique for the program's life, never reused; renderers key their uploads on it.
    std::uint64_t Id() const { return id; }
    /// Expires when this texture is destroyed.
    std::weak_ptr<const void> LifeToken() const { return life; }

private:
    /// What the pixels give: the chain and what is true of every pixel.
    struct Pixels {
        std::vector<PackedImage> levels;
        bool opaque = false;
        bool uniform = false;
        Color32 first{0, 0, 0, 0};
    };
    /// The chain of `image`, an empty picture's when it is not a whole picture.
    static Pixels Chain(PixelImage image);

    int width = 0;
    int height = 0;
    Lazy<Pixels> pixels;
    std::uint64_t id;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
