#include "platform/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/system/StagedOutput.h"

namespace engine {

PixelImage PixelImage::Create(int width, int height, Color32 fill) {
    PixelImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = fill.r;
        image.rgba[i + 1] = fill.g;
        image.rgba[i + 2] = fill.b;
        image.rgba[i + 3] = fill.a;
    }
    return image;
}

bool SavePng(const PixelImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    // SDL only reads the pixels here, so lending it the buffer is safe.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    StagedOutput output(path);
    SDL_RWops* out = SDL_RWFromFile(output.Path().c_str(), "wb");
    // The last bytes reach the file only as it closes (a full disk says so there), so closing counts too.
    const bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    const bool closed = out && SDL_RWclose(out) == 0;
    SDL_FreeSurface(surface);
    std::string problem;
    if (ok && closed && !output.Commit(problem)) SDL_SetError("%s", problem.c_str());
    return ok && closed && problem.empty();
}

}  // namespace engine
