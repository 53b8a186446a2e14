#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct DrawCommand;
struct KeptDrawing;

/// A rectangle: (x, y) its top-left corner, w and h its size; pixels or fractions as each call says.
struct FRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    /// True when `p` lies inside: the left and top edges count, the right and bottom ones do not.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

/// Horizontal placement of text about its anchor point.
enum class TextAlign { Left, Center, Right };

/// How drawn colour combines with what is there: straight-alpha "over", or added light.
enum class BlendMode { Alpha, Additive };

/// A corner of a textured triangle: position in pixels, colour multiplied into the texture, uv 0..1 of
/// the texture with v down.
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// Which of SDL's renderers a window draws with. Auto takes the accelerated one unless its OpenGL is itself
/// a software rasteriser (llvmpipe and the like), where SDL's own software renderer costs less; on a machine
/// with no graphics card's device it takes the software one without loading OpenGL to ask.
enum class RendererKind { Auto, Software, Accelerated };

/// Draws into a window or an off-screen picture through SDL's 2D renderer. Every drawing call takes
/// pixels with the origin at the top left and y down, and is allowed only between BeginFrame and
/// EndFrame. One per output, on the game thread.
class Renderer {
public:
    /// A resizable portrait window (shrunk to fit the display, aspect kept) drawn by the renderer `kind`
    /// picks, or the software one when no accelerated renderer works. nullptr when there is no display.
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height,
                                                    RendererKind kind = RendererKind::Auto);
    /// An off-screen software renderer of width x height pixels; needs no display. The frame's pixels are
    /// made when a frame is first begun or read, so a run that draws nothing never holds them; if they cannot
    /// be made then, nothing is drawn, ReadPixels gives an empty picture and LastError says why.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    /// Why the last Create call failed, in SDL's words.
    static std::string LastError();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Size drawn at in pixels: the view size when one is set, else the output's, which follows window
    /// resizes from the next BeginFrame (or HandleResize).
    int Width() const { return viewWidth > 0 ? viewWidth : width; }
    int Height() const { return viewHeight > 0 ? viewHeight : height; }
    /// Re-reads the window's output size; BeginFrame does this too.
    void HandleResize();
    /// Draws every frame at `w` x `h` pixels whatever the output's size, shown scaled to fit the output
    /// with bars beside it (a recorded run plays at the size it was played at); 0 x 0 draws at the
    /// output's size again. Takes effect from the next BeginFrame; call between frames.
    void SetViewSize(int w, int h);

    /// Starts a frame filled with `clear`.
    void BeginFrame(Color clear);
    /// Starts a frame that keeps the last one's pixels, for a frame whose first drawing covers the whole
    /// output with opaque pixels.
    void BeginFrame();
    /// Ends the frame: shows it in the window without waiting for vertical sync (the caller paces frames);
    /// headless it only stays for reading back.
    void EndFrame();
    /// The last frame drawn (or the one being drawn), opaque RGBA; this works after EndFrame too (the software
    /// renderer draws into the window's own pixels, an accelerated one into a kept copy of the frame).
    PixelImage ReadPixels();
    /// Writes ReadPixels() as a PNG; false when it cannot be read or written.
    bool SaveScreenshot(const std::string& pngPath);

    /// Switches the window between covering its display (borderless, at the display's size) and the size and
    /// place it had before; nothing headless. The output size follows from the next BeginFrame.
    void ToggleFullscreen();
    /// The window, or nullptr headless.
    SDL_Window* Window() const { return window; }
    /// SDL's renderer; headless, null until the first frame is begun or read.
    SDL_Renderer* Native() const { return renderer; }

    /// Draws `texture` as a w x h rectangle rotated by `angleDegrees` clockwise on screen about its pivot,
    /// which lands on (x, y); `pivotFrac` is the pivot as a fraction of the rectangle from its top left.
    /// `flipX`/`flipY` mirror the picture within the rectangle. Unturned and unmirrored, a size drawn in two
    /// frames is scaled once and copied 1:1 after that (see quickCopies).
    void DrawTexture(const Texture& texture, float x, float y, float w, float h, float angleDegrees, Color tint,
                     Vec2 pivotFrac = {0.5f, 0.5f}, bool flipX = false, bool flipY = false,
                     BlendMode blend = BlendMode::Alpha);
    /// Draws the part `srcFrac` of the texture (fractions of its size, top left origin) into `dst`
    /// (pixels). A part reaching outside 0..1 repeats the texture, for scrolling; `mirrorRepeatX` flips every
    /// other repeat across so that a picture that does not tile meets itself without a seam. Rotated by
    /// `angleDegrees` clockwise about the centre of `dst`. Unturned, it is drawn like DrawTexture: the
    /// repeat is scaled once and its visible pieces copied 1:1, without blending when opaque.
    void DrawTexturePart(const Texture& texture, FRect srcFrac, FRect dst, Color tint, float angleDegrees = 0.0f,
                         bool mirrorRepeatX = false);
    /// Draws the share `fill` (0..1, clamped) of the texture in `dst`, swept clockwise from the top
    /// around the centre of `dst`, as for cooldown rings.
    void DrawRadial(const Texture& texture, FRect dst, float fill, Color tint);
    void FillRect(float x, float y, float w, float h, Color color);
    /// Draws one line of UTF-8 text in the bold sans font, `pixelSize` pixels high, with (x, y) its anchor:
    /// left end, centre or right end by `align`, centred vertically. `outlinePx` > 0 draws an outline of
    /// that many pixels in `outlineColor` behind it. Rendered strings are cached per text, size, outline and
    /// colours (the text's alpha aside); the least recently used go beyond 512 strings or kTextBytesKept
    /// (the strings of the frame under way stay). A line wider than one texture may be (8192 pixels at most) is cut with an
    /// ellipsis; one that cannot be rendered draws nothing and is not tried again while it stays cached.
    void DrawText(const std::string& utf8, float x, float y, int pixelSize, Color color,
                  TextAlign align = TextAlign::Left, float outlinePx = 0.0f, Color outlineColor = {0, 0, 0, 1});
    /// Width and line height in pixels of the text drawn without outline; {0, 0} when no font was found.
    Vec2 MeasureText(const std::string& utf8, int pixelSize);
    /// Textured triangles: each three `indices` pick the corners of one triangle. `texture` may be nullptr
    /// for plain colour; `screenSize` (pixels) picks the texture level, 0 meaning level 0.
    void DrawGeometry(const Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices,
                      BlendMode blend = BlendMode::Alpha, float screenSize = 0.0f);
    /// Restricts drawing to `rect` (pixels) until ClearClipRect.
    void SetClipRect(FRect rect);
    void ClearClipRect();

    /// Says that this frame draws only a layer over the whole output, leaving what lies below undrawn: the scaled
    /// copies of what is below are then not freed for going unused in it, so they are there when the layer goes
    /// (the copies' budget may still free them). Call between BeginFrame and EndFrame.
    void KeepCopiesUnderCover();

    /// Drawing calls made since BeginFrame, for measurements.
    int DrawCallCount() const { return drawCalls; }
    /// Pixel bytes the renderer keeps beside the pictures themselves, for measurements.
    struct HeldBytes {
        /// The pictures uploaded to the renderer: every level drawn in the last ten seconds.
        std::size_t uploads = 0;
        /// Scaled, turned and tinted copies: at most kCopyBytesKept.
        std::size_t copies = 0;
        /// Rendered strings: at most kTextBytesKept, more only while one frame draws more.
        std::size_t text = 0;
    };
    /// Bytes of scaled, turned and tinted copies kept at most; past it, the copies drawn longest ago make room
    /// (never one drawn in the frame under way: a draw that finds no room is scaled as it is drawn). A play frame
    /// at 1080 x 1920 draws about 14 MB of copies (the backdrop's repeat is 12 MB of it); twice that keeps a second
    /// backdrop and most turns of the spinning pieces.
    static constexpr std::size_t kCopyBytesKept = 32u << 20;
    /// Bytes of rendered strings kept across frames at most (a score counting up at 1080 x 1920 would
    /// otherwise keep hundreds of megabytes of its old values).
    static constexpr std::size_t kTextBytesKept = 6u << 20;
    HeldBytes Held() const;
    /// What the frame since BeginFrame made for the first time, for measurements: pictures uploaded, scaled or
    /// turned copies painted, strings rendered.
    struct FrameWork {
        int uploads = 0;
        int copies = 0;
        int texts = 0;
    };
    const FrameWork& MadeThisFrame() const;
    /// True when drawing goes through SDL's software renderer (the headless one, or a window without GPU).
    bool Software() const;
    /// Whether pictures and fills are drawn the quick way: opaque ones without blending, and on the software renderer,
    /// where scaling each frame costs the most, ones drawn at a steady size scaled once and then copied 1:1.
    /// The scaled copies are dropped when the output is resized and when they go unused for two seconds of
    /// frames. Off, every copy is blended and scaled by SDL as it is drawn: the reference a comparison draws
    /// against.
    bool quickCopies = true;
    /// Whether a frame is drawn again only where it differs from the last one. Each drawing call is then kept as it
    /// is made and drawn at EndFrame, inside the rectangles where this frame's calls differ from the last frame's
    /// (or everywhere, when that is most of the output or a call cannot be drawn in part), and only those rectangles
    /// are shown. For the software renderer drawing to its output, whose pixels stay from one frame to the next;
    /// on for a window there, off elsewhere. Takes effect from the next BeginFrame.
    bool redrawChangesOnly = false;
    /// Pixels the last EndFrame drew: the output's when it drew everything, fewer when it drew only changes.
    long RedrawnPixels() const;

private:
    struct Impl;
    Renderer();
    /// Makes the headless frame and its renderer unless they exist; false when there is none to draw into.
    bool MakeOutput();
    /// Draws the calls kept this frame: only where they differ from the last frame's when that can be done
    /// exactly, else all of them.
    void DrawKept();
    /// What the kept frame draws with: this renderer's drawing calls and clip, and its opaque copies of pictures
    /// over a solid fill.
    KeptDrawing KeptDrawingCalls();
    /// Makes one kept call.
    void Draw(const DrawCommand& call);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    /// The output's size.
    int width = 0;
    int height = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int drawCalls = 0;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
