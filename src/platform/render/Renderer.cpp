#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

/// Rendered strings kept per renderer before the least recently used are dropped.
constexpr std::size_t kTextCacheLimit = 512;
/// Frames between sweeps that free the uploads of destroyed textures.
constexpr int kSweepInterval = 120;

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

constexpr SDL_Color kNoTint{255, 255, 255, 255};

/// Sets how the next copy of `texture` is tinted and blended; geometry takes its tint from the corners.
void Prepare(SDL_Texture* texture, SDL_Color tint, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend);
}

/// The file of a bold sans font, asked of fontconfig once per program; empty when there is none.
const std::string& BoldSansPath() {
    static const std::string path = [] {
        std::string found;
        if (!FcInit()) return found;
        for (const char* pattern : {"DejaVu Sans:bold", "sans:bold"}) {
            FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
            if (!query) continue;
            FcConfigSubstitute(nullptr, query, FcMatchPattern);
            FcDefaultSubstitute(query);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, query, &result);
            FcChar8* file = nullptr;
            if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
            if (match) FcPatternDestroy(match);
            FcPatternDestroy(query);
            if (!found.empty()) break;
        }
        // Nothing else in the program asks fontconfig, so its caches can go once the file is known.
        FcFini();
        return found;
    }();
    return path;
}

}  // namespace

struct Renderer::Impl {
    struct Upload {
        std::weak_ptr<const void> life;
        std::vector<SDL_Texture*> levels;
    };
    /// A rendered string, its colours baked in (the outline behind the fill) so one plain copy draws it.
    struct TextEntry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        /// Width of the outline around the text's own box.
        int margin = 0;
    };

    SDL_Surface* surface = nullptr;     // headless target
    SDL_Texture* frameTarget = nullptr;  // window backend: the frame, kept for reading back
    bool ownsVideo = false;
    bool ttfReady = false;
    int framesSinceSweep = 0;
    std::unordered_map<std::uint64_t, Upload> uploads;
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    std::list<TextEntry> textLru;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex;
    std::vector<SDL_Vertex> vertexScratch;
    std::vector<int> indexScratch;
    std::vector<std::uint8_t> converted;

    SDL_Texture* Level(SDL_Renderer* renderer, const Texture& texture, int level) {
        Upload& upload = uploads[texture.Id()];
        if (upload.levels.empty()) {
            upload.life = texture.LifeToken();
            upload.levels.assign(static_cast<std::size_t>(texture.LevelCount()), nullptr);
        }
        SDL_Texture*& slot = upload.levels[static_cast<std::size_t>(level)];
        if (!slot) {
            const PixelImage& image = texture.Level(level);
            // ARGB8888 is every backend's native layout; the software blitters are only fast with it.
            slot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                     image.height);
            if (!slot) return nullptr;
            converted.resize(image.rgba.size());
            SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                              SDL_PIXELFORMAT_ARGB8888, converted.data(), image.width * 4);
            SDL_UpdateTexture(slot, nullptr, converted.data(), image.width * 4);
            SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
        }
        return slot;
    }

    void SweepUploads() {
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->second.life.expired()) {
                for (SDL_Texture* t : it->second.levels)
                    if (t) SDL_DestroyTexture(t);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }

    TTF_Font* Font(int pixelSize, int outline) {
        if (!ttfReady) return nullptr;
        auto key = std::make_pair(pixelSize, outline);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        if (!BoldSansPath().empty()) font = TTF_OpenFont(BoldSansPath().c_str(), pixelSize);
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
        fonts[key] = font;
        return font;
    }

    const TextEntry* Text(SDL_Renderer* renderer, const std::string& text, int pixelSize, int outline, SDL_Color fill,
                          SDL_Color edge) {
        std::string key = std::to_string(pixelSize) + '/' + std::to_string(outline) + '/';
        for (Uint8 channel : {fill.r, fill.g, fill.b, edge.r, edge.g, edge.b, edge.a}) key += static_cast<char>(channel);
        key += text;
        if (auto it = textIndex.find(key); it != textIndex.end()) {
            textLru.splice(textLru.begin(), textLru, it->second);
            return &*it->second;
        }
        TTF_Font* font = Font(pixelSize, 0);
        if (!font) return nullptr;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {fill.r, fill.g, fill.b, 255});
        if (!surface) return nullptr;
        TextEntry entry;
        entry.key = key;
        TTF_Font* outlined = outline > 0 && edge.a > 0 ? Font(pixelSize, outline) : nullptr;
        if (SDL_Surface* back = outlined ? TTF_RenderUTF8_Blended(outlined, text.c_str(), edge) : nullptr) {
            SDL_Rect at{outline, outline, surface->w, surface->h};
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, back, &at);
            SDL_FreeSurface(surface);
            surface = back;
            entry.margin = outline;
        }
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        entry.w = surface->w;
        entry.h = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        textLru.push_front(std::move(entry));
        textIndex[key] = textLru.begin();
        while (textLru.size() > kTextCacheLimit) {
            SDL_DestroyTexture(textLru.back().texture);
            textIndex.erase(textLru.back().key);
            textLru.pop_back();
        }
        return &textLru.front();
    }

    void FreeAll() {
        for (auto& [id, upload] : uploads)
            for (SDL_Texture* t : upload.levels)
                if (t) SDL_DestroyTexture(t);
        uploads.clear();
        for (TextEntry& entry : textLru) SDL_DestroyTexture(entry.texture);
        textLru.clear();
        textIndex.clear();
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
    }
};

Renderer::Renderer() : impl(std::make_unique<Impl>()) {
    impl->ttfReady = TTF_Init() == 0;
}

Renderer::~Renderer() {
    impl->FreeAll();
    if (impl->frameTarget) SDL_DestroyTexture(impl->frameTarget);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (impl->surface) SDL_FreeSurface(impl->surface);
    if (window) SDL_DestroyWindow(window);
    if (impl->ttfReady) TTF_Quit();
    if (impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Renderer::LastError() { return SDL_GetError(); }

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int w, int h) {
#if defined(__linux__)
    // Asking a desktop-less session for a window only makes the display libraries complain.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) return nullptr;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    // Without a display SDL falls back to drivers that show nothing; only an explicit request may use them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->impl->ownsVideo = true;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.0f, 0.92f * usable.w / w, 0.92f * usable.h / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    r->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE);
    if (!r->window) return nullptr;
    r->renderer = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer) r->renderer = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer) return nullptr;
    r->HandleResize();
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int w, int h) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->impl->surface) return nullptr;
    r->renderer = SDL_CreateSoftwareRenderer(r->impl->surface);
    if (!r->renderer) return nullptr;
    r->HandleResize();
    return r;
}

void Renderer::HandleResize() {
    if (!window) {
        SDL_GetRendererOutputSize(renderer, &width, &height);
        return;
    }
    int w = 0, h = 0;
    // Asked with the frame target unbound, so the answer is the window's; drawing goes on where it was.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (!impl->frameTarget || w != width || h != height) {
        width = w;
        height = h;
        if (impl->frameTarget) SDL_DestroyTexture(impl->frameTarget);
        impl->frameTarget = nullptr;
        if (SDL_RenderTargetSupported(renderer))
            impl->frameTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (impl->frameTarget) SDL_SetTextureBlendMode(impl->frameTarget, SDL_BLENDMODE_NONE);
    }
    if (previous) SDL_SetRenderTarget(renderer, impl->frameTarget);
}

void Renderer::BeginFrame(Color clear) {
    if (window) HandleResize();
    if (impl->frameTarget) SDL_SetRenderTarget(renderer, impl->frameTarget);
    drawCalls = 0;
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
}

void Renderer::EndFrame() {
    SDL_RenderSetClipRect(renderer, nullptr);
    if (window) {
        if (impl->frameTarget) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, impl->frameTarget, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
    } else {
        SDL_RenderFlush(renderer);
    }
    if (++impl->framesSinceSweep >= kSweepInterval) {
        impl->framesSinceSweep = 0;
        impl->SweepUploads();
    }
}

PixelImage Renderer::ReadPixels() {
    PixelImage image = PixelImage::Create(width, height);
    if (image.rgba.empty()) return image;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (impl->frameTarget) SDL_SetRenderTarget(renderer, impl->frameTarget);
    const int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4);
    if (impl->frameTarget) SDL_SetRenderTarget(renderer, previous);
    if (result != 0) return PixelImage{};
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Renderer::SaveScreenshot(const std::string& pngPath) { return SavePng(ReadPixels(), pngPath); }

void Renderer::ToggleFullscreen() {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Renderer::DrawTexture(const Texture& texture, float x, float y, float w, float h, float angleDegrees,
                           Color tint, Vec2 pivotFrac, bool flipX, bool flipY, BlendMode blend) {
    if (texture.Empty() || w <= 0.0f || h <= 0.0f || tint.a <= 0.0f) return;
    SDL_Texture* sdl = impl->Level(renderer, texture, texture.ChooseLevel(w, h));
    if (!sdl) return;
    const SDL_Color c = ToSdl(tint);
    if (angleDegrees == 0.0f && !flipX && !flipY) {
        Prepare(sdl, c, ToSdl(blend));
        const SDL_FRect dst{x - pivotFrac.x * w, y - pivotFrac.y * h, w, h};
        SDL_RenderCopyF(renderer, sdl, nullptr, &dst);
        ++drawCalls;
        return;
    }
    // Turned or mirrored pictures go as two triangles: the software renderer does those far faster
    // than its rotated copy, and the GPU backends draw both alike.
    Prepare(sdl, kNoTint, ToSdl(blend));
    const float radians = angleDegrees * 3.14159265f / 180.0f;
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    auto& verts = impl->vertexScratch;
    verts.clear();
    for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
        const float dx = (u - pivotFrac.x) * w, dy = (v - pivotFrac.y) * h;
        verts.push_back({{x + dx * cosA - dy * sinA, y + dx * sinA + dy * cosA},
                         c,
                         {flipX ? 1.0f - u : u, flipY ? 1.0f - v : v}});
    }
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, sdl, verts.data(), 4, kQuad, 6);
    ++drawCalls;
}

void Renderer::DrawTexturePart(const Texture& texture, FRect srcFrac, FRect dst, Color tint, float angleDegrees) {
    if (texture.Empty() || srcFrac.w <= 0.0f || srcFrac.h <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (tint.a <= 0.0f) return;
    const int level = texture.ChooseLevel(dst.w / srcFrac.w, dst.h / srcFrac.h);
    SDL_Texture* sdl = impl->Level(renderer, texture, level);
    if (!sdl) return;
    Prepare(sdl, kNoTint, SDL_BLENDMODE_BLEND);
    const SDL_Color c = ToSdl(tint);
    const float radians = angleDegrees * 3.14159265f / 180.0f;
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    auto place = [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        return SDL_FPoint{cx + dx * cosA - dy * sinA, cy + dx * sinA + dy * cosA};
    };
    auto& verts = impl->vertexScratch;
    auto& indices = impl->indexScratch;
    verts.clear();
    indices.clear();
    // One quad per repeat of the texture the part covers, so each samples inside 0..1.
    const float u0 = srcFrac.x, u1 = srcFrac.x + srcFrac.w;
    const float v0 = srcFrac.y, v1 = srcFrac.y + srcFrac.h;
    for (float ta = std::floor(v0); ta < v1; ta += 1.0f) {
        const float va = std::max(v0, ta), vb = std::min(v1, ta + 1.0f);
        if (vb <= va) continue;
        for (float sa = std::floor(u0); sa < u1; sa += 1.0f) {
            const float ua = std::max(u0, sa), ub = std::min(u1, sa + 1.0f);
            if (ub <= ua) continue;
            const float xa = dst.x + (ua - u0) / srcFrac.w * dst.w, xb = dst.x + (ub - u0) / srcFrac.w * dst.w;
            const float ya = dst.y + (va - v0) / srcFrac.h * dst.h, yb = dst.y + (vb - v0) / srcFrac.h * dst.h;
            const int base = static_cast<int>(verts.size());
            verts.push_back({place(xa, ya), c, {ua - sa, va - ta}});
            verts.push_back({place(xb, ya), c, {ub - sa, va - ta}});
            verts.push_back({place(xb, yb), c, {ub - sa, vb - ta}});
            verts.push_back({place(xa, yb), c, {ua - sa, vb - ta}});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
    }
    if (verts.empty()) return;
    SDL_RenderGeometry(renderer, sdl, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

void Renderer::DrawRadial(const Texture& texture, FRect dst, float fill, Color tint) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f || texture.Empty()) return;
    if (fill >= 1.0f) {
        DrawTexture(texture, dst.x, dst.y, dst.w, dst.h, 0.0f, tint, {0.0f, 0.0f});
        return;
    }
    SDL_Texture* sdl = impl->Level(renderer, texture, texture.ChooseLevel(dst.w, dst.h));
    if (!sdl) return;
    Prepare(sdl, kNoTint, SDL_BLENDMODE_BLEND);
    const SDL_Color c = ToSdl(tint);
    // Angles run clockwise from the top in the rectangle's own unit square, so corners sit at odd eighths.
    auto edgePoint = [&](float turns) {
        const float a = turns * 2.0f * 3.14159265f;
        const float sx = std::sin(a), sy = -std::cos(a);
        const float scale = 1.0f / std::max(std::abs(sx), std::abs(sy));
        const float u = 0.5f + 0.5f * sx * scale, v = 0.5f + 0.5f * sy * scale;
        return SDL_Vertex{{dst.x + u * dst.w, dst.y + v * dst.h}, c, {u, v}};
    };
    auto& verts = impl->vertexScratch;
    auto& indices = impl->indexScratch;
    verts.clear();
    indices.clear();
    verts.push_back({{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, c, {0.5f, 0.5f}});
    verts.push_back(edgePoint(0.0f));
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner < fill) verts.push_back(edgePoint(corner));
    verts.push_back(edgePoint(fill));
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer, sdl, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

void Renderer::FillRect(float x, float y, float w, float h, Color color) {
    if (w <= 0.0f || h <= 0.0f || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(renderer, &rect);
    ++drawCalls;
}

void Renderer::DrawText(const std::string& utf8, float x, float y, int pixelSize, Color color, TextAlign align,
                        float outlinePx, Color outlineColor) {
    if (utf8.empty() || pixelSize <= 0 || color.a <= 0.0f) return;
    const int outline = std::max(0, static_cast<int>(std::lround(outlinePx)));
    const SDL_Color fill = ToSdl(color);
    const Impl::TextEntry* entry = impl->Text(renderer, utf8, pixelSize, outline, fill, ToSdl(outlineColor));
    if (!entry) return;
    const int textWidth = entry->w - 2 * entry->margin;
    float left = x - entry->margin;
    if (align == TextAlign::Center) left -= textWidth * 0.5f;
    if (align == TextAlign::Right) left -= static_cast<float>(textWidth);
    const float top = y - entry->h * 0.5f;
    SDL_SetTextureAlphaMod(entry->texture, fill.a);
    const SDL_FRect dst{left, top, static_cast<float>(entry->w), static_cast<float>(entry->h)};
    SDL_RenderCopyF(renderer, entry->texture, nullptr, &dst);
    ++drawCalls;
}

Vec2 Renderer::MeasureText(const std::string& utf8, int pixelSize) {
    if (pixelSize <= 0) return {};
    TTF_Font* font = impl->Font(pixelSize, 0);
    if (!font) return {};
    int w = 0, h = 0;
    if (!utf8.empty()) TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
}

void Renderer::DrawGeometry(const Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices,
                            BlendMode blend, float screenSize) {
    if (vertices.empty() || indices.size() < 3) return;
    SDL_Texture* sdl = nullptr;
    if (texture && !texture->Empty()) {
        const float longest = static_cast<float>(std::max(texture->Width(), texture->Height()));
        const float share = screenSize / longest;
        sdl = impl->Level(renderer, *texture, texture->ChooseLevel(texture->Width() * share, texture->Height() * share));
        if (!sdl) return;
        Prepare(sdl, kNoTint, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, ToSdl(blend));
    }
    auto& verts = impl->vertexScratch;
    verts.clear();
    for (const DrawVertex& v : vertices)
        verts.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    SDL_RenderGeometry(renderer, sdl, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

void Renderer::SetClipRect(FRect rect) {
    const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    const int x1 = static_cast<int>(std::ceil(rect.x + rect.w)), y1 = static_cast<int>(std::ceil(rect.y + rect.h));
    const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &clip);
}

void Renderer::ClearClipRect() { SDL_RenderSetClipRect(renderer, nullptr); }

}  // namespace engine
