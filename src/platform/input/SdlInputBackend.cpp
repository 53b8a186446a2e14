#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

/// SDL numbers buttons left 1, middle 2, right 3; the game numbers them primary 0, secondary 1, middle 2.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

Vec2 MousePixels(int x, int y, const SdlInputBackend::WindowMetrics& m) {
    const float sx = m.windowWidth > 0 && m.outputWidth > 0 ? float(m.outputWidth) / float(m.windowWidth) : 1.0f;
    const float sy = m.windowHeight > 0 && m.outputHeight > 0 ? float(m.outputHeight) / float(m.windowHeight) : 1.0f;
    return {float(x) * sx, float(y) * sy};
}

bool IsSizeChange(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED);
}

}  // namespace

SdlInputBackend::SdlInputBackend(SDL_Window* window) : window(window) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
}

SdlInputBackend::WindowMetrics SdlInputBackend::Metrics() const {
    WindowMetrics m;
    if (!window) return m;
    SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &m.outputWidth, &m.outputHeight) != 0)
        SDL_GetWindowSizeInPixels(window, &m.outputWidth, &m.outputHeight);
    return m;
}

void SdlInputBackend::Poll(int, InputFrame& out) {
    WindowMetrics metrics = Metrics();
    if (metrics.outputWidth > 0 && metrics.outputHeight > 0) {
        out.screenWidth = metrics.outputWidth;
        out.screenHeight = metrics.outputHeight;
    }
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (IsSizeChange(event)) {
            metrics = Metrics();
            resized = true;
        }
        Translate(event, metrics, out);
    }
    if (resized && onResize) onResize(metrics.outputWidth, metrics.outputHeight);
}

void SdlInputBackend::Translate(const SDL_Event& event, const WindowMetrics& metrics, InputFrame& out) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!readPointers || event.button.which == SDL_TOUCH_MOUSEID) return;
        const int button = ButtonIndex(event.button.button);
        if (button < 0) return;
        out.pointers.push_back({PointerDevice::Mouse,
                                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, button,
                                MousePixels(event.button.x, event.button.y, metrics)});
        return;
    }
    case SDL_MOUSEMOTION:
        if (!readPointers || event.motion.which == SDL_TOUCH_MOUSEID) return;
        out.pointers.push_back(
            {PointerDevice::Mouse, PointerAction::Move, 0, MousePixels(event.motion.x, event.motion.y, metrics)});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!readPointers || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) return;
        const Vec2 px{event.tfinger.x * float(metrics.outputWidth), event.tfinger.y * float(metrics.outputHeight)};
        const PointerAction action = event.type == SDL_FINGERDOWN   ? PointerAction::Down
                                     : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
        out.pointers.push_back({PointerDevice::Touch, action, id, px});
        if (action == PointerAction::Up) ReleaseFinger(id);
        return;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            out.focusLost = true;
            fingers.clear();  // the input module cancels them; their later lifts mean nothing
        } else if (IsSizeChange(event) && metrics.outputWidth > 0 && metrics.outputHeight > 0) {
            out.screenWidth = metrics.outputWidth;
            out.screenHeight = metrics.outputHeight;
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        out.focusLost = true;
        fingers.clear();
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.quitRequested = true;
        return;
    case SDL_KEYDOWN:
        if (!event.key.repeat) out.keysPressed.push_back(event.key.keysym.sym);
        return;
    default:
        return;
    }
}

int SdlInputBackend::FingerId(std::int64_t touchId, std::int64_t fingerId, bool assign) {
    for (const Finger& f : fingers)
        if (f.touchId == touchId && f.fingerId == fingerId) return f.id;
    if (!assign) return -1;
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers.push_back({touchId, fingerId, id});
    return id;
}

void SdlInputBackend::ReleaseFinger(int id) {
    std::erase_if(fingers, [id](const Finger& f) { return f.id == id; });
}

}  // namespace engine
