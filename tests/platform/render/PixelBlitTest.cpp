#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/render/PixelBlit.h"

namespace engine::blit {
namespace {

constexpr int kW = 40, kH = 30;
/// An odd width, so every row ends in a tail shorter than the SIMD step.
constexpr int kPictureW = 13, kPictureH = 11;

/// A picture whose first rows are wholly clear and the next wholly opaque (the quick cases a step of four
/// pixels takes), the rest of every alpha in between, 0 and 255 among them.
std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> p(kPictureW * kPictureH);
    std::uint32_t seed = 12345;
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t alpha = y < 2 ? 0 : y < 4 ? 255 : (seed >> 24) % 3 == 0 ? (seed >> 8) % 2 * 255 : seed >> 24;
            p[y * kPictureW + x] = (alpha << 24) | (seed & 0xFFFFFF);
        }
    return p;
}

/// What is drawn over: every colour and alpha somewhere.
std::vector<std::uint32_t> Ground() {
    std::vector<std::uint32_t> p(kW * kH);
    for (int i = 0; i < kW * kH; ++i) p[i] = static_cast<std::uint32_t>(i) * 2654435761u;
    return p;
}

struct Case {
    const char* name;
    Mode mode;
    Rgba mod;
    int x, y;
    /// The renderer's clip rectangle, or none.
    std::optional<SDL_Rect> clip;
    /// A fill of `mod` over this rectangle instead of the picture, as SDL_RenderFillRectF takes it.
    std::optional<SDL_FRect> fill = std::nullopt;
};

const Case kCases[] = {
    {"over", Mode::Alpha, {}, 5, 6, {}},
    {"over tinted", Mode::Alpha, {200, 90, 30, 255}, 5, 6, {}},
    {"over faded", Mode::Alpha, {255, 255, 255, 100}, 5, 6, {}},
    {"over tinted and faded", Mode::Alpha, {10, 250, 128, 1}, 5, 6, {}},
    {"added", Mode::Additive, {}, 5, 6, {}},
    {"added tinted and faded", Mode::Additive, {90, 200, 255, 170}, 5, 6, {}},
    {"copied", Mode::Copy, {}, 5, 6, {}},
    {"copied tinted", Mode::Copy, {120, 255, 7, 255}, 5, 6, {}},
    {"cut at the left", Mode::Alpha, {}, -5, 6, {}},
    {"cut at the top", Mode::Alpha, {255, 128, 255, 200}, 5, -7, {}},
    {"cut at the right", Mode::Additive, {}, kW - 6, 6, {}},
    {"cut at the bottom", Mode::Copy, {}, 5, kH - 3, {}},
    {"cut by the clip", Mode::Alpha, {}, 5, 6, SDL_Rect{8, 7, 7, 30}},
    {"cut by the clip at every edge", Mode::Alpha, {50, 100, 150, 250}, 5, 6, SDL_Rect{6, 8, 9, 5}},
    {"off the output", Mode::Alpha, {}, kW, -kPictureH, {}},
    {"solid fill", Mode::Copy, {30, 60, 90, 255}, 0, 0, {}, SDL_FRect{3.7f, 2.2f, 20.6f, 9.9f}},
    {"see-through fill", Mode::Alpha, {250, 20, 140, 77}, 0, 0, {}, SDL_FRect{-2.5f, 4.0f, 31.0f, 40.0f}},
    {"faint fill", Mode::Alpha, {255, 255, 255, 1}, 0, 0, {}, SDL_FRect{0, 0, kW, kH}},
    {"fill under a pixel wide", Mode::Alpha, {90, 80, 70, 200}, 0, 0, {}, SDL_FRect{5.5f, 3.0f, 0.5f, 4.0f}},
    {"added fill", Mode::Additive, {200, 100, 50, 128}, 0, 0, {}, SDL_FRect{1, 1, 33, 3}},
    {"fill cut by the clip", Mode::Alpha, {0, 0, 0, 160}, 0, 0, SDL_Rect{5, 5, 11, 13}, SDL_FRect{0, 0, kW, kH}},
};

SDL_BlendMode SdlMode(Mode mode) {
    return mode == Mode::Copy ? SDL_BLENDMODE_NONE : mode == Mode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

/// The output SDL's software renderer gives for the case, drawing the picture from a texture of `access`.
std::vector<std::uint32_t> DrawnBySdl(const Case& c, Uint32 format, SDL_TextureAccess access) {
    std::vector<std::uint32_t> out = Ground();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kW, kH, 32, kW * 4, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint32_t> picture = Picture();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, kPictureW, kPictureH);
    SDL_UpdateTexture(texture, nullptr, picture.data(), kPictureW * 4);
    if (c.clip) SDL_RenderSetClipRect(renderer, &*c.clip);
    if (c.fill) {
        SDL_SetRenderDrawBlendMode(renderer, SdlMode(c.mode));
        SDL_SetRenderDrawColor(renderer, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
        SDL_RenderFillRectF(renderer, &*c.fill);
    } else {
        SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture, c.mod.a);
        SDL_SetTextureBlendMode(texture, SdlMode(c.mode));
        const SDL_Rect to{c.x, c.y, kPictureW, kPictureH};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
    }
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

std::vector<std::uint32_t> DrawnHere(const Case& c, Kernels kernels) {
    std::vector<std::uint32_t> out = Ground();
    std::vector<std::uint32_t> picture = Picture();
    const Pixels dst{out.data(), kW * 4, kW, kH};
    const Rect clip = c.clip ? Rect{c.clip->x, c.clip->y, c.clip->w, c.clip->h} : Rect{0, 0, kW, kH};
    if (c.fill) {
        Fill(dst, FillArea(c.fill->x, c.fill->y, c.fill->w, c.fill->h), clip, c.mod, c.mode, kernels);
    } else {
        Copy({picture.data(), kPictureW * 4, kPictureW, kPictureH}, {0, 0, kPictureW, kPictureH}, dst, c.x, c.y, clip,
             c.mod, c.mode, kernels);
    }
    return out;
}

/// The largest difference of one channel between the two outputs; the top byte only when it is alpha.
int WorstChannel(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, bool alpha) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < (alpha ? 32 : 24); shift += 8)
            worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return worst;
}

TEST(PixelBlitTest, DrawsWhatSdlsSoftwareRendererDrawsWithinALevel) {
    struct Target {
        const char* name;
        Uint32 format;
        bool alpha;
    };
    // The headless frame, and the window's surface under X11 (no alpha).
    const Target targets[] = {{"ARGB8888", SDL_PIXELFORMAT_ARGB8888, true}, {"RGB888", SDL_PIXELFORMAT_RGB888, false}};
    // Static textures are blitted run-length encoded by SDL, streaming and target ones directly.
    const SDL_TextureAccess accesses[] = {SDL_TEXTUREACCESS_STATIC, SDL_TEXTUREACCESS_STREAMING};
    int compared = 0;
    for (Kernels kernels : {Kernels::Scalar, Kernels::Sse2}) {
        if (!Supported(kernels)) continue;
        for (const Case& c : kCases)
            for (const Target& target : targets)
                for (SDL_TextureAccess access : accesses) {
                    SCOPED_TRACE(::testing::Message() << c.name << " on " << target.name << (access ? " streaming" : " static")
                                                      << (kernels == Kernels::Sse2 ? " SSE2" : " scalar"));
                    const auto expected = DrawnBySdl(c, target.format, access);
                    EXPECT_LE(WorstChannel(DrawnHere(c, kernels), expected, target.alpha), 1);
                    ++compared;
                }
    }
    EXPECT_GE(compared, static_cast<int>(std::size(kCases)) * 4);
}

// Fills past the caches' size are written around them; both ways write the colour and nothing beside it.
TEST(PixelBlitTest, ALargeFillAndASmallOneWriteTheirColourAndNothingElse) {
    constexpr int kWide = 1100, kTall = 600;
    const Rect whole{0, 0, kWide, kTall};
    for (const Rect area : {Rect{3, 2, kWide - 5, kTall - 3}, Rect{5, 7, 33, 21}}) {
        std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWide) * kTall, 0x01020304u);
        const Pixels output{frame.data(), kWide * 4, kWide, kTall};
        Fill(output, area, whole, {10, 20, 30, 255}, Mode::Copy);
        int wrong = 0;
        for (int y = 0; y < kTall; ++y)
            for (int x = 0; x < kWide; ++x) {
                const bool in = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                wrong += frame[static_cast<std::size_t>(y) * kWide + x] != (in ? 0xFF0A141Eu : 0x01020304u);
            }
        EXPECT_EQ(wrong, 0) << area.w << " x " << area.h;
    }
}

}  // namespace
}  // namespace engine::blit
