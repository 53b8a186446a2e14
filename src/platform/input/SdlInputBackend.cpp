/*
 * Feeds SDL's event queue into an InputFrame. Poll measures the window, drains the queue and gives
 * each event to Translate, which scales positions to output pixels and leaves the types it does
 * not handle to TranslateGamepad. Two lists last from frame to frame: `fingers` maps SDL's touch
 * and finger ids to small numbers, and `pads` holds the controllers opened here, so that they are
 * opened once and can be closed.
 */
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
    // Translate drops a button numbered -1.
    default: return -1;
    }
}

Vec2 MousePixels(int x, int y, const SdlInputBackend::WindowMetrics& m) {
    // SDL gives mouse positions in window units, which can be larger than pixels on a high-density
    // display: with a window 800 wide and an output 1600 wide, x = 100 becomes 200. A size that is
    // not positive leaves the scale at 1.
    const float sx = m.windowWidth > 0 && m.outputWidth > 0 ? float(m.outputWidth) / float(m.windowWidth) : 1.0f;
    const float sy = m.windowHeight > 0 && m.outputHeight > 0 ? float(m.outputHeight) / float(m.windowHeight) : 1.0f;
    return {float(x) * sx, float(y) * sy};
}

// Controller buttons and axes keep SDL's numbering.
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(GamepadButton::A));
// TranslateGamepad passes SDL's numbers on unconverted, so the build must stop if the two
// numberings drift apart. The checks cover the ends of the ranges and one button between, not each
// entry.
static_assert(SDL_CONTROLLER_BUTTON_START == static_cast<int>(GamepadButton::Start));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DpadRight));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == kGamepadButtonCount);
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(GamepadAxis::LeftX));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT + 1 == kGamepadAxisCount);

bool IsSizeChange(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED);
}

}  // namespace

SdlInputBackend::SdlInputBackend(SDL_Window* window) : window(window) {
    // Mouse input makes no touch events, but touches do make mouse events, marked
    // SDL_TOUCH_MOUSEID. Translate skips those, so a tap is not reported twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Without controllers the game plays as well: a failure here only means no gamepad.
    if (window) ownsControllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInputBackend::~SdlInputBackend() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;  // SDL_Quit has closed everything already
    // Controllers are closed before the subsystem goes down. The lookup by instance id yields null
    // for one SDL no longer has open.
    for (int pad : pads)
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(pad)) SDL_GameControllerClose(controller);
    if (ownsControllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInputBackend::WindowMetrics SdlInputBackend::Metrics() const {
    WindowMetrics m;
    if (!window) return m;
    SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    // The renderer's own output size comes first; the window's size in pixels stands in when there
    // is no renderer or the query fails.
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
            // Measured again at once, so that events later in the queue are scaled with the new
            // size.
            metrics = Metrics();
            resized = true;
        }
        Translate(event, metrics, out);
    }
    // Called after the queue is drained, so several size changes in one frame cause a single call,
    // with the latest size.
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
        // Only a finger going down may get a new id. A move or lift of an unknown finger, for
        // instance one forgotten on focus loss, gives -1 and is dropped.
        const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) return;
        // SDL reports touches as fractions of the window, so 0.5 on an output 1080 wide becomes
        // pixel 540.
        const Vec2 px{event.tfinger.x * float(metrics.outputWidth), event.tfinger.y * float(metrics.outputHeight)};
        const PointerAction action = event.type == SDL_FINGERDOWN   ? PointerAction::Down
                                     : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
        out.pointers.push_back({PointerDevice::Touch, action, id, px});
        // Done after the event is stored; from here on the number is free for the next finger.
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
    case SDL_KEYUP:
        if (!event.key.repeat) out.keys.push_back({event.key.keysym.sym, event.type == SDL_KEYDOWN});
        return;
    default:
        TranslateGamepad(event, out);
        return;
    }
}

void SdlInputBackend::TranslateGamepad(const SDL_Event& event, InputFrame& out) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added controller `which` is a device index, while in the other controller events
        // it is the instance id kept in `pads`.
        OpenPad(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int pad = event.cdevice.which;
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(pad)) SDL_GameControllerClose(controller);
        std::erase(pads, pad);
        out.gamepads.push_back({GamepadEvent::Kind::Removed, pad});
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons numbered past the end of GamepadButton are dropped, so `index` stays valid for
        // that enum.
        if (event.cbutton.button >= kGamepadButtonCount) return;
        out.gamepads.push_back({GamepadEvent::Kind::Button, event.cbutton.which, event.cbutton.button,
                                event.type == SDL_CONTROLLERBUTTONDOWN, 0.0f});
        return;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis >= kGamepadAxisCount) return;
        // The axis is a signed 16-bit value, and -32768 / 32767 falls slightly below -1; the clamp
        // restores the promised range.
        out.gamepads.push_back({GamepadEvent::Kind::Axis, event.caxis.which, event.caxis.axis, false,
                                std::clamp(float(event.caxis.value) / 32767.0f, -1.0f, 1.0f)});
        return;
    default:
        return;
    }
}

void SdlInputBackend::OpenPad(int device) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(device)) return;
    const int pad = SDL_JoystickGetDeviceInstanceID(device);
    // SDL counts each open of the same controller, so a second open would need a second close; a
    // controller already listed is skipped.
    if (pad < 0 || std::find(pads.begin(), pads.end(), pad) != pads.end()) return;
    if (SDL_GameControllerOpen(device)) pads.push_back(pad);
}

int SdlInputBackend::FingerId(std::int64_t touchId, std::int64_t fingerId, bool assign) {
    for (const Finger& f : fingers)
        if (f.touchId == touchId && f.fingerId == fingerId) return f.id;
    if (!assign) return -1;
    // Takes the smallest number not in use: with fingers 0, 1 and 2 down, lifting 1 makes the next
    // finger 1 again.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers.push_back({touchId, fingerId, id});
    return id;
}

void SdlInputBackend::ReleaseFinger(int id) {
    std::erase_if(fingers, [id](const Finger& f) { return f.id == id; });
}

}  // namespace engine
