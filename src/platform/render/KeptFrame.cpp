/*
 * Records a frame's drawing calls and replays them at its end, in the damaged rectangles alone
 * where that is enough. Begin opens the frame, Keep fills the list, and DrawKept pairs pictures
 * with fills, compares the list with the last one and tries DrawInside before falling back to
 * DrawAll. The lists then swap, so this frame becomes the one the next is compared with. While a
 * call is replayed, the renderer reports back through NoteRoute, SdlDraws and DrawnUnder, and
 * those reports decide whether a partial replay may stand.
 */
#include "platform/render/KeptFrame.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

KeptFrame::~KeptFrame() { StopWatching(); }

void KeptFrame::Watch(SDL_Window* watched) {
    window = watched;
    windowId = SDL_GetWindowID(watched);
    SDL_AddEventWatch(&KeptFrame::Uncovered, this);
}

void KeptFrame::StopWatching() {
    // SDL holds a raw pointer to this object until the watch is removed; clearing the window
    // afterwards makes a second call, such as the destructor's, harmless.
    if (window) SDL_DelEventWatch(&KeptFrame::Uncovered, this);
    window = nullptr;
}

int KeptFrame::Uncovered(void* self, SDL_Event* event) {
    auto* kept = static_cast<KeptFrame*>(self);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != kept->windowId) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: kept->exposed = true; break;
        default: break;
    }
    return 0;
}

void KeptFrame::Begin(bool on, blit::Rect out) {
    keeping = on;
    output = out;
    // Calls drawn as they are made are not recorded, so the last list no longer describes the
    // output and must not be compared with.
    if (!on) lastShown = nullptr;
    callCount = 0;
    keptClip.reset();
}

DrawCommand& KeptFrame::Keep(DrawCommand::Kind kind, blit::Rect bounds) {
    // Slots are reused from frame to frame, so each field is reset below while the strings and
    // vectors can keep their storage. The reference returned holds only until the next Keep, which
    // may grow the list.
    if (callCount == calls.size()) calls.emplace_back();
    DrawCommand& call = calls[callCount++];
    call.kind = kind;
    call.picture = nullptr;
    call.life.reset();
    call.pictureId = 0;
    call.numbers.fill(0.0f);
    call.text.clear();
    call.vertices.clear();
    call.indices.clear();
    call.rounded = false;
    call.solid = 0;
    call.flatArea = {};
    call.found = nullptr;
    call.route = 0;
    bounds = blit::Intersection(bounds, output);
    call.bounds = keptClip ? blit::Intersection(bounds, *keptClip) : bounds;
    return call;
}

void KeptFrame::SdlDraws() {
    drewBySdl = true;
    // Only a call cut to a damage rectangle is at risk; in a whole replay `inside` is null and
    // nothing is flagged.
    if (inside && !blit::Contains(*inside, callBounds)) mustDrawAll = true;
}

void KeptFrame::CutTo(const blit::Rect* region, const KeptDrawing& drawing) {
    blit::Rect cut = region ? *region : blit::Rect{};
    if (region && drawClip) cut = blit::Intersection(cut, *drawClip);
    // An empty rectangle clips everything away.
    cut.w = std::max(0, cut.w);
    cut.h = std::max(0, cut.h);
    drawing.clip(&cut);
}

void KeptFrame::FindGrounds(const KeptDrawing& drawing) {
    flats.assign(callCount, Flat{});
    for (std::size_t i = 0; i < callCount; ++i) {
        const DrawCommand& picture = calls[i];
        const blit::Rect& lands = picture.flatArea;
        if (picture.kind != DrawCommand::Kind::Picture || lands.w <= 0 || lands.h <= 0) continue;
        for (std::size_t back = 1; back <= std::min(i, kGroundLookBack); ++back) {
            const std::size_t at = i - back;
            const DrawCommand& under = calls[at];
            // Calls on either side of a clip change are drawn under different clips, so the search
            // does not cross one.
            if (under.kind == DrawCommand::Kind::Clip || under.kind == DrawCommand::Kind::Unclip) break;
            // A fill leaves out one hole at most, so a second picture over the same fill does not
            // pair with it.
            if (under.kind == DrawCommand::Kind::Fill && under.solid != 0 && !flats[at].holed &&
                blit::Contains(under.flatArea, lands)) {
                // The pair is recorded only once the opaque copy is ready; otherwise the fill
                // would leave a hole that the picture does not cover fully.
                if (drawing.flatten(picture, under.solid)) {
                    flats[i].ground = under.solid;
                    flats[at].hole = lands;
                    flats[at].holed = true;
                }
                break;
            }
            // Something drawn between them where it lands would be lost under the opaque copy.
            if (blit::Intersection(under.bounds, lands).w > 0) break;
        }
    }
}

int KeptFrame::Make(std::size_t i, const KeptDrawing& drawing) {
    current = &flats[i];
    currentCall = &calls[i];
    const int counted = drawing.draw(calls[i]);
    current = nullptr;
    currentCall = nullptr;
    return counted;
}

int KeptFrame::DrawOne(std::size_t i, const KeptDrawing& drawing) {
    // The route is built up by NoteRoute while the call is drawn, so it starts from zero and is
    // stored with the call for the next frame's comparison.
    route = 0;
    const int counted = Make(i, drawing);
    calls[i].route = route;
    return counted;
}

void KeptFrame::DrawAll(const KeptDrawing& drawing) {
    damage.All(output);
    drawnCalls = 0;
    drawClip.reset();
    drawing.clip(nullptr);
    for (std::size_t i = 0; i < callCount; ++i) drawnCalls += DrawOne(i, drawing);
}

bool KeptFrame::DrawInside(const KeptDrawing& drawing) {
    const std::vector<blit::Rect>& rects = damage.Rects();
    drawnCalls = 0;
    drawClip.reset();
    for (std::size_t i = 0; i < callCount; ++i) {
        DrawCommand& call = calls[i];
        route = 0;
        drewBySdl = false;
        callBounds = call.bounds;
        if (call.kind == DrawCommand::Kind::Clip || call.kind == DrawCommand::Kind::Unclip) {
            // Clip calls are replayed whatever the damage, because the clip they set through
            // DrawnUnder limits every later CutTo.
            Make(i, drawing);
            continue;
        }
        bool drawn = false;
        for (const blit::Rect& rect : rects) {
            if (blit::Intersection(rect, call.bounds).w <= 0) continue;
            inside = &rect;
            CutTo(&rect, drawing);
            const int counted = Make(i, drawing);
            // A call drawn into a second rectangle is still one call.
            if (!drawn) {
                drawnCalls += counted;
                // Only the first rectangle's route is stored; later rectangles go on mixing into
                // `route`, which would make it depend on how many there were.
                call.route = route;
            }
            drawn = true;
        }
        inside = nullptr;
        if (!drawn) {
            // Drawn to nothing, so that it finds and keeps its copies as it would drawn whole.
            outside = true;
            CutTo(nullptr, drawing);
            drawnCalls += DrawOne(i, drawing);
            outside = false;
        }
        if (mustDrawAll) return false;
        const int match = matched[i];
        // Told apart only by where it lands, it must have been copied 1:1 (not scaled from its fine numbers).
        if (match >= 0 && call.rounded && drewBySdl) return false;
        // A repeated call whose copies were found differently may give other pixels outside the
        // damage too, where the old ones would stay.
        if (match >= 0 && lastCalls[static_cast<std::size_t>(match)].route != call.route) return false;
    }
    return true;
}

bool KeptFrame::DrawKept(const void* shown, bool quick, const KeptDrawing& drawing) {
    // Keeping ends before the replay, so Keeping() is already false when the renderer's own
    // drawing runs.
    keeping = false;
    FindGrounds(drawing);
    const bool same = lastShown && lastShown == shown && !exposed && lastOutput.w == output.w &&
                      lastOutput.h == output.h && quick == lastQuick;
    bool part = false;
    if (same) {
        damage.Compare(output, {lastCalls.data(), lastCallCount}, {calls.data(), callCount}, matched);
        // Past half the output, drawing the rest too costs less than telling the calls apart.
        part = damage.Area() * 2 <= static_cast<long>(output.w) * output.h;
    }
    if (part && !DrawInside(drawing)) part = false;
    inside = nullptr;
    outside = false;
    // A refusal by DrawInside leaves this set, and it would make the next partial replay fail at
    // its first drawn call.
    mustDrawAll = false;
    // DrawAll also replaces the damage with the whole output, so Damage() matches what was drawn
    // even after a partial attempt was given up.
    if (!part) DrawAll(drawing);
    // Swapped only after drawing, since DrawInside reads the old routes and writes the new ones;
    // the old list's storage serves the next frame.
    std::swap(calls, lastCalls);
    lastCallCount = callCount;
    callCount = 0;
    lastShown = shown;
    lastOutput = output;
    lastQuick = quick;
    exposed = false;
    return part;
}

void KeptFrame::DrawSoFar(const KeptDrawing& drawing) {
    keeping = false;
    FindGrounds(drawing);
    DrawAll(drawing);
    callCount = 0;
    // The output now holds only part of a frame and the lists were not swapped, so the next kept
    // frame has nothing valid to compare with.
    lastShown = nullptr;
}

}  // namespace engine
