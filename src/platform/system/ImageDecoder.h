#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A picture in memory: width × height pixels of 4 bytes R, G, B, A (straight alpha),
/// rows from the top, no padding between rows.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Decodes PNG or JPEG file bytes. Any other format, damaged data or an empty picture gives
/// nullopt, and then, when `problem` is given, says why in a few words; the decoding libraries print
/// nothing. Needs no SDL_Init; may run on any thread.
std::optional<DecodedImage> DecodeImage(const std::vector<std::uint8_t>& bytes, std::string* problem = nullptr);

/// The largest picture a caller accepts, in pixels along each side.
struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
};

/// As DecodeImage, but a picture whose header names a size beyond `limits` gives nullopt before any
/// pixel is decoded, so a small file cannot claim a huge picture's memory.
std::optional<DecodedImage> DecodeImage(const std::vector<std::uint8_t>& bytes, ImageLimits limits,
                                        std::string* problem = nullptr);

} // namespace engine
