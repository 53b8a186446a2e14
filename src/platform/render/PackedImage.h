#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/PixelImage.h"

namespace engine {

/// A picture's pixels kept small while nothing reads them: each row is stored as runs of one colour and
/// stretches of differing pixels, so the clear surroundings of a shape and its flat fills take a few bytes a
/// row (the game's pictures keep about a third of their bytes). Unpacks to exactly the pixels packed, the
/// colour of see-through pixels included. Immutable once made; any thread may read it.
class PackedImage {
public:
    PackedImage() = default;
    /// Packs `image`; a picture whose bytes do not fill width x height packs as an empty one.
    explicit PackedImage(const PixelImage& image);

    int Width() const { return width; }
    int Height() const { return height; }
    /// Bytes the packed pixels take.
    std::size_t Bytes() const { return packed.size(); }
    /// The whole picture as it was packed.
    PixelImage Unpack() const;
    /// Equal pictures pack to equal bytes.
    bool operator==(const PackedImage&) const = default;

    /// How an unpacked pixel is laid out: its four bytes as packed (RGBA32), or one native 32-bit word 0xAARRGGBB
    /// (SDL's ARGB8888, what the renderers draw from), so that an upload reorders nothing after unpacking.
    enum class Layout { Rgba, Argb };

    /// Unpacks a picture from the top a band of rows at a time, so that a reader never holds it whole.
    /// The picture must outlive the reader.
    class Rows {
    public:
        explicit Rows(const PackedImage& image) : image(&image) {}
        /// Writes the next `count` rows (fewer at the bottom) into `out` in `layout`, each row width x 4 bytes
        /// and `pitch` bytes after the last (0: width x 4; the bytes between rows are left as they are), and
        /// returns how many it wrote: 0 once every row is read.
        int Read(int count, std::uint8_t* out, Layout layout = Layout::Rgba, std::size_t pitch = 0);

    private:
        const PackedImage* image;
        std::size_t offset = 0;
        int row = 0;
    };

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> packed;
};

}  // namespace engine
