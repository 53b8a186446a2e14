/*
 * Turns PNG or JPEG bytes into packed rows of RGBA pixels, four bytes each. The overload with
 * limits reads the size from the header first, so an oversized picture is refused before its
 * pixels are decoded, then hands over to the plain overload. That one sends PNG data to libpng and
 * tries the rest as JPEG through SDL_image, converting and copying the surface it gets. Failures
 * return nullopt through Fail, with a reason when the caller asked for one.
 */
#include "platform/system/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

struct HeaderSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Callers check beforehand that `at + count` lies within `bytes`. The bytes 0x02 0x80 give 2 * 256
// + 128 = 640.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The size in a PNG's first chunk, which must be IHDR.
std::optional<HeaderSize> PngSize(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height (4 each), so the reads below stay in range.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return std::nullopt;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return HeaderSize{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// The three codes left out share the range but carry no picture size: Huffman tables (c4), a
// reserved code (c8) and arithmetic coding conditions (cc).
bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The size in a JPEG's first start-of-frame segment, found by walking the segments before it.
std::optional<HeaderSize> JpegSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    // Four bytes are the marker and the length after it, the least a segment needs.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9)) {
            at += 2;  // a marker without a segment
            continue;
        }
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        // The length counts its own two bytes, so a smaller one cannot be real.
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Marker, length, precision, height and width take 2 + 2 + 1 + 2 + 2 = 9 bytes. The
            // height is stored before the width.
            if (at + 9 > bytes.size()) return std::nullopt;
            return HeaderSize{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        // The length leaves out the marker's two bytes: a segment at 2 with length 16 puts the
        // next marker at 20. A jump past the end stops the loop.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<DecodedImage> Fail(std::string* problem, const std::string& why) {
    if (problem) *problem = why;
    return std::nullopt;
}

// libpng's own reader for memory keeps its errors and warnings in the image, where its default
// handlers would print them: a bad picture costs the caller one line of its own, never libpng's.
std::optional<DecodedImage> DecodePng(const std::vector<std::uint8_t>& bytes, std::string* problem) {
    png_image png{};
    // libpng refuses an image structure whose version is not set to the one it expects.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        const std::string why = std::string("damaged PNG picture (") + png.message + ")";
        png_image_free(&png);
        return Fail(problem, why);
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from the format; libpng then
    // converts whatever the file stores to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    DecodedImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 asks for rows without padding, as the buffer was sized.
    if (image.width <= 0 || image.height <= 0 ||
        !png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        const std::string why = std::string("damaged PNG picture (") + png.message + ")";
        png_image_free(&png);
        return Fail(problem, why);
    }
    png_image_free(&png);
    return image;
}

} // namespace

std::optional<DecodedImage> DecodeImage(const std::vector<std::uint8_t>& bytes, ImageLimits limits,
                                        std::string* problem) {
    std::optional<HeaderSize> size = PngSize(bytes);
    if (!size) size = JpegSize(bytes);
    if (!size) return Fail(problem, "neither a PNG nor a JPEG picture");
    // A side equal to its limit passes: with a maxWidth of 2048, 2048 is accepted and 2049
    // refused.
    if (size->width > static_cast<std::uint32_t>(limits.maxWidth) ||
        size->height > static_cast<std::uint32_t>(limits.maxHeight))
        return Fail(problem, std::to_string(size->width) + " x " + std::to_string(size->height) +
                                 " pixels, larger than " + std::to_string(limits.maxWidth) + " x " +
                                 std::to_string(limits.maxHeight));
    return DecodeImage(bytes, problem);
}

std::optional<DecodedImage> DecodeImage(const std::vector<std::uint8_t>& bytes, std::string* problem) {
    // SDL takes the length as an int, so a longer buffer must be turned away before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return Fail(problem, "no picture");
    if (PngSize(bytes)) return DecodePng(bytes, problem);
    // Reads straight from `bytes` without copying them, so they must stay in place until the
    // source is closed.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return Fail(problem, SDL_GetError());
    // Only the two formats pictures come in; the other loaders stay out of reach of downloaded bytes.
    SDL_Surface* loaded = IMG_isJPG(source) ? IMG_LoadJPG_RW(source) : nullptr;
    // The JPEG loader leaves the source open, so it is closed here whether or not loading worked.
    SDL_RWclose(source);
    if (loaded == nullptr) return Fail(problem, "damaged JPEG picture");

    // RGBA32 means the bytes lie in the order R, G, B, A on machines of either endianness.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) return Fail(problem, SDL_GetError());

    std::optional<DecodedImage> image;
    if (converted->w > 0 && converted->h > 0 && SDL_LockSurface(converted) == 0) {
        image.emplace();
        image->width = converted->w;
        image->height = converted->h;
        const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * 4;
        image->rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
        const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
        // Copied row by row because SDL may pad its rows: at width 3 a row has 12 bytes of pixels,
        // so row 2 goes to offset 24 but comes from 2 * pitch.
        for (int y = 0; y < converted->h; ++y) {
            std::memcpy(image->rgba.data() + rowBytes * static_cast<std::size_t>(y),
                        pixels + static_cast<std::size_t>(converted->pitch) * static_cast<std::size_t>(y), rowBytes);
        }
        SDL_UnlockSurface(converted);
    }
    SDL_FreeSurface(converted);
    // Still unset when a side is zero or the surface could not be locked.
    if (!image) return Fail(problem, "empty picture");
    return image;
}

} // namespace engine
