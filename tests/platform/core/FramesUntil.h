#pragma once

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"

namespace test {

/// Runs 1/60-s frames of `engine` until `done` holds, for at most `limit` of wall time; true when it did.
/// Work the engine does aside (pictures, downloads) finishes on other threads, so the loop waits a little per frame.
template <class Done>
bool FramesUntil(engine::Engine& engine, Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        engine.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace test
