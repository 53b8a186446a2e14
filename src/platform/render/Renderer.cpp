#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/render/GpuDevices.h"
#include "platform/render/KeptFrame.h"
#include "platform/render/PixelBlit.h"
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

/// Rendered strings kept per renderer before the least recently used are dropped.
constexpr std::size_t kTextCacheLimit = 512;
/// Widest rendered string in pixels: wider ones are cut with an ellipsis (a longer one would take hundreds of
/// megabytes, or more than a texture holds).
constexpr int kMaxTextPixels = 8192;
/// Frames between sweeps that free the uploads of destroyed textures and the scaled copies gone unused.
constexpr int kSweepInterval = 120;
/// Frames a picture's upload may go undrawn before it is let go (a scene's pictures while another scene shows):
/// ten seconds, so a scene shown again soon still finds them; uploading one again costs about a copy of its bytes.
constexpr int kUploadIdleFrames = 600;
/// Fonts kept open. Each is set to whatever size and outline a string asks for, so a few serve the dozens of sizes
/// the interface uses (every open font holds its own FreeType face and shaping tables, about 150 KB).
constexpr std::size_t kFontsKept = 6;
/// Bytes of a picture unpacked at a time as it is uploaded off the software renderer, so the scratch stays small
/// however large the picture.
constexpr std::size_t kUploadBandBytes = 256u << 10;
/// Angles a turned picture is copied at, in one full turn: a spinning piece reuses each for a few frames.
constexpr int kTurnSteps = 64;

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

constexpr SDL_Color kNoTint{255, 255, 255, 255};

/// Opaque pictures drawn untinted in alpha over anything give their own pixels: a plain copy does it.
SDL_BlendMode CopyBlend(const Texture& texture, SDL_Color tint, BlendMode blend, bool quick) {
    return quick && blend == BlendMode::Alpha && texture.Opaque() && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                                    : ToSdl(blend);
}

/// `value` mod `period` in 0..period-1, for negative values too.
int FloorMod(long value, int period) {
    const long r = value % period;
    return static_cast<int>(r < 0 ? r + period : r);
}

/// The quad of a whole texture over `w` x `h` pixels from the origin, mirrored across or not.
void QuadVertices(SDL_Vertex (&out)[4], int w, int h, bool mirrored) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float left = mirrored ? 1.0f : 0.0f, right = 1.0f - left;
    out[0] = {{0.0f, 0.0f}, kNoTint, {left, 0.0f}};
    out[1] = {{fw, 0.0f}, kNoTint, {right, 0.0f}};
    out[2] = {{fw, fh}, kNoTint, {right, 1.0f}};
    out[3] = {{0.0f, fh}, kNoTint, {left, 1.0f}};
}

constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

/// Sets how the next copy of `texture` is tinted and blended; geometry takes its tint from the corners.
void Prepare(SDL_Texture* texture, SDL_Color tint, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend);
}

blit::Mode ToBlit(SDL_BlendMode mode) {
    return mode == SDL_BLENDMODE_NONE ? blit::Mode::Copy : mode == SDL_BLENDMODE_ADD ? blit::Mode::Additive : blit::Mode::Alpha;
}

/// The renderer's clip rectangle in pixels, or the whole of `output` when drawing is not clipped.
blit::Rect ClipOf(SDL_Renderer* renderer, const blit::Pixels& output) {
    if (!SDL_RenderIsClipEnabled(renderer)) return {0, 0, output.width, output.height};
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    return {clip.x, clip.y, clip.w, clip.h};
}

/// The whole pixels around `w` x `h` from (x, y), `margin` more on every side (for where edges round to).
blit::Rect Covering(float x, float y, float w, float h, float margin) {
    // Far off the output, and never past what an int holds (a NaN lands at the far left).
    auto at = [](float v) { return v == v ? std::clamp(v, -1.0e7f, 1.0e7f) : -1.0e7f; };
    const int left = static_cast<int>(std::floor(at(x - margin))), top = static_cast<int>(std::floor(at(y - margin)));
    const int right = static_cast<int>(std::ceil(at(x + w + margin)));
    const int bottom = static_cast<int>(std::ceil(at(y + h + margin)));
    return {left, top, right - left, bottom - top};
}

/// Pixels of margin around a kept call's rectangle: edges rounded either way, a copy's pivot put on a whole pixel.
constexpr float kBoundsMargin = 2.0f;

/// Where a w x h picture may land when drawn about its pivot at (x, y): its rectangle unturned, else the square
/// around the circle through its farthest corner, which holds it at every angle its copy may be turned to.
blit::Rect PictureBounds(float x, float y, float w, float h, float angleDegrees, Vec2 pivotFrac) {
    if (angleDegrees == 0.0f) return Covering(x - pivotFrac.x * w, y - pivotFrac.y * h, w, h, kBoundsMargin);
    const float dx = std::max(std::abs(pivotFrac.x), std::abs(1.0f - pivotFrac.x)) * w;
    const float dy = std::max(std::abs(pivotFrac.y), std::abs(1.0f - pivotFrac.y)) * h;
    const float radius = std::sqrt(dx * dx + dy * dy);
    return Covering(x - radius, y - radius, 2.0f * radius, 2.0f * radius, kBoundsMargin);
}

/// Where DrawTexturePart's unturned repeats land, copied 1:1 from one repeat scaled to whole pixels: the level, the
/// repeat's size, the first repeat's corner and the rectangle drawn, in pixels, with the tint and the mirroring.
/// False when the numbers are out of reach of whole pixels (or the call draws nothing).
bool RepeatLanding(const Texture& texture, FRect srcFrac, FRect dst, Color tint, bool mirrored,
                   std::array<float, 16>& landing) {
    constexpr float kFar = 1.0e6f;
    auto near = [](float v) { return std::abs(v) < kFar; };
    if (texture.Empty() || !(srcFrac.w > 0.0f) || !(srcFrac.h > 0.0f) || !(dst.w > 0.0f) || !(dst.h > 0.0f) ||
        !near(dst.x) || !near(dst.y) || !near(dst.w) || !near(dst.h) || !near(dst.w / srcFrac.w) ||
        !near(dst.h / srcFrac.h))
        return false;
    // As CopyRepeats works them out.
    const int tileW = static_cast<int>(std::lround(dst.w / srcFrac.w));
    const int tileH = static_cast<int>(std::lround(dst.h / srcFrac.h));
    if (tileW <= 0 || tileH <= 0 || !near(srcFrac.x * tileW) || !near(srcFrac.y * tileH)) return false;
    auto pixel = [](float v) { return static_cast<float>(std::lround(v)); };
    landing = {static_cast<float>(texture.ChooseLevel(dst.w / srcFrac.w, dst.h / srcFrac.h)),
               static_cast<float>(tileW), static_cast<float>(tileH), pixel(dst.x - srcFrac.x * tileW),
               pixel(dst.y - srcFrac.y * tileH), pixel(dst.x), pixel(dst.y), pixel(dst.x + dst.w), pixel(dst.y + dst.h),
               tint.r, tint.g, tint.b, tint.a, mirrored ? 1.0f : 0.0f};
    return true;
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

/// True when the OpenGL context the accelerated renderer just made current draws on the CPU.
bool RasterisesOnTheCpu() {
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!context) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return true;
    return false;
}

/// True when this machine has no graphics card's device, so its OpenGL is sure to run on the CPU; tells so
/// without loading OpenGL, whose software rasteriser takes a tenth of a second or more to load.
bool NoGpu() {
#if defined(__linux__)
    return !HasGpuDevice("/dev");
#else
    return false;
#endif
}

}  // namespace

/// The tint a copy carries in its pixels, packed 0xRRGGBB; alpha is applied as the copy is drawn.
std::uint32_t PackedTint(SDL_Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

constexpr std::uint32_t kUntinted = 0xFFFFFF;

/// The colour of a packed 0xAARRGGBB pixel.
SDL_Color Unpacked(std::uint32_t pixel) {
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel),
            static_cast<Uint8>(pixel >> 24)};
}

/// The whole pixels an unturned picture's 1:1 copy covers for `dst`: the software renderer cuts a rectangle to whole
/// pixels this way, and the copy is made at that size.
blit::Rect CopiedArea(const SDL_FRect& dst) {
    return {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
}

/// A texture level at one drawn size in pixels, mirrored across or down or not, turned by `turn`
/// kTurnSteps of a turn clockwise, its colours multiplied by `tint`, drawn over `ground` or not.
struct ScaledKey {
    std::uint64_t texture;
    int level, w, h;
    bool mirrored;
    bool flippedY = false;
    int turn = 0;
    std::uint32_t tint = kUntinted;
    /// The solid pixel the copy is flattened over (0xAARRGGBB), or 0 when it keeps its see-through pixels.
    std::uint32_t ground = 0;
    bool operator==(const ScaledKey&) const = default;
};

struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const {
        std::uint64_t v = k.texture * 0x9E3779B97F4A7C15ull;
        for (int part : {k.level, k.w, k.h, k.mirrored ? 1 : 0, k.flippedY ? 1 : 0, k.turn, static_cast<int>(k.tint),
                          static_cast<int>(k.ground)})
            v = (v ^ static_cast<std::uint64_t>(part)) * 0x100000001B3ull;
        return static_cast<std::size_t>(v ^ (v >> 29));
    }
};

struct Renderer::Impl {
    /// A level of a texture uploaded, and the frame it was last drawn in.
    struct UploadedLevel {
        SDL_Texture* texture = nullptr;
        int lastFrame = 0;
        std::size_t bytes = 0;
    };
    struct Upload {
        std::weak_ptr<const void> life;
        std::vector<UploadedLevel> levels;
    };
    /// A level scaled (and turned, and tinted) once as it is drawn, so that later frames copy it 1:1.
    struct ScaledCopy {
        std::weak_ptr<const void> life;
        SDL_Texture* texture = nullptr;
        int lastFrame = 0;
        std::size_t bytes = 0;
    };
    /// A rendered string, its colours baked in (the outline behind the fill) so one plain copy draws it.
    struct TextEntry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        /// Width of the outline around the text's own box.
        int margin = 0;
        /// The frame it was last drawn in.
        int lastFrame = 0;
        std::size_t Bytes() const { return texture ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 : 0; }
    };

    SDL_Surface* surface = nullptr;     // headless target
    SDL_Texture* frameTarget = nullptr;  // accelerated window: the frame, kept for reading back
    SDL_Texture* viewTarget = nullptr;   // the frame at a set view size, scaled onto the output at its end
    SDL_Rect windowedBounds{};           // where the window was before F11 made it cover the display; w 0 when it is not
    bool ownsVideo = false;
    bool ttfReady = false;
    int framesSinceSweep = 0;
    std::unordered_map<std::uint64_t, Upload> uploads;
    std::size_t uploadBytes = 0;
    /// An open font and the size and outline it is set to.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        int outline = 0;
        /// When it was last asked for, counted in fonts asked for.
        std::uint64_t lastUse = 0;
    };
    std::vector<OpenFont> fonts;
    std::uint64_t fontUses = 0;
    /// The font file would not open: strings are not tried again.
    bool fontFailed = false;
    std::list<TextEntry> textLru;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex;
    std::size_t textBytes = 0;
    std::vector<SDL_Vertex> vertexScratch;
    std::vector<int> indexScratch;
    /// One band of a picture being uploaded off the software renderer, unpacked in the renderer's layout.
    std::vector<std::uint8_t> unpacked;
    bool software = false;
    int frame = 0;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled;
    /// The frame each size was last asked for: only a size asked for in two frames gets a copy, so a
    /// picture that grows and shrinks as it animates is never copied at every size it passes.
    std::unordered_map<ScaledKey, int, ScaledKeyHash> asked;
    std::size_t scaledBytes = 0;
    FrameWork made;
    /// This frame leaves what is under a layer over the whole output undrawn (KeepCopiesUnderCover).
    bool covered = false;

    /// The window's frame kept from one EndFrame to the next, when it draws only what changed.
    KeptFrame kept;
    /// Only the damage is shown at the frame's end.
    bool showPart = false;
    std::vector<SDL_Rect> shownRects;
    long redrawn = 0;

    /// The output's own pixels for the blitter to draw into: only on the software renderer drawing to its output
    /// (not painting a copy or the view) in a layout the blitter knows. What SDL has queued is drawn first, so
    /// drawing keeps its order. Empty otherwise: draw through SDL.
    std::optional<blit::Pixels> Direct(SDL_Renderer* renderer) {
        if (!software || SDL_GetRenderTarget(renderer)) return std::nullopt;
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        SDL_Surface* output = window ? SDL_GetWindowSurface(window) : surface;
        if (!output || SDL_MUSTLOCK(output)) return std::nullopt;
        const Uint32 format = output->format->format;
        if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return std::nullopt;
        SDL_RenderFlush(renderer);
        return blit::Pixels{static_cast<std::uint32_t*>(output->pixels), output->pitch, output->w, output->h};
    }

    /// SDL_RenderFillRectF's fill of `rect` in `colour` by `mode`, drawn by the blitter; false when it cannot be.
    bool FillDirect(SDL_Renderer* renderer, const SDL_FRect& rect, SDL_Color colour, SDL_BlendMode mode) {
        const std::optional<blit::Pixels> output = Direct(renderer);
        if (!output) return false;
        blit::Fill(*output, blit::FillArea(rect.x, rect.y, rect.w, rect.h), ClipOf(renderer, *output),
                   {colour.r, colour.g, colour.b, colour.a}, ToBlit(mode));
        return true;
    }

    /// SDL_RenderCopy's 1:1 draw of the part `from` of `texture` (all of it when null) with its corner on (x, y),
    /// tinted by `tint` and combined by `mode`, drawn by the blitter; false when it cannot be (the output is not the
    /// blitter's to write, or the texture is not a streaming ARGB8888 one whose pixels it can read).
    bool CopyDirect(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, int x, int y, SDL_Color tint,
                    SDL_BlendMode mode) {
        const std::optional<blit::Pixels> output = Direct(renderer);
        Uint32 format = 0;
        int access = 0, w = 0, h = 0;
        if (!output || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
            access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
            return false;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
        const blit::Rect part = from ? blit::Rect{from->x, from->y, from->w, from->h} : blit::Rect{0, 0, w, h};
        blit::Copy({static_cast<std::uint32_t*>(pixels), pitch, w, h}, part, *output, x, y, ClipOf(renderer, *output),
                   {tint.r, tint.g, tint.b, tint.a}, ToBlit(mode));
        SDL_UnlockTexture(texture);
        return true;
    }

    /// Draws the part `from` of `texture` (all of it when null) 1:1 at `to`, tinted by `tint` and combined by
    /// `mode`: by the blitter where it can, else through SDL.
    void CopyOneToOne(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect& to,
                      SDL_Color tint, SDL_BlendMode mode) {
        if (CopyDirect(renderer, texture, from, to.x, to.y, tint, mode)) return;
        kept.SdlDraws();
        Prepare(texture, tint, mode);
        SDL_RenderCopy(renderer, texture, from, &to);
    }

    /// `plain` (a streaming copy `w` x `h`) mirrored across by flipping its rows, as a new streaming copy: what the
    /// triangle drawer gives for the mirrored quad, at a copy's cost instead of scaling again. nullptr when
    /// `plain`'s pixels cannot be read (it is not streaming off the software renderer).
    SDL_Texture* Flipped(SDL_Renderer* renderer, SDL_Texture* plain, int w, int h) {
        void* from = nullptr;
        int fromPitch = 0;
        if (SDL_LockTexture(plain, nullptr, &from, &fromPitch) != 0) return nullptr;
        SDL_Texture* flipped = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* to = nullptr;
        int toPitch = 0;
        if (flipped && SDL_LockTexture(flipped, nullptr, &to, &toPitch) == 0) {
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from) + y * fromPitch);
                std::reverse_copy(row, row + w, reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) + y * toPitch));
            }
            SDL_UnlockTexture(flipped);
        } else if (flipped) {
            SDL_DestroyTexture(flipped);
            flipped = nullptr;
        }
        SDL_UnlockTexture(plain);
        return flipped;
    }

    /// A texture holding `surface`'s pixels: on the software renderer a streaming one the blitter can draw from.
    SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
        if (!software || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
            return SDL_CreateTextureFromSurface(renderer, surface);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                 surface->w, surface->h);
        if (texture) SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
        return texture;
    }

    /// A level of a picture a draw may need, uploaded only once it is asked for: a draw that finds its copy never
    /// asks, so the upload of a picture drawn only through its copies goes idle and the sweep lets it go.
    class Source {
    public:
        Source(Impl& impl, SDL_Renderer* renderer, const Texture& texture, int level)
            : impl(impl), renderer(renderer), texture(texture), level(level) {}
        /// The upload, made now if it is not yet; nullptr when it cannot be made.
        SDL_Texture* Get() { return uploaded ? uploaded : (uploaded = impl.Level(renderer, texture, level)); }
        /// Bytes of the level's pixels, known without uploading it.
        std::size_t Bytes() const {
            const PackedImage& image = texture.Level(level);
            return static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 4;
        }

    private:
        Impl& impl;
        SDL_Renderer* renderer;
        const Texture& texture;
        int level;
        SDL_Texture* uploaded = nullptr;
    };

    /// True when the copy one turn step either side of `key` was drawn in this frame or the last: the picture spins
    /// at a steady size, so the step it has turned into is worth a copy at once rather than a slow draw first.
    bool TurningOn(const ScaledKey& key) const {
        for (int step : {1, kTurnSteps - 1}) {
            ScaledKey beside = key;
            beside.turn = (key.turn + step) % kTurnSteps;
            const auto it = scaled.find(beside);
            if (it != scaled.end() && it->second.lastFrame >= frame - 1) return true;
        }
        return false;
    }

    /// The copy for `key`, `w` x `h` pixels, when this key was asked for in an earlier frame, or at once when
    /// `eager` or when the picture is turning on from the copy beside it (TurningOn): the texture `make` hands over
    /// when it makes one, else one `paint` draws from `source` (see Painted). nullptr when it is not worth one yet or
    /// there is no room.
    template <class Paint>
    const ScaledCopy* Scaled(SDL_Renderer* renderer, const Texture& texture, const ScaledKey& key, bool eager, int w,
                             int h, Source& source, Paint paint, const std::function<SDL_Texture*()>& make = {}) {
        const std::uint64_t keyHash = ScaledKeyHash{}(key);
        if (auto it = scaled.find(key); it != scaled.end()) {
            it->second.lastFrame = frame;
            kept.NoteRoute(keyHash, true);
            return &it->second;
        }
        auto [seen, fresh] = asked.try_emplace(key, frame);
        const bool askedBefore = !fresh && seen->second != frame;
        seen->second = frame;
        eager = eager || TurningOn(key);
        const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
        // On the software renderer the copy's painter holds its own copy of the level while it paints: room for both.
        const std::size_t room = software ? std::min(bytes + source.Bytes(), std::max(bytes, kCopyBytesKept)) : bytes;
        SDL_Texture* copy = nullptr;
        if ((askedBefore || eager) && MakeRoom(room)) {
            copy = make ? make() : nullptr;
            if (!copy)
                if (SDL_Texture* from = source.Get()) copy = Painted(renderer, w, h, from, paint);
        }
        // One made now draws as one found.
        kept.NoteRoute(keyHash, copy != nullptr);
        return copy ? &KeepCopy(key, texture, copy, bytes) : nullptr;
    }

    /// Files `copy`, `bytes` of pixels made from `texture` for `key`, among the copies kept, used this frame.
    ScaledCopy& KeepCopy(const ScaledKey& key, const Texture& texture, SDL_Texture* copy, std::size_t bytes) {
        ScaledCopy& entry = scaled[key];
        entry = {texture.LifeToken(), copy, frame, bytes};
        scaledBytes += bytes;
        ++made.copies;
        return entry;
    }

    /// A copy `w` x `h` that `paint(renderer, source)` draws, cleared to see-through first; the copy is painted with
    /// the very calls a plain draw makes, so it holds the same pixels. On the software renderer it is painted in place
    /// (see PaintedInPlace), else into a target texture. nullptr when it cannot be made.
    template <class Paint>
    SDL_Texture* Painted(SDL_Renderer* renderer, int w, int h, SDL_Texture* source, Paint paint) {
        if (software)
            if (SDL_Texture* copy = PaintedInPlace(renderer, w, h, source, paint)) return copy;
        SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!copy) return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer);
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_SetRenderTarget(renderer, copy);
        Clear(renderer);
        paint(renderer, source);
        SDL_SetRenderTarget(renderer, previous);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        return copy;
    }

    /// A streaming copy `w` x `h` the blitter can draw from, painted straight into its own pixels by a software
    /// renderer of its own over them, from that renderer's copy of `source` (a level, far smaller than the
    /// backdrops' repeats scaled up from it): the copy never exists twice. nullptr when that cannot be done.
    template <class Paint>
    SDL_Texture* PaintedInPlace(SDL_Renderer* renderer, int w, int h, SDL_Texture* source, Paint paint) {
        SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (!copy || SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) {
            if (copy) SDL_DestroyTexture(copy);
            return nullptr;
        }
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* painter = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
        SDL_Texture* from = painter ? Duplicate(painter, source) : nullptr;
        if (from) {
            Clear(painter);
            paint(painter, from);
            SDL_RenderFlush(painter);
        }
        // The painter's renderer takes its copy of the source with it; the canvas only borrowed the copy's pixels.
        if (painter) SDL_DestroyRenderer(painter);
        if (canvas) SDL_FreeSurface(canvas);
        SDL_UnlockTexture(copy);
        if (from) return copy;
        SDL_DestroyTexture(copy);
        return nullptr;
    }

    /// A streaming texture of `painter` holding the pixels of `source` (a streaming ARGB8888 upload), scaled the
    /// same way; nullptr when `source` cannot be read.
    static SDL_Texture* Duplicate(SDL_Renderer* painter, SDL_Texture* source) {
        Uint32 format = 0;
        int access = 0, w = 0, h = 0;
        if (SDL_QueryTexture(source, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
            format != SDL_PIXELFORMAT_ARGB8888)
            return nullptr;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(source, &scale);
        SDL_Texture* duplicate = SDL_CreateTexture(painter, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!duplicate) return nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(duplicate);
            return nullptr;
        }
        SDL_UpdateTexture(duplicate, nullptr, pixels, pitch);
        SDL_UnlockTexture(source);
        SDL_SetTextureScaleMode(duplicate, scale);
        return duplicate;
    }


    /// Clears the current target to see-through black.
    static void Clear(SDL_Renderer* renderer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }

    /// Frees the copies drawn longest ago, none drawn in this frame, until `bytes` more fit in the budget;
    /// false when they cannot.
    bool MakeRoom(std::size_t bytes) {
        if (bytes > kCopyBytesKept) return false;
        while (scaledBytes + bytes > kCopyBytesKept) {
            auto oldest = scaled.end();
            for (auto it = scaled.begin(); it != scaled.end(); ++it)
                if (it->second.lastFrame != frame &&
                    (oldest == scaled.end() || it->second.lastFrame < oldest->second.lastFrame))
                    oldest = it;
            if (oldest == scaled.end()) return false;
            Free(oldest);
        }
        return true;
    }

    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash>::iterator Free(
        std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash>::iterator it) {
        SDL_DestroyTexture(it->second.texture);
        scaledBytes -= it->second.bytes;
        return scaled.erase(it);
    }

    /// The copy of the level scaled to `w` x `h` with the tint `baked` in its colours (kUntinted: none), for
    /// DrawTexture, made at once when `eager`; nullptr when there is none (yet).
    const ScaledCopy* CopyAt(SDL_Renderer* renderer, const Texture& texture, int level, Source& sdl, int w, int h,
                             SDL_Color tint, std::uint32_t baked, bool eager) {
        ScaledKey key{texture.Id(), level, w, h, false};
        key.tint = baked;
        return Scaled(renderer, texture, key, eager, w, h, sdl, [&](SDL_Renderer* to, SDL_Texture* from) {
            Prepare(from, baked == kUntinted ? kNoTint : SDL_Color{tint.r, tint.g, tint.b, 255}, SDL_BLENDMODE_NONE);
            const SDL_Rect whole{0, 0, w, h};
            SDL_RenderCopy(to, from, nullptr, &whole);
        });
    }

    /// Draws `dst` from a copy of the level scaled to its size once, its colours tinted in the copy when
    /// that tint has been drawn before (the unmodulated copy is several times quicker); false when there is
    /// no copy (yet). An opaque picture reaching off `output` (a backdrop) gets its copy at its first draw: SDL
    /// would scale it whole to draw it anyway, so the copy costs what that draw does and the next frame nothing.
    /// Over the solid pixel `ground` (0: none), it is one opaque copy flattened over that colour.
    bool CopyScaled(SDL_Renderer* renderer, SDL_Rect output, const Texture& texture, int level, Source& sdl,
                    const SDL_FRect& dst, SDL_Color tint, BlendMode blend, std::uint32_t ground) {
        const blit::Rect area = CopiedArea(dst);
        const int w = area.w, h = area.h;
        if (ground != 0) {
            if (const ScaledCopy* flat = FlatFound(texture, level, w, h, ground)) {
                CopyOneToOne(renderer, flat->texture, nullptr, {area.x, area.y, w, h}, kNoTint, SDL_BLENDMODE_NONE);
                return true;
            }
            // The fill under it left these pixels to it.
            FillDirect(renderer, {dst.x, dst.y, dst.w, dst.h}, Unpacked(ground), SDL_BLENDMODE_NONE);
        }
        const PackedImage& source = texture.Level(level);
        const std::uint32_t colour = PackedTint(tint);
        if (w <= 0 || h <= 0 || (w == source.Width() && h == source.Height() && colour == kUntinted)) return false;
        const SDL_Rect at{area.x, area.y, w, h};
        const bool eager = texture.Opaque() && (at.x < output.x || at.y < output.y || at.x + w > output.x + output.w ||
                                                at.y + h > output.y + output.h);
        const ScaledCopy* copy =
            colour == kUntinted ? nullptr : CopyAt(renderer, texture, level, sdl, w, h, tint, colour, eager);
        const SDL_Color left = copy ? SDL_Color{255, 255, 255, tint.a} : tint;
        if (!copy && (w != source.Width() || h != source.Height()))
            copy = CopyAt(renderer, texture, level, sdl, w, h, tint, kUntinted, eager);
        if (!copy) return false;
        CopyOneToOne(renderer, copy->texture, nullptr, at, left, CopyBlend(texture, left, blend, true));
        return true;
    }

    static ScaledKey FlatKey(const Texture& texture, int level, int w, int h, std::uint32_t ground) {
        ScaledKey key{texture.Id(), level, w, h, false};
        key.ground = ground;
        return key;
    }

    /// The flattened copy CopyScaled draws over `ground`, noted as found, or nullptr.
    const ScaledCopy* FlatFound(const Texture& texture, int level, int w, int h, std::uint32_t ground) {
        const ScaledKey key = FlatKey(texture, level, w, h, ground);
        const auto it = scaled.find(key);
        if (it == scaled.end()) return nullptr;
        it->second.lastFrame = frame;
        kept.NoteRoute(ScaledKeyHash{}(key), true);
        return &it->second;
    }

    /// A new `w` x `h` texture holding `plain` (a copy of `texture`) blended by the blitter over a fill of the solid
    /// pixel `ground`; nullptr when either cannot be locked.
    static SDL_Texture* FlatOver(SDL_Renderer* renderer, SDL_Texture* plain, const Texture& texture, int w, int h,
                                 std::uint32_t ground) {
        SDL_Texture* flat = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* to = nullptr;
        void* from = nullptr;
        int toPitch = 0, fromPitch = 0;
        const bool locked = flat && SDL_LockTexture(flat, nullptr, &to, &toPitch) == 0;
        if (!locked || SDL_LockTexture(plain, nullptr, &from, &fromPitch) != 0) {
            if (locked) SDL_UnlockTexture(flat);
            if (flat) SDL_DestroyTexture(flat);
            return nullptr;
        }
        const blit::Pixels target{static_cast<std::uint32_t*>(to), toPitch, w, h};
        const blit::Rect whole{0, 0, w, h};
        const SDL_Color c = Unpacked(ground);
        blit::Fill(target, whole, whole, {c.r, c.g, c.b, c.a}, blit::Mode::Copy);
        blit::Copy({static_cast<std::uint32_t*>(from), fromPitch, w, h}, whole, target, 0, 0, whole, {},
                   ToBlit(CopyBlend(texture, kNoTint, BlendMode::Alpha, true)));
        SDL_UnlockTexture(plain);
        SDL_UnlockTexture(flat);
        return flat;
    }

    /// Readies the kept `call` (an untinted picture DrawTexture copies 1:1 from its scaled copy) to be drawn over the
    /// solid pixel `ground` as one opaque copy: the scaled copy drawn over a fill of that colour by the blitter, as it
    /// would be drawn over the fill itself, so the pixels are the same. Made now when the scaled copy is there (or due
    /// this frame); nullptr when it is not, or the output is not the blitter's.
    const ScaledCopy* Flattened(SDL_Renderer* renderer, const DrawCommand& call, std::uint32_t ground) {
        if (!call.picture || call.life.expired() || !Direct(renderer)) return nullptr;
        const Texture& texture = *call.picture;
        const int level = texture.ChooseLevel(call.numbers[2], call.numbers[3]);
        const int w = call.flatArea.w, h = call.flatArea.h;
        const PackedImage& image = texture.Level(level);
        // Drawn at its level's own size, it is copied from the upload, not from a scaled copy.
        if (w == image.Width() && h == image.Height()) return nullptr;
        const ScaledKey key = FlatKey(texture, level, w, h, ground);
        if (auto it = scaled.find(key); it != scaled.end()) {
            it->second.lastFrame = frame;
            return &it->second;
        }
        Source source(*this, renderer, texture, level);
        const ScaledCopy* plain = CopyAt(renderer, texture, level, source, w, h, kNoTint, kUntinted, false);
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (!plain || !MakeRoom(bytes)) return nullptr;
        SDL_Texture* flat = FlatOver(renderer, plain->texture, texture, w, h, ground);
        return flat ? &KeepCopy(key, texture, flat, bytes) : nullptr;
    }

    /// FillDirect's opaque fill of `rect` in `colour`, all but `hole` (inside it), which a picture drawn next covers.
    bool FillAround(SDL_Renderer* renderer, const SDL_FRect& rect, const blit::Rect& hole, SDL_Color colour) {
        const std::optional<blit::Pixels> output = Direct(renderer);
        if (!output) return false;
        const blit::Rect area = blit::FillArea(rect.x, rect.y, rect.w, rect.h), clip = ClipOf(renderer, *output);
        const int holeRight = hole.x + hole.w, holeBottom = hole.y + hole.h;
        const blit::Rect pieces[] = {{area.x, area.y, area.w, hole.y - area.y},
                                     {area.x, holeBottom, area.w, area.y + area.h - holeBottom},
                                     {area.x, hole.y, hole.x - area.x, hole.h},
                                     {holeRight, hole.y, area.x + area.w - holeRight, hole.h}};
        for (const blit::Rect& piece : pieces)
            if (piece.w > 0 && piece.h > 0)
                blit::Fill(*output, piece, clip, {colour.r, colour.g, colour.b, colour.a}, blit::Mode::Copy);
        return true;
    }

    /// DrawTexture's turned or mirrored form: a copy of the level turned to the nearest of kTurnSteps
    /// angles, mirrored and tinted once, its pivot placed on the nearest whole pixel of (x, y); false when
    /// there is no copy (yet).
    bool CopyTurned(SDL_Renderer* renderer, const Texture& texture, int level, Source& sdl, Vec2 at, Vec2 size,
                    float angleDegrees, SDL_Color tint, Vec2 pivotFrac, bool flipX, bool flipY, BlendMode blend) {
        const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
        if (w <= 0 || h <= 0) return false;
        const int turn = FloorMod(std::lround(angleDegrees / 360.0f * kTurnSteps), kTurnSteps);
        const float radians = static_cast<float>(turn) * 6.28318531f / kTurnSteps;
        const float cosA = std::cos(radians), sinA = std::sin(radians);
        SDL_Vertex quad[4];
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        for (int i = 0; i < 4; ++i) {
            const float u = (i == 1 || i == 2) ? 1.0f : 0.0f, v = i >= 2 ? 1.0f : 0.0f;
            const float dx = (u - pivotFrac.x) * w, dy = (v - pivotFrac.y) * h;
            quad[i] = {{dx * cosA - dy * sinA, dx * sinA + dy * cosA},
                       {tint.r, tint.g, tint.b, 255},
                       {flipX ? 1.0f - u : u, flipY ? 1.0f - v : v}};
            left = i == 0 ? quad[i].position.x : std::min(left, quad[i].position.x);
            top = i == 0 ? quad[i].position.y : std::min(top, quad[i].position.y);
            right = i == 0 ? quad[i].position.x : std::max(right, quad[i].position.x);
            bottom = i == 0 ? quad[i].position.y : std::max(bottom, quad[i].position.y);
        }
        const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
        const int copyW = static_cast<int>(std::ceil(right)) - x0, copyH = static_cast<int>(std::ceil(bottom)) - y0;
        ScaledKey key{texture.Id(), level, w, h, flipX, flipY, turn, PackedTint(tint)};
        const ScaledCopy* copy = Scaled(renderer, texture, key, false, copyW, copyH, sdl, [&](SDL_Renderer* to, SDL_Texture* from) {
            for (SDL_Vertex& corner : quad) corner.position = {corner.position.x - x0, corner.position.y - y0};
            Prepare(from, kNoTint, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(to, from, quad, 4, kQuadIndices, 6);
        });
        if (!copy) return false;
        const SDL_Rect to{static_cast<int>(std::lround(at.x)) + x0, static_cast<int>(std::lround(at.y)) + y0, copyW, copyH};
        CopyOneToOne(renderer, copy->texture, nullptr, to, {255, 255, 255, tint.a}, ToSdl(blend));
        return true;
    }

    /// DrawTexturePart's unturned form: 1:1 pieces, inside `output`, of a copy of one repeat scaled once;
    /// false when there is no copy (yet).
    bool CopyRepeats(SDL_Renderer* renderer, SDL_Rect output, const Texture& texture, int level, Source& sdl,
                     FRect srcFrac, FRect dst, SDL_Color tint, bool mirrorRepeatX) {
        const int tileW = static_cast<int>(std::lround(dst.w / srcFrac.w));
        const int tileH = static_cast<int>(std::lround(dst.h / srcFrac.h));
        if (tileW <= 0 || tileH <= 0) return false;
        auto copyOf = [&](bool mirrored, const ScaledCopy* plain) {
            // Repeats are backdrops and bars, drawn at a steady size, and their pieces must meet exactly.
            auto flip = [&] { return plain ? Flipped(renderer, plain->texture, tileW, tileH) : nullptr; };
            return Scaled(renderer, texture, {texture.Id(), level, tileW, tileH, mirrored}, true, tileW, tileH, sdl,
                          [&](SDL_Renderer* to, SDL_Texture* from) {
                              Prepare(from, kNoTint, SDL_BLENDMODE_NONE);
                              SDL_Vertex quad[4];
                              QuadVertices(quad, tileW, tileH, mirrored);
                              SDL_RenderGeometry(to, from, quad, 4, kQuadIndices, 6);
                          }, flip);
        };
        // Only the pieces on the output are copied, each from inside one repeat; a repeat off the output needs
        // no copy (a backdrop as wide as the output never shows its mirrored one).
        const long originX = std::lround(dst.x - srcFrac.x * tileW), originY = std::lround(dst.y - srcFrac.y * tileH);
        auto pixel = [](float v) { return static_cast<int>(std::lround(v)); };
        const int x0 = std::max(output.x, pixel(dst.x)), x1 = std::min(output.x + output.w, pixel(dst.x + dst.w));
        const int y0 = std::max(output.y, pixel(dst.y)), y1 = std::min(output.y + output.h, pixel(dst.y + dst.h));
        if (x0 >= x1 || y0 >= y1) return true;
        auto repeatAt = [&](int x) { return (x - originX - FloorMod(x - originX, tileW)) / tileW; };
        const long firstRepeat = repeatAt(x0), lastRepeat = repeatAt(x1 - 1);
        const bool bothShow = lastRepeat > firstRepeat;
        const bool mirroredShows = mirrorRepeatX && (bothShow || (firstRepeat & 1) != 0);
        const bool plainShows = !mirrorRepeatX || bothShow || (firstRepeat & 1) == 0;
        const ScaledCopy* plainCopy = plainShows ? copyOf(false, nullptr) : nullptr;
        const ScaledCopy* mirroredCopy = mirroredShows ? copyOf(true, plainCopy) : nullptr;
        if ((plainShows && !plainCopy) || (mirroredShows && !mirroredCopy)) return false;
        SDL_Texture* plain = plainCopy ? plainCopy->texture : nullptr;
        SDL_Texture* mirrored = mirroredCopy ? mirroredCopy->texture : plain;
        const SDL_BlendMode mode = CopyBlend(texture, tint, BlendMode::Alpha, true);
        for (int y = y0; y < y1;) {
            const int row = FloorMod(y - originY, tileH);
            const int pieceH = std::min(tileH - row, y1 - y);
            for (int x = x0; x < x1;) {
                const int column = FloorMod(x - originX, tileW);
                const int pieceW = std::min(tileW - column, x1 - x);
                const SDL_Rect from{column, row, pieceW, pieceH}, to{x, y, pieceW, pieceH};
                CopyOneToOne(renderer, (repeatAt(x) & 1) != 0 ? mirrored : plain, &from, to, tint, mode);
                x += pieceW;
            }
            y += pieceH;
        }
        return true;
    }

    /// Frees every copy (`all`), or those of destroyed textures and, unless `keepUnused`, those unused for
    /// a sweep's interval.
    void DropScaled(bool all, bool keepUnused = false) {
        auto stale = [&](int lastFrame) { return !keepUnused && frame - lastFrame > kSweepInterval; };
        for (auto it = scaled.begin(); it != scaled.end();) {
            if (all || it->second.life.expired() || stale(it->second.lastFrame))
                it = Free(it);
            else
                ++it;
        }
        std::erase_if(asked, [&](const auto& entry) { return all || stale(entry.second); });
    }

    SDL_Texture* Level(SDL_Renderer* renderer, const Texture& texture, int level) {
        Upload& upload = uploads[texture.Id()];
        if (upload.levels.empty()) {
            upload.life = texture.LifeToken();
            upload.levels.resize(static_cast<std::size_t>(texture.LevelCount()));
        }
        UploadedLevel& uploaded = upload.levels[static_cast<std::size_t>(level)];
        uploaded.lastFrame = frame;
        SDL_Texture*& slot = uploaded.texture;
        if (!slot) {
            const PackedImage& image = texture.Level(level);
            // ARGB8888 is every backend's native layout; the software blitters are only fast with it.
            // Streaming on the software renderer, where the blitter reads the pixels.
            const int access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
            slot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, image.Width(), image.Height());
            if (!slot) return nullptr;
            ++made.uploads;
            Fill(slot, image);
            SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
            uploaded.bytes = static_cast<std::size_t>(image.Width()) * 4 * static_cast<std::size_t>(image.Height());
            uploadBytes += uploaded.bytes;
        }
        return slot;
    }

    /// Writes `image` into `upload`, a texture of its size: on the software renderer unpacked straight into the
    /// texture's own pixels, elsewhere a band of kUploadBandBytes at a time through `unpacked`.
    void Fill(SDL_Texture* upload, const PackedImage& image) {
        PackedImage::Rows source(image);
        void* pixels = nullptr;
        int pitch = 0;
        if (software && SDL_LockTexture(upload, nullptr, &pixels, &pitch) == 0) {
            source.Read(image.Height(), static_cast<std::uint8_t*>(pixels), PackedImage::Layout::Argb,
                        static_cast<std::size_t>(pitch));
            SDL_UnlockTexture(upload);
            return;
        }
        const int rowBytes = image.Width() * 4;
        const int rows = std::max(1, static_cast<int>(kUploadBandBytes / static_cast<std::size_t>(rowBytes)));
        unpacked.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(std::min(rows, image.Height())));
        for (int y = 0, read = 0; (read = source.Read(rows, unpacked.data(), PackedImage::Layout::Argb)) > 0; y += read) {
            const SDL_Rect band{0, y, image.Width(), read};
            SDL_UpdateTexture(upload, &band, unpacked.data(), rowBytes);
        }
    }

    /// Frees the uploads of destroyed textures and, unless `keepUnused`, the levels not drawn for kUploadIdleFrames.
    void SweepUploads(bool keepUnused) {
        for (auto it = uploads.begin(); it != uploads.end();) {
            const bool gone = it->second.life.expired();
            bool anyLeft = false;
            for (UploadedLevel& uploaded : it->second.levels) {
                if (uploaded.texture && (gone || (!keepUnused && frame - uploaded.lastFrame > kUploadIdleFrames))) {
                    SDL_DestroyTexture(uploaded.texture);
                    uploadBytes -= uploaded.bytes;
                    uploaded = {};
                }
                anyLeft = anyLeft || uploaded.texture;
            }
            it = anyLeft ? std::next(it) : uploads.erase(it);
        }
    }

    /// The bold sans font set to `pixelSize` with `outline`: one already set so, else the one asked for longest ago
    /// set again (SDL_ttf opens a font by setting its size, so a font set again draws as one opened at the size).
    /// It stays set until kFontsKept other sizes are asked for; nullptr when there is no font.
    TTF_Font* Font(int pixelSize, int outline) {
        if (!ttfReady || fontFailed || BoldSansPath().empty()) return nullptr;
        ++fontUses;
        for (OpenFont& open : fonts)
            if (open.pixelSize == pixelSize && open.outline == outline) {
                open.lastUse = fontUses;
                return open.font;
            }
        if (fonts.size() < kFontsKept) {
            TTF_Font* font = TTF_OpenFont(BoldSansPath().c_str(), pixelSize);
            if (!font) {
                fontFailed = true;
                return nullptr;
            }
            fonts.push_back({font, pixelSize, 0, 0});
        }
        OpenFont& open = *std::min_element(fonts.begin(), fonts.end(), [](const OpenFont& a, const OpenFont& b) {
            return a.lastUse < b.lastUse;
        });
        if (open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) != 0) {
            open.pixelSize = 0;
            return nullptr;
        }
        if (TTF_GetFontOutline(open.font) != outline) TTF_SetFontOutline(open.font, outline);
        open = {open.font, pixelSize, outline, fontUses};
        return open.font;
    }

    /// `text`, or as much of it as one texture holds, cut with an ellipsis.
    std::string Shown(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int outline) {
        SDL_RendererInfo info{};
        int limit = kMaxTextPixels;
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
            limit = std::min(limit, info.max_texture_width);
        limit -= 2 * outline;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= limit) return text;
        return FitLine(text, static_cast<float>(limit), [font](std::string_view run) {
            int runW = 0, runH = 0;
            return TTF_SizeUTF8(font, std::string(run).c_str(), &runW, &runH) == 0 ? static_cast<float>(runW) : 0.0f;
        });
    }

    /// Renders `text` into `entry`, its outline behind it; leaves the texture null when that fails.
    void Render(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int pixelSize, int outline,
                SDL_Color fill, SDL_Color edge, TextEntry& entry) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {fill.r, fill.g, fill.b, 255});
        if (!surface) return;
        TTF_Font* outlined = outline > 0 && edge.a > 0 ? Font(pixelSize, outline) : nullptr;
        if (SDL_Surface* back = outlined ? TTF_RenderUTF8_Blended(outlined, text.c_str(), edge) : nullptr) {
            SDL_Rect at{outline, outline, surface->w, surface->h};
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, back, &at);
            SDL_FreeSurface(surface);
            surface = back;
            entry.margin = outline;
        }
        entry.texture = TextureOf(renderer, surface);
        entry.w = surface->w;
        entry.h = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.texture) return;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }

    const TextEntry* Text(SDL_Renderer* renderer, const std::string& text, int pixelSize, int outline, SDL_Color fill,
                          SDL_Color edge) {
        std::string key = std::to_string(pixelSize) + '/' + std::to_string(outline) + '/';
        for (Uint8 channel : {fill.r, fill.g, fill.b, edge.r, edge.g, edge.b, edge.a}) key += static_cast<char>(channel);
        key += text;
        if (auto it = textIndex.find(key); it != textIndex.end()) {
            textLru.splice(textLru.begin(), textLru, it->second);
            it->second->lastFrame = frame;
            return &*it->second;
        }
        TTF_Font* font = Font(pixelSize, 0);
        if (!font) return nullptr;
        // A failed string is kept as such, so that it is not rendered again every frame.
        ++made.texts;
        TextEntry entry;
        entry.key = key;
        entry.lastFrame = frame;
        Render(renderer, font, Shown(renderer, font, text, outline), pixelSize, outline, fill, edge, entry);
        textBytes += entry.Bytes();
        textLru.push_front(std::move(entry));
        textIndex[key] = textLru.begin();
        // The strings of the frame under way stay: a kept text draws from the one it found.
        while ((textLru.size() > kTextCacheLimit || textBytes > kTextBytesKept) && textLru.back().lastFrame != frame) {
            TextEntry& oldest = textLru.back();
            if (oldest.texture) SDL_DestroyTexture(oldest.texture);
            textBytes -= oldest.Bytes();
            textIndex.erase(oldest.key);
            textLru.pop_back();
        }
        return &textLru.front();
    }

    void FreeAll() {
        DropScaled(true);
        for (auto& [id, upload] : uploads)
            for (UploadedLevel& uploaded : upload.levels)
                if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
        uploads.clear();
        uploadBytes = 0;
        for (TextEntry& entry : textLru)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        textLru.clear();
        textIndex.clear();
        textBytes = 0;
        for (OpenFont& open : fonts) TTF_CloseFont(open.font);
        fonts.clear();
    }

    /// The frame at the view size `w` x `h`, when one is set and the renderer can draw into a texture.
    void MakeViewTarget(SDL_Renderer* renderer, int w, int h) {
        if (w > 0 && h > 0 && SDL_RenderTargetSupported(renderer))
            viewTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (viewTarget) SDL_SetTextureBlendMode(viewTarget, SDL_BLENDMODE_NONE);
    }
};

Renderer::Renderer() : impl(std::make_unique<Impl>()) {
    impl->ttfReady = TTF_Init() == 0;
}

Renderer::~Renderer() {
    impl->kept.StopWatching();
    impl->FreeAll();
    if (impl->viewTarget) SDL_DestroyTexture(impl->viewTarget);
    if (impl->frameTarget) SDL_DestroyTexture(impl->frameTarget);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (impl->surface) SDL_FreeSurface(impl->surface);
    if (window) SDL_DestroyWindow(window);
    if (impl->ttfReady) TTF_Quit();
    if (impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Renderer::LastError() { return SDL_GetError(); }

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int w, int h, RendererKind kind) {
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
    if (kind != RendererKind::Software && !(kind == RendererKind::Auto && NoGpu()))
        r->renderer = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r->renderer && kind == RendererKind::Auto && RasterisesOnTheCpu()) {
        SDL_DestroyRenderer(r->renderer);
        r->renderer = nullptr;
    }
    if (!r->renderer) {
        // Straight to the window's pixels: SDL would otherwise show them through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->renderer = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer) return nullptr;
    SDL_RendererInfo info;
    r->impl->software = SDL_GetRendererInfo(r->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The window's own pixels stay from frame to frame there, so a frame need only draw what changed.
    r->redrawChangesOnly = r->impl->software;
    r->impl->kept.Watch(r->window);
    r->HandleResize();
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int w, int h) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->width = std::max(1, w);
    r->height = std::max(1, h);
    r->impl->software = true;
    return r;
}

bool Renderer::MakeOutput() {
    if (renderer) return true;
    if (window) return false;
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface) renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!renderer) return false;
    impl->MakeViewTarget(renderer, viewWidth, viewHeight);
    return true;
}

void Renderer::HandleResize() {
    if (!window) {
        if (renderer) SDL_GetRendererOutputSize(renderer, &width, &height);
        return;
    }
    int w = 0, h = 0;
    // Asked with the frame target unbound, so the answer is the window's; drawing goes on where it was.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const bool resized = w != width || h != height;
    // Copies scaled for the old size would be drawn at the wrong one.
    if (resized) impl->DropScaled(true);
    width = w;
    height = h;
    // The software renderer draws straight into the window's pixels, which keep the frame after it is shown;
    // a graphics card's back buffer does not, so there the frame is drawn into a texture and copied out.
    if (!impl->software && (!impl->frameTarget || resized)) {
        if (impl->frameTarget) SDL_DestroyTexture(impl->frameTarget);
        impl->frameTarget = nullptr;
        if (SDL_RenderTargetSupported(renderer))
            impl->frameTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (impl->frameTarget) SDL_SetTextureBlendMode(impl->frameTarget, SDL_BLENDMODE_NONE);
    }
    if (previous) SDL_SetRenderTarget(renderer, impl->frameTarget);
}

bool Renderer::Software() const { return impl->software; }

Renderer::HeldBytes Renderer::Held() const { return {impl->uploadBytes, impl->scaledBytes, impl->textBytes}; }

const Renderer::FrameWork& Renderer::MadeThisFrame() const { return impl->made; }

void Renderer::KeepCopiesUnderCover() { impl->covered = true; }

void Renderer::SetViewSize(int w, int h) {
    const bool on = w > 0 && h > 0;
    if (on == (viewWidth > 0) && (!on || (w == viewWidth && h == viewHeight))) return;
    impl->DropScaled(true);
    if (impl->viewTarget) SDL_DestroyTexture(impl->viewTarget);
    impl->viewTarget = nullptr;
    viewWidth = on ? w : 0;
    viewHeight = on ? h : 0;
    if (renderer) impl->MakeViewTarget(renderer, viewWidth, viewHeight);
}

void Renderer::BeginFrame() {
    MakeOutput();
    if (window) HandleResize();
    if (impl->viewTarget)
        SDL_SetRenderTarget(renderer, impl->viewTarget);
    else if (impl->frameTarget)
        SDL_SetRenderTarget(renderer, impl->frameTarget);
    drawCalls = 0;
    impl->made = {};
    impl->covered = false;
    ++impl->frame;
    SDL_RenderSetClipRect(renderer, nullptr);
    impl->kept.Begin(redrawChangesOnly && renderer && impl->software && !impl->viewTarget && !impl->frameTarget,
                     {0, 0, width, height});
    impl->showPart = false;
}

void Renderer::BeginFrame(Color clear) {
    BeginFrame();
    if (impl->kept.Keeping()) {
        impl->kept.Keep(DrawCommand::Kind::Clear, {0, 0, width, height}).numbers = {clear.r, clear.g, clear.b, clear.a};
        return;
    }
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
}

void Renderer::Draw(const DrawCommand& call) {
    const auto& n = call.numbers;
    if (call.picture && call.life.expired()) return;
    auto color = [&n](std::size_t at) { return Color{n[at], n[at + 1], n[at + 2], n[at + 3]}; };
    switch (call.kind) {
        case DrawCommand::Kind::Clear: {
            const SDL_Color c = ToSdl(color(0));
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
            // A clear ignores the clip; a fill of the same colour keeps to it.
            if (impl->kept.CutToPart())
                SDL_RenderFillRect(renderer, nullptr);
            else
                SDL_RenderClear(renderer);
            break;
        }
        case DrawCommand::Kind::Picture:
            DrawTexture(*call.picture, n[0], n[1], n[2], n[3], n[4], color(5), {n[9], n[10]}, n[11] != 0.0f,
                        n[12] != 0.0f, static_cast<BlendMode>(n[13]));
            break;
        case DrawCommand::Kind::PicturePart:
            DrawTexturePart(*call.picture, {n[0], n[1], n[2], n[3]}, {n[4], n[5], n[6], n[7]}, color(8), n[12],
                            n[13] != 0.0f);
            break;
        case DrawCommand::Kind::Radial: DrawRadial(*call.picture, {n[0], n[1], n[2], n[3]}, n[4], color(5)); break;
        case DrawCommand::Kind::Fill: FillRect(n[0], n[1], n[2], n[3], color(4)); break;
        case DrawCommand::Kind::Text:
            DrawText(call.text, n[0], n[1], static_cast<int>(n[2]), color(3), static_cast<TextAlign>(n[7]), n[8],
                     color(9));
            break;
        case DrawCommand::Kind::Geometry:
            DrawGeometry(call.picture, call.vertices, call.indices, static_cast<BlendMode>(n[0]), n[1]);
            break;
        case DrawCommand::Kind::Clip:
        case DrawCommand::Kind::Unclip: {
            if (call.kind == DrawCommand::Kind::Clip)
                SetClipRect({n[0], n[1], n[2], n[3]});
            else
                ClearClipRect();
            SDL_Rect clip{};
            SDL_RenderGetClipRect(renderer, &clip);
            impl->kept.DrawnUnder(SDL_RenderIsClipEnabled(renderer) ? std::optional<blit::Rect>({clip.x, clip.y, clip.w, clip.h})
                                                                     : std::nullopt);
            break;
        }
    }
}

void Renderer::DrawKept() {
    Impl& m = *impl;
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : m.surface;
    m.showPart = m.kept.DrawKept(shown, quickCopies, KeptDrawingCalls());
    drawCalls = m.kept.DrawnCalls();
    m.redrawn = m.kept.Damage().Area();
}

KeptDrawing Renderer::KeptDrawingCalls() {
    KeptDrawing drawing;
    drawing.draw = [this](const DrawCommand& call) {
        const int before = drawCalls;
        Draw(call);
        return drawCalls - before;
    };
    drawing.clip = [this](const blit::Rect* clip) {
        const SDL_Rect rect = clip ? SDL_Rect{clip->x, clip->y, clip->w, clip->h} : SDL_Rect{};
        SDL_RenderSetClipRect(renderer, clip ? &rect : nullptr);
    };
    drawing.flatten = [this](const DrawCommand& picture, std::uint32_t ground) {
        return impl->Flattened(renderer, picture, ground) != nullptr;
    };
    return drawing;
}

long Renderer::RedrawnPixels() const { return impl->redrawn; }

void Renderer::EndFrame() {
    if (impl->kept.Keeping())
        DrawKept();
    else
        impl->redrawn = static_cast<long>(Width()) * Height();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (impl->viewTarget) {
        // The view, as large as fits, centred between black bars.
        SDL_SetRenderTarget(renderer, impl->frameTarget);
        const float scale = std::min(static_cast<float>(width) / viewWidth, static_cast<float>(height) / viewHeight);
        const SDL_FRect to{(width - viewWidth * scale) * 0.5f, (height - viewHeight * scale) * 0.5f, viewWidth * scale,
                           viewHeight * scale};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, impl->viewTarget, nullptr, &to);
    }
    if (window) {
        if (impl->frameTarget) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, impl->frameTarget, nullptr, nullptr);
        }
        if (impl->showPart) {
            // Only what was drawn again goes to the screen; nothing at all when nothing changed.
            SDL_RenderFlush(renderer);
            impl->shownRects.clear();
            for (const blit::Rect& r : impl->kept.Damage().Rects()) impl->shownRects.push_back({r.x, r.y, r.w, r.h});
            if (!impl->shownRects.empty())
                SDL_UpdateWindowSurfaceRects(window, impl->shownRects.data(), static_cast<int>(impl->shownRects.size()));
        } else {
            SDL_RenderPresent(renderer);
        }
    } else {
        SDL_RenderFlush(renderer);
    }
    if (++impl->framesSinceSweep >= kSweepInterval) {
        impl->framesSinceSweep = 0;
        impl->SweepUploads(impl->covered);
        impl->DropScaled(false, impl->covered);
    }
}

PixelImage Renderer::ReadPixels() {
    if (!MakeOutput()) return PixelImage{};
    if (impl->kept.Keeping()) {
        // Read during the frame: what was asked so far is drawn, and the rest of the frame draws at once.
        impl->kept.DrawSoFar(KeptDrawingCalls());
        drawCalls = impl->kept.DrawnCalls();
    }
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
    // A borderless window over the whole display rather than SDL's fullscreen: with no window manager to
    // carry a fullscreen request out, the window kept its size while SDL took it for the display's, and
    // the frame was laid out for a size the window never had. Moving and sizing a window works with or
    // without one, and the size the window then really has comes back as an ordinary resize.
    SDL_Rect& saved = impl->windowedBounds;
    if (saved.w > 0) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, saved.w, saved.h);
        SDL_SetWindowPosition(window, saved.x, saved.y);
        saved = {};
        return;
    }
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) return;
    SDL_GetWindowPosition(window, &saved.x, &saved.y);
    SDL_GetWindowSize(window, &saved.w, &saved.h);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
}

void Renderer::DrawTexture(const Texture& texture, float x, float y, float w, float h, float angleDegrees,
                           Color tint, Vec2 pivotFrac, bool flipX, bool flipY, BlendMode blend) {
    if (impl->kept.Keeping()) {
        DrawCommand& call =
            impl->kept.Keep(DrawCommand::Kind::Picture, PictureBounds(x, y, w, h, angleDegrees, pivotFrac));
        call.picture = &texture;
        call.life = texture.LifeToken();
        call.pictureId = texture.Id();
        call.numbers = {x, y, w, h, angleDegrees, tint.r, tint.g, tint.b, tint.a, pivotFrac.x, pivotFrac.y,
                        flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, static_cast<float>(blend)};
        const SDL_Color c = ToSdl(tint);
        const bool copiedPlain = angleDegrees == 0.0f && !flipX && !flipY && blend == BlendMode::Alpha && quickCopies &&
                                 impl->software && PackedTint(c) == kUntinted && c.a == 255 && w > 0.0f && h > 0.0f &&
                                 !texture.Empty() && !texture.Uniform();
        if (copiedPlain) call.flatArea = CopiedArea({x - pivotFrac.x * w, y - pivotFrac.y * h, w, h});
        return;
    }
    if (texture.Empty() || w <= 0.0f || h <= 0.0f || tint.a <= 0.0f) return;
    const int level = texture.ChooseLevel(w, h);
    Impl::Source source(*impl, renderer, texture, level);
    const SDL_Color c = ToSdl(tint);
    if (angleDegrees == 0.0f && !flipX && !flipY) {
        const SDL_FRect dst{x - pivotFrac.x * w, y - pivotFrac.y * h, w, h};
        ++drawCalls;
        if (quickCopies && texture.Uniform()) {
            // A plain fill (a dimming veil) is filled: scaling it costs, and SDL's software renderer scales a
            // picture reaching off the output at its whole size first, hundreds of megabytes for a large veil.
            const Color32 plain = texture.UniformColour();
            auto times = [](std::uint8_t texel, Uint8 tint) { return static_cast<Uint8>(texel * tint / 255); };
            const SDL_Color fill{times(plain.r, c.r), times(plain.g, c.g), times(plain.b, c.b), times(plain.a, c.a)};
            const SDL_BlendMode mode = fill.a == 255 && blend == BlendMode::Alpha ? SDL_BLENDMODE_NONE : ToSdl(blend);
            if (impl->FillDirect(renderer, dst, fill, mode)) return;
            SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
            SDL_SetRenderDrawBlendMode(renderer, mode);
            SDL_RenderFillRectF(renderer, &dst);
            return;
        }
        if (quickCopies && impl->software &&
            impl->CopyScaled(renderer, {0, 0, Width(), Height()}, texture, level, source, dst, c, blend, impl->kept.Ground()))
            return;
        SDL_Texture* sdl = source.Get();
        if (!sdl) return;
        const SDL_BlendMode mode = CopyBlend(texture, c, blend, quickCopies);
        const PackedImage& image = texture.Level(level);
        if (quickCopies && static_cast<int>(dst.w) == image.Width() && static_cast<int>(dst.h) == image.Height() &&
            impl->CopyDirect(renderer, sdl, nullptr, static_cast<int>(dst.x), static_cast<int>(dst.y), c, mode))
            return;
        impl->kept.SdlDraws();
        Prepare(sdl, c, mode);
        SDL_RenderCopyF(renderer, sdl, nullptr, &dst);
        return;
    }
    if (quickCopies && impl->software &&
        impl->CopyTurned(renderer, texture, level, source, {x, y}, {w, h}, angleDegrees, c, pivotFrac, flipX, flipY, blend)) {
        ++drawCalls;
        return;
    }
    SDL_Texture* sdl = source.Get();
    if (!sdl) return;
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
    impl->kept.SdlDraws();
    SDL_RenderGeometry(renderer, sdl, verts.data(), 4, kQuadIndices, 6);
    ++drawCalls;
}

void Renderer::DrawTexturePart(const Texture& texture, FRect srcFrac, FRect dst, Color tint, float angleDegrees,
                               bool mirrorRepeatX) {
    if (impl->kept.Keeping()) {
        const float radius = angleDegrees == 0.0f ? 0.0f : 0.5f * std::sqrt(dst.w * dst.w + dst.h * dst.h);
        const blit::Rect bounds =
            angleDegrees == 0.0f ? Covering(dst.x, dst.y, dst.w, dst.h, kBoundsMargin)
                                 : Covering(dst.x + dst.w * 0.5f - radius, dst.y + dst.h * 0.5f - radius, 2.0f * radius,
                                            2.0f * radius, kBoundsMargin);
        DrawCommand& call = impl->kept.Keep(DrawCommand::Kind::PicturePart, bounds);
        call.picture = &texture;
        call.life = texture.LifeToken();
        call.pictureId = texture.Id();
        call.numbers = {srcFrac.x, srcFrac.y, srcFrac.w, srcFrac.h, dst.x, dst.y, dst.w, dst.h, tint.r, tint.g, tint.b,
                        tint.a, angleDegrees, mirrorRepeatX ? 1.0f : 0.0f};
        call.rounded = angleDegrees == 0.0f && quickCopies && impl->software &&
                       RepeatLanding(texture, srcFrac, dst, tint, mirrorRepeatX, call.landing);
        return;
    }
    if (texture.Empty() || srcFrac.w <= 0.0f || srcFrac.h <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (tint.a <= 0.0f) return;
    const int level = texture.ChooseLevel(dst.w / srcFrac.w, dst.h / srcFrac.h);
    Impl::Source source(*impl, renderer, texture, level);
    const SDL_Color c = ToSdl(tint);
    if (angleDegrees == 0.0f && quickCopies && impl->software &&
        impl->CopyRepeats(renderer, {0, 0, Width(), Height()}, texture, level, source, srcFrac, dst, c, mirrorRepeatX)) {
        ++drawCalls;
        return;
    }
    SDL_Texture* sdl = source.Get();
    if (!sdl) return;
    Prepare(sdl, kNoTint, CopyBlend(texture, c, BlendMode::Alpha, quickCopies));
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
            const bool flip = mirrorRepeatX && (static_cast<long>(sa) & 1) != 0;
            const float left = flip ? 1.0f - (ua - sa) : ua - sa, right = flip ? 1.0f - (ub - sa) : ub - sa;
            verts.push_back({place(xa, ya), c, {left, va - ta}});
            verts.push_back({place(xb, ya), c, {right, va - ta}});
            verts.push_back({place(xb, yb), c, {right, vb - ta}});
            verts.push_back({place(xa, yb), c, {left, vb - ta}});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
    }
    if (verts.empty()) return;
    impl->kept.SdlDraws();
    SDL_RenderGeometry(renderer, sdl, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

void Renderer::DrawRadial(const Texture& texture, FRect dst, float fill, Color tint) {
    if (impl->kept.Keeping()) {
        DrawCommand& call =
            impl->kept.Keep(DrawCommand::Kind::Radial, Covering(dst.x, dst.y, dst.w, dst.h, kBoundsMargin));
        call.picture = &texture;
        call.life = texture.LifeToken();
        call.pictureId = texture.Id();
        call.numbers = {dst.x, dst.y, dst.w, dst.h, fill, tint.r, tint.g, tint.b, tint.a};
        return;
    }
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
    impl->kept.SdlDraws();
    SDL_RenderGeometry(renderer, sdl, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

void Renderer::FillRect(float x, float y, float w, float h, Color color) {
    if (impl->kept.Keeping()) {
        DrawCommand& call = impl->kept.Keep(DrawCommand::Kind::Fill, Covering(x, y, w, h, kBoundsMargin));
        call.numbers = {x, y, w, h, color.r, color.g, color.b, color.a};
        const SDL_Color c = ToSdl(color);
        if (quickCopies && c.a == 255 && w > 0.0f && h > 0.0f) {
            call.solid = 0xFF000000u | PackedTint(c);
            call.flatArea = blit::FillArea(x, y, w, h);
        }
        return;
    }
    if (w <= 0.0f || h <= 0.0f || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    // Blending a fully opaque colour gives the colour itself, at many times the cost of filling.
    const SDL_BlendMode mode = quickCopies && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_FRect rect{x, y, w, h};
    ++drawCalls;
    if (const blit::Rect* hole = impl->kept.Hole(); hole && impl->FillAround(renderer, rect, *hole, c)) return;
    if (quickCopies && impl->FillDirect(renderer, rect, c, mode)) return;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &rect);
}

void Renderer::DrawText(const std::string& utf8, float x, float y, int pixelSize, Color color, TextAlign align,
                        float outlinePx, Color outlineColor) {
    if (utf8.empty() || pixelSize <= 0 || color.a <= 0.0f) return;
    const int outline = std::max(0, static_cast<int>(std::lround(outlinePx)));
    const SDL_Color fill = ToSdl(color);
    // A kept text found its string as it was kept.
    const auto* entry = static_cast<const Impl::TextEntry*>(impl->kept.Found());
    if (!entry) entry = impl->Text(renderer, utf8, pixelSize, outline, fill, ToSdl(outlineColor));
    const int textWidth = entry ? entry->w - 2 * entry->margin : 0;
    float left = entry ? x - entry->margin : x;
    if (align == TextAlign::Center) left -= textWidth * 0.5f;
    if (align == TextAlign::Right) left -= static_cast<float>(textWidth);
    const float top = entry ? y - entry->h * 0.5f : y;
    if (impl->kept.Keeping()) {
        const blit::Rect bounds = entry && entry->texture ? Covering(left, top, static_cast<float>(entry->w),
                                                                     static_cast<float>(entry->h), kBoundsMargin)
                                                          : blit::Rect{};
        DrawCommand& call = impl->kept.Keep(DrawCommand::Kind::Text, bounds);
        call.found = entry;
        call.text = utf8;
        call.numbers = {x, y, static_cast<float>(pixelSize), color.r, color.g, color.b, color.a,
                        static_cast<float>(align), outlinePx, outlineColor.r, outlineColor.g, outlineColor.b,
                        outlineColor.a};
        return;
    }
    if (!entry || !entry->texture) return;
    ++drawCalls;
    if (quickCopies && impl->CopyDirect(renderer, entry->texture, nullptr, static_cast<int>(left), static_cast<int>(top),
                                        {255, 255, 255, fill.a}, SDL_BLENDMODE_BLEND))
        return;
    impl->kept.SdlDraws();
    SDL_SetTextureAlphaMod(entry->texture, fill.a);
    const SDL_FRect dst{left, top, static_cast<float>(entry->w), static_cast<float>(entry->h)};
    SDL_RenderCopyF(renderer, entry->texture, nullptr, &dst);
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
    if (impl->kept.Keeping()) {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vec2 p = vertices[i].position;
            x0 = i == 0 ? p.x : std::min(x0, p.x);
            y0 = i == 0 ? p.y : std::min(y0, p.y);
            x1 = i == 0 ? p.x : std::max(x1, p.x);
            y1 = i == 0 ? p.y : std::max(y1, p.y);
        }
        DrawCommand& call =
            impl->kept.Keep(DrawCommand::Kind::Geometry, Covering(x0, y0, x1 - x0, y1 - y0, kBoundsMargin));
        if (texture) {
            call.picture = texture;
            call.life = texture->LifeToken();
            call.pictureId = texture->Id();
        }
        call.vertices.assign(vertices.begin(), vertices.end());
        call.indices.assign(indices.begin(), indices.end());
        call.numbers = {static_cast<float>(blend), screenSize};
        return;
    }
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
    impl->kept.SdlDraws();
    SDL_RenderGeometry(renderer, sdl, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

void Renderer::SetClipRect(FRect rect) {
    const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    const int x1 = static_cast<int>(std::ceil(rect.x + rect.w)), y1 = static_cast<int>(std::ceil(rect.y + rect.h));
    const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (impl->kept.Keeping()) {
        DrawCommand& call = impl->kept.Keep(DrawCommand::Kind::Clip, {});
        call.numbers = {rect.x, rect.y, rect.w, rect.h};
        impl->kept.ClipKeptTo(blit::Rect{clip.x, clip.y, clip.w, clip.h});
        return;
    }
    SDL_RenderSetClipRect(renderer, &clip);
}

void Renderer::ClearClipRect() {
    if (impl->kept.Keeping()) {
        impl->kept.Keep(DrawCommand::Kind::Unclip, {});
        impl->kept.ClipKeptTo(std::nullopt);
        return;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
