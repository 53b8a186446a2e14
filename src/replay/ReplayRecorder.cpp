/*
 * Collects what reaches a run from outside into a list of events. Pointer, key, controller, focus
 * and hook events are stored as they come, while sizes and the ads' state are compared with the
 * last known values and stored only on a change. Calls must come in frame order, because the file
 * format stores distances between frames.
 */
#include "replay/ReplayRecorder.h"

#include <utility>

namespace game {

namespace {

// Exact comparison, order included: the same rectangles in another order count as a change.
bool Same(const std::vector<engine::FRect>& a, const std::vector<engine::FRect>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) return false;
    return true;
}

}  // namespace

// `run` is declared before the sizes, so it is already filled when they are read from it. Starting
// from the header's size means an unchanged screen adds no event.
ReplayRecorder::ReplayRecorder(ReplayRun header)
    : run(std::move(header)), inputWidth(run.width), inputHeight(run.height), viewWidth(run.width),
      viewHeight(run.height) {
    run.events.clear();
}

// The reference is valid only until the next Add, which may move the list's storage.
ReplayEvent& ReplayRecorder::Add(int frame, ReplayEvent::Kind kind) {
    ReplayEvent& e = run.events.emplace_back();
    e.frame = frame;
    e.kind = kind;
    return e;
}

// Within a frame, events are grouped by type, with a new screen size first; the order between,
// say, a key and a pointer is not kept.
void ReplayRecorder::Input(int frame, const engine::InputFrame& input) {
    using Kind = ReplayEvent::Kind;
    if (input.screenWidth > 0 && input.screenHeight > 0 &&
        (input.screenWidth != inputWidth || input.screenHeight != inputHeight)) {
        inputWidth = input.screenWidth;
        inputHeight = input.screenHeight;
        ReplayEvent& e = Add(frame, Kind::InputScreen);
        e.width = inputWidth;
        e.height = inputHeight;
    }
    for (const engine::PointerEvent& p : input.pointers) Add(frame, Kind::Pointer).pointer = p;
    for (const engine::KeyEvent& k : input.keys) Add(frame, Kind::Key).key = k;
    for (const engine::GamepadEvent& g : input.gamepads) Add(frame, Kind::Gamepad).gamepad = g;
    if (input.focusLost) Add(frame, Kind::FocusLost);
}

void ReplayRecorder::View(int frame, int width, int height) {
    if (width == viewWidth && height == viewHeight) return;
    viewWidth = width;
    viewHeight = height;
    ReplayEvent& e = Add(frame, ReplayEvent::Kind::View);
    e.width = width;
    e.height = height;
}

void ReplayRecorder::Hook(int frame, int hook, int adType, bool finished) {
    ReplayEvent& e = Add(frame, ReplayEvent::Kind::Hook);
    e.hook = hook;
    e.adType = adType;
    e.finished = finished;
}

void ReplayRecorder::Ads(int frame, float scale, bool full, const std::vector<engine::FRect>& rects) {
    if (scale == timeScale && full == fullScreen && Same(rects, banners)) return;
    timeScale = scale;
    fullScreen = full;
    banners = rects;
    ReplayEvent& e = Add(frame, ReplayEvent::Kind::Ads);
    e.timeScale = scale;
    e.fullScreen = full;
    e.banners = rects;
}

// Returns a copy, so the recorder keeps its events and can go on.
ReplayRun ReplayRecorder::Finish(int frames, int score, int deathFrame) {
    run.frames = frames;
    run.score = score;
    run.deathFrame = deathFrame;
    return run;
}

}  // namespace game
