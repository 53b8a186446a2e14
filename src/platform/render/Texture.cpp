/*
 * Turns a picture into a chain of packed, successively halved levels and picks the level to draw
 * from. Both constructors go through Chain, one at once and one on the first read of the pixels.
 * Chain swaps a malformed picture for an empty one but still adds a level, so front() has
 * something to read. Ids come from an atomic counter, so textures made on different threads get
 * different ones.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

std::atomic<std::uint64_t> nextTextureId{1};

/// Half the size, rounded up; colours averaged by alpha so transparent pixels do not darken the edges.
PixelImage HalfSize(const PixelImage& src) {
    // A width of 5 gives 3; the last column then averages a single source column, which the
    // std::min bounds below allow for.
    const int w = (src.width + 1) / 2;
    const int h = (src.height + 1) / 2;
    PixelImage dst = PixelImage::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int sy = 2 * y; sy < std::min(2 * y + 2, src.height); ++sy) {
                for (int sx = 2 * x; sx < std::min(2 * x + 2, src.width); ++sx) {
                    const Color32 c = src.At(sx, sy);
                    // An opaque pixel of red 255 beside a transparent black one gives 255 * 255 /
                    // 255 = 255, not 128; only the alpha drops, to 128.
                    r += static_cast<float>(c.r) * c.a;
                    g += static_cast<float>(c.g) * c.a;
                    b += static_cast<float>(c.b) * c.a;
                    a += c.a;
                    ++count;
                }
            }
            std::uint8_t* p = &dst.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // A fully transparent block has no weights, and dividing by its alpha sum would divide
            // by zero.
            if (a > 0.0f) {
                p[0] = static_cast<std::uint8_t>(r / a + 0.5f);
                p[1] = static_cast<std::uint8_t>(g / a + 0.5f);
                p[2] = static_cast<std::uint8_t>(b / a + 0.5f);
            }
            p[3] = static_cast<std::uint8_t>(a / count + 0.5f);
        }
    }
    return dst;
}

}  // namespace

Texture::Pixels Texture::Chain(PixelImage image) {
    Pixels made;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        image = PixelImage{};
    const std::vector<std::uint8_t>& pixels = image.rgba;
    made.opaque = !pixels.empty();
    for (std::size_t i = 3; made.opaque && i < pixels.size(); i += 4) made.opaque = pixels[i] == 255;
    made.uniform = !pixels.empty();
    // Compares each byte with the same channel of the first pixel, hence the i % 4.
    for (std::size_t i = 4; made.uniform && i < pixels.size(); ++i) made.uniform = pixels[i] == pixels[i % 4];
    if (!pixels.empty()) made.first = image.At(0, 0);
    // Each level is halved from the unpacked level above it, then packed.
    made.levels.emplace_back(image);
    // A 5 x 3 picture goes 3 x 2, 2 x 1, 1 x 1; an empty one skips the loop.
    while (image.width > 1 || image.height > 1) {
        image = HalfSize(image);
        made.levels.emplace_back(image);
    }
    return made;
}

Texture::Texture(PixelImage image) : pixels(Chain(std::move(image))), id(nextTextureId.fetch_add(1)) {
    width = pixels.Get().levels.front().Width();
    height = pixels.Get().levels.front().Height();
}

Texture::Texture(int w, int h, std::function<PixelImage()> paint)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(width > 0 && height > 0 ? std::function<Pixels()>([paint = std::move(paint)] { return Chain(paint()); })
                                     : std::function<Pixels()>([] { return Chain({}); })),
      id(nextTextureId.fetch_add(1)) {
    // An 8 x 0 request becomes 0 x 0.
    if (Empty()) width = height = 0;
}

std::shared_ptr<Texture> Texture::Create(PixelImage image) { return std::make_shared<Texture>(std::move(image)); }

// Levels only shrink, so the first one too small ends the search. For a 64 x 64 picture drawn at
// 20 x 20, 32 passes and 16 fails, giving level 1.
int Texture::ChooseLevel(float w, float h) const {
    int chosen = 0;
    const std::vector<PackedImage>& levels = pixels.Get().levels;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const PackedImage& level = levels[i];
        if (static_cast<float>(level.Width()) < w || static_cast<float>(level.Height()) < h) break;
        chosen = static_cast<int>(i);
    }
    return chosen;
}

}  // namespace engine
