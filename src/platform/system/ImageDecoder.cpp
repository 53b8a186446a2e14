#include "platform/system/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::optional<DecodedImage> DecodeImage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return std::nullopt;
    // Only the two formats pictures come in; the other loaders stay out of reach of downloaded bytes.
    SDL_Surface* loaded = nullptr;
    if (IMG_isPNG(source)) {
        loaded = IMG_LoadPNG_RW(source);
    } else if (IMG_isJPG(source)) {
        loaded = IMG_LoadJPG_RW(source);
    }
    SDL_RWclose(source);
    if (loaded == nullptr) return std::nullopt;

    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) return std::nullopt;

    std::optional<DecodedImage> image;
    if (converted->w > 0 && converted->h > 0 && SDL_LockSurface(converted) == 0) {
        image.emplace();
        image->width = converted->w;
        image->height = converted->h;
        const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * 4;
        image->rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
        const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
        for (int y = 0; y < converted->h; ++y) {
            std::memcpy(image->rgba.data() + rowBytes * static_cast<std::size_t>(y),
                        pixels + static_cast<std::size_t>(converted->pitch) * static_cast<std::size_t>(y), rowBytes);
        }
        SDL_UnlockSurface(converted);
    }
    SDL_FreeSurface(converted);
    return image;
}

} // namespace engine
