#include "platform/render/PackedImage.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Each row is a series of pieces, none reaching into the next row. A piece starts with one byte: below
// kRunFlag, a stretch of that many plus one pixels follows as they are; from kRunFlag up, one pixel follows,
// repeated (byte - kRunFlag + kShortestRun) times.
constexpr std::uint8_t kRunFlag = 0x80;
constexpr int kLongestStretch = 128;
constexpr int kShortestRun = 2;
constexpr int kLongestRun = 0x7F + kShortestRun;

std::uint32_t PixelAt(const std::uint8_t* row, int x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
    return pixel;
}

/// Packs one row of `width` pixels onto the end of `out`.
void PackRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    int stretchStart = 0;
    auto endStretch = [&](int end) {
        while (stretchStart < end) {
            const int n = std::min(kLongestStretch, end - stretchStart);
            out.push_back(static_cast<std::uint8_t>(n - 1));
            out.insert(out.end(), row + static_cast<std::size_t>(stretchStart) * 4,
                       row + static_cast<std::size_t>(stretchStart + n) * 4);
            stretchStart += n;
        }
    };
    for (int x = 0; x < width;) {
        const std::uint32_t pixel = PixelAt(row, x);
        int run = 1;
        while (run < kLongestRun && x + run < width && PixelAt(row, x + run) == pixel) ++run;
        if (run < kShortestRun) {
            ++x;
            continue;
        }
        endStretch(x);
        out.push_back(static_cast<std::uint8_t>(kRunFlag + run - kShortestRun));
        out.insert(out.end(), row + static_cast<std::size_t>(x) * 4, row + static_cast<std::size_t>(x) * 4 + 4);
        x += run;
        stretchStart = x;
    }
    endStretch(width);
}

/// A pixel's four bytes as they were packed.
std::uint32_t AsPacked(const std::uint8_t* rgba) {
    std::uint32_t pixel;
    std::memcpy(&pixel, rgba, 4);
    return pixel;
}

/// A pixel as the native word 0xAARRGGBB.
std::uint32_t Argb(const std::uint8_t* rgba) {
    return std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2];
}

/// Unpacks the row of `width` pixels packed from `offset` of `in` into `out`, each pixel as `word` makes it;
/// returns the offset of the next row.
template <std::uint32_t (*word)(const std::uint8_t*)>
std::size_t UnpackRow(const std::uint8_t* in, std::size_t offset, int width, std::uint8_t* out) {
    for (int done = 0; done < width;) {
        const std::uint8_t head = in[offset++];
        const bool run = head >= kRunFlag;
        const int n = run ? head - kRunFlag + kShortestRun : head + 1;
        if (run) {
            const std::uint32_t pixel = word(in + offset);
            for (int i = 0; i < n; ++i) std::memcpy(out + static_cast<std::size_t>(done + i) * 4, &pixel, 4);
            offset += 4;
        } else if (word == AsPacked) {
            std::memcpy(out + static_cast<std::size_t>(done) * 4, in + offset, static_cast<std::size_t>(n) * 4);
            offset += static_cast<std::size_t>(n) * 4;
        } else {
            for (int i = 0; i < n; ++i, offset += 4) {
                const std::uint32_t pixel = word(in + offset);
                std::memcpy(out + static_cast<std::size_t>(done + i) * 4, &pixel, 4);
            }
        }
        done += n;
    }
    return offset;
}

}  // namespace

PackedImage::PackedImage(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return;
    width = image.width;
    height = image.height;
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    // At worst every pixel is a stretch of its own kind: one more byte for each kLongestStretch of a row.
    std::vector<std::uint8_t> out;
    out.reserve((pitch + static_cast<std::size_t>(width / kLongestStretch + 1)) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) PackRow(&image.rgba[static_cast<std::size_t>(y) * pitch], width, out);
    packed.assign(out.begin(), out.end());
}

PixelImage PackedImage::Unpack() const {
    PixelImage image = PixelImage::Create(width, height);
    Rows(*this).Read(height, image.rgba.data());
    return image;
}

int PackedImage::Rows::Read(int count, std::uint8_t* out, Layout layout, std::size_t pitch) {
    const int rows = std::clamp(image->height - row, 0, std::max(count, 0));
    const std::size_t rowBytes = static_cast<std::size_t>(image->width) * 4;
    if (pitch == 0) pitch = rowBytes;
    const std::uint8_t* in = image->packed.data();
    for (int y = 0; y < rows; ++y, out += pitch)
        offset = layout == Layout::Argb ? UnpackRow<Argb>(in, offset, image->width, out)
                                        : UnpackRow<AsPacked>(in, offset, image->width, out);
    row += rows;
    return rows;
}

}  // namespace engine
