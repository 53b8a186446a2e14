#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// Awaited inside a Routine: resume in the next frame.
struct NextFrame {};

/// Awaited inside a Routine: resume once this many scaled seconds have passed (stands still at time scale 0).
struct WaitSeconds {
    float seconds = 0.0f;
};

/// A timed sequence: a coroutine that awaits NextFrame or WaitSeconds.
/// It does nothing until handed to Component::StartCoroutine, whose owner's scheduler then steps it;
/// it ends early when its owner object is destroyed or deactivated.
class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        float seconds = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    /// Gives up ownership of the coroutine frame, for the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

}  // namespace engine
