#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/render/DrawCommand.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/PixelBlit.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// What a kept frame draws with: the renderer's own drawing.
struct KeptDrawing {
    /// Makes one kept call; gives how many drawing calls it counted.
    std::function<int(const DrawCommand&)> draw;
    /// Sets the clip to the rectangle given (an empty one clips everything away), or to none when null.
    std::function<void(const blit::Rect*)> clip;
    /// Readies `picture` to be drawn as one opaque copy of itself over the solid pixel `ground` (0xAARRGGBB); false
    /// when it cannot be, and it is then drawn as asked.
    std::function<bool(const DrawCommand& picture, std::uint32_t ground)> flatten;
};

/// The frame a window draws only where it changed (Renderer::redrawChangesOnly): this frame's drawing calls, kept
/// as they are made, the last frame's as they were drawn, the damage between them, the clip each call is made and
/// drawn under, and a watch on the window for when what it shows may be gone. At the frame's end it draws the kept
/// calls through the renderer's own drawing, inside the damage when that gives exactly the pixels of a whole frame,
/// else everywhere. One per renderer, on the game thread.
class KeptFrame {
public:
    KeptFrame() = default;
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    /// Hears when `window` is uncovered, shown again or resized, so that the next frame is drawn whole. Call once,
    /// before the first frame; the watch ends with this object.
    void Watch(SDL_Window* window);
    /// Ends the watch, if any; call before the window and SDL's video go.
    void StopWatching();

    /// Starts a frame over `output` (pixels): its calls are kept when `on`; when not, they are drawn as they are
    /// made and the next kept frame is drawn whole.
    void Begin(bool on, blit::Rect output);
    /// True from Begin(true) until the kept calls are drawn.
    bool Keeping() const { return keeping; }
    /// A kept call of `kind` that may change the pixels `bounds` (cut to the output and the clip it is made under),
    /// its other fields reset. Only while Keeping().
    DrawCommand& Keep(DrawCommand::Kind kind, blit::Rect bounds);
    /// The clip, in whole pixels, the calls kept from now on are made under; none when drawing is not clipped.
    void ClipKeptTo(std::optional<blit::Rect> clip) { keptClip = clip; }

    /// Ends the frame: draws the kept calls with `drawing`, only inside the damage when the output `shown` (compared
    /// by address) still holds the last frame as it was drawn with the same `quick` choice, else all of them; stops
    /// keeping. True when only the damage was drawn, the rectangles Damage() gives.
    bool DrawKept(const void* shown, bool quick, const KeptDrawing& drawing);
    /// Draws the calls kept so far, all of them, and stops keeping; the next kept frame is drawn whole. For a frame
    /// read before it ends.
    void DrawSoFar(const KeptDrawing& drawing);
    /// Where the last DrawKept (or DrawSoFar) drew.
    const FrameDamage& Damage() const { return damage; }
    /// Drawing calls the last DrawKept counted, each call once however many rectangles it was drawn in.
    int DrawnCalls() const { return drawnCalls; }

    /// For the renderer while a kept call is drawn: true when the call is cut to a part of the output (or to nothing),
    /// so that a clear keeps to the clip as a fill does.
    bool CutToPart() const { return inside != nullptr || outside; }
    /// The call being drawn found (or went without) the copy keyed `what`: a call drawn another way than last frame
    /// cannot be drawn in part.
    void NoteRoute(std::uint64_t what, bool found) { route = (route ^ (what * 2 + (found ? 1 : 0))) * 0x100000001B3ull; }
    /// The call being drawn draws through SDL, whose scaled copies sample otherwise when cut by a clip (its triangles
    /// are held to the same): it must then lie wholly inside the rectangle it is cut to, else the frame draws whole.
    void SdlDraws();
    /// The solid pixel (0xAARRGGBB) the picture being drawn lies on, to be drawn as one opaque copy of itself over it;
    /// 0 when it is drawn as asked.
    std::uint32_t Ground() const { return current ? current->ground : 0; }
    /// The pixels the fill being drawn leaves to the picture drawn over them as one opaque copy; null when none.
    const blit::Rect* Hole() const { return current && current->holed ? &current->hole : nullptr; }
    /// What the renderer found for the call being drawn as it was kept (DrawCommand::found); null when none.
    const void* Found() const { return currentCall ? currentCall->found : nullptr; }
    /// Calls looked back over, from a picture, for the solid fill it lies on.
    static constexpr std::size_t kGroundLookBack = 4;
    /// The call being drawn set the renderer's clip to `clip` (none: unclipped), which the calls after it are made
    /// under as they are drawn.
    void DrawnUnder(std::optional<blit::Rect> clip) { drawClip = clip; }

private:
    /// How a kept call is drawn other than as asked: a picture over the solid pixel `ground`, a fill around `hole`.
    struct Flat {
        std::uint32_t ground = 0;
        blit::Rect hole{};
        bool holed = false;
    };
    /// Pairs each picture that lies wholly on a solid fill, with nothing drawn between them where it lands, with that
    /// fill, when `drawing` can ready its opaque copy: the pixels come out the same, drawn once instead of twice.
    void FindGrounds(const KeptDrawing& drawing);
    /// Draws every kept call as it was asked for.
    void DrawAll(const KeptDrawing& drawing);
    /// Draws the kept calls inside the damage (each call elsewhere only looks up its copies); false when a call
    /// must be drawn whole instead.
    bool DrawInside(const KeptDrawing& drawing);
    /// Draws call `i` noting its route and whether SDL drew it; gives the drawing calls it counted.
    int DrawOne(std::size_t i, const KeptDrawing& drawing);
    /// Draws call `i` as it stands; gives the drawing calls it counted.
    int Make(std::size_t i, const KeptDrawing& drawing);
    /// Sets the clip for the next call to `region` within the clip it is drawn under; to nothing when null.
    void CutTo(const blit::Rect* region, const KeptDrawing& drawing);
    static int Uncovered(void* self, SDL_Event* event);

    bool keeping = false;
    blit::Rect output{};
    /// This frame's calls (the first `callCount`) and the last frame's as drawn (the first `lastCallCount`).
    std::vector<DrawCommand> calls, lastCalls;
    std::size_t callCount = 0, lastCallCount = 0;
    /// The output shows lastCalls drawn, on `lastShown` at the size `lastOutput` with `lastQuick`.
    const void* lastShown = nullptr;
    blit::Rect lastOutput{};
    bool lastQuick = true;
    /// The window was uncovered or shown again, so what it shows may be gone.
    bool exposed = false;
    SDL_Window* window = nullptr;
    std::uint32_t windowId = 0;
    /// For each of this frame's calls, the index of the last frame's it repeats, or -1.
    std::vector<int> matched;
    FrameDamage damage;
    int drawnCalls = 0;
    /// The clip the calls are made under as they are kept.
    std::optional<blit::Rect> keptClip;
    /// While the kept calls are drawn: the clip they were made under, the rectangle of damage the call being drawn
    /// is cut to (or `outside` every one, where it only looks up its copies), and its bounds.
    std::optional<blit::Rect> drawClip;
    const blit::Rect* inside = nullptr;
    bool outside = false;
    blit::Rect callBounds{};
    /// A call cut to a rectangle would not draw there what it draws whole.
    bool mustDrawAll = false;
    /// The call being drawn went through SDL.
    bool drewBySdl = false;
    /// The copies the call being drawn found or went without, mixed.
    std::uint64_t route = 0;
    /// How each kept call is drawn, and the one being drawn (null outside the drawing of kept calls).
    std::vector<Flat> flats;
    const Flat* current = nullptr;
    const DrawCommand* currentCall = nullptr;
};

}  // namespace engine
