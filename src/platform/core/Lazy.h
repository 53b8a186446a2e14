#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

namespace engine {

/// A value given at once or made by a function on its first read, then kept: for what is costly to make and
/// may never be needed (a picture's pixels, a sound's samples). Reads may come from any thread at once: the
/// first one makes the value, the others wait for it. Not copyable.
template <class T>
class Lazy {
public:
    explicit Lazy(T given) : value(std::move(given)), made(true) {}
    /// `make` runs once, on the thread of the first read; it must not read this Lazy.
    explicit Lazy(std::function<T()> make) : make(std::move(make)) {}
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    /// The value, made now if it is not yet.
    const T& Get() const {
        if (!made.load(std::memory_order_acquire)) Make();
        return value;
    }
    /// True once the value exists; a read then costs one atomic load.
    bool Made() const { return made.load(std::memory_order_acquire); }

private:
    void Make() const {
        const std::lock_guard<std::mutex> lock(mutex);
        if (made.load(std::memory_order_relaxed)) return;
        value = std::exchange(make, nullptr)();
        made.store(true, std::memory_order_release);
    }

    mutable std::function<T()> make;
    mutable T value{};
    mutable std::atomic<bool> made{false};
    mutable std::mutex mutex;
};

}  // namespace engine
