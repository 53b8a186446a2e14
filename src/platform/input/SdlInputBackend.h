#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/InputBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// Input from SDL's event queue: mouse, fingers, keys, game controllers and the window's focus, size and
/// closing. Mouse events that SDL makes up from touches are dropped (each press counts once, as a touch);
/// SDL is told not to make touches from the mouse. Controllers are read through SDL's game-controller
/// API: each one is opened when SDL reports it plugged in (those already plugged in at start included)
/// and closed when it is unplugged. Game thread only.
class SdlInputBackend : public InputBackend {
public:
    /// The window's size in its own coordinates and the size of its output in pixels.
    struct WindowMetrics {
        int windowWidth = 0;
        int windowHeight = 0;
        int outputWidth = 0;
        int outputHeight = 0;
    };

    /// `window`: the game's window, whose output size maps mouse and finger positions to pixels. Sets
    /// SDL's touch hints, so it may come before or after SDL_Init. With a window it also starts SDL's
    /// game-controller subsystem; without one (checking events without a display) it does not.
    explicit SdlInputBackend(SDL_Window* window);
    /// Closes the controllers it opened, unless SDL has already been shut down.
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    /// Empties SDL's event queue (SDL_PollEvent) into `out` and reports the output size.
    /// Needs SDL's video subsystem.
    void Poll(int frame, InputFrame& out) override;

    /// Adds what `event` means to `out`, positions mapped with `metrics`; events of no interest add
    /// nothing. Needs no window, so events can be checked without a display.
    void Translate(const SDL_Event& event, const WindowMetrics& metrics, InputFrame& out);

    /// The window's current metrics (the renderer's output size when the window has a renderer).
    WindowMetrics Metrics() const;

    /// Called after a Poll that saw the window change size, with the output size in pixels.
    std::function<void(int width, int height)> onResize;
    /// False drops mouse and finger events (while a script plays the pointer); window events still count.
    bool readPointers = true;

private:
    struct Finger {
        std::int64_t touchId = 0;
        std::int64_t fingerId = 0;
        int id = 0;
    };

    /// The small id given to an SDL finger; -1 when it has none and `assign` is false.
    int FingerId(std::int64_t touchId, std::int64_t fingerId, bool assign);
    void ReleaseFinger(int id);
    void TranslateGamepad(const SDL_Event& event, InputFrame& out);
    /// Opens the controller at SDL device index `device` unless it is open already.
    void OpenPad(int device);

    SDL_Window* window;
    bool ownsControllerSubsystem = false;
    /// Instance ids of the controllers this backend opened.
    std::vector<int> pads;
    /// Fingers down, with the lowest free small id given to each press.
    std::vector<Finger> fingers;
};

}  // namespace engine
