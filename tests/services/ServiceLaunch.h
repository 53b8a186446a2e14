#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/LevelGame.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/core/FramesUntil.h"
#include "platform/net/HttpModule.h"
#include "platform/storage/PrefsStore.h"

namespace testsupport {

/// One launch of the game as the menu's services see it: saves and data folder in `dataDir` (so a
/// later launch on the same folder finds them), HTTP with one-second time-outs, a screen of the given
/// size with the user interface, and the LevelGame holder. Counts the finished requests.
class ServiceLaunch {
public:
    explicit ServiceLaunch(const std::string& dataDir, int width = 540, int height = 960);
    ~ServiceLaunch();

    engine::Engine engine;
    engine::PrefsStore* prefs = nullptr;
    engine::HttpModule* http = nullptr;
    engine::BackgroundWork* work = nullptr;
    game::LevelGame* level = nullptr;
    /// Requests finished so far, whoever asked.
    int finished = 0;

    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    /// Runs frames until `done` holds, for at most `limit`; true when it did.
    template <class Done>
    bool RunUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return test::FramesUntil(engine, done, limit);
    }
    /// Runs frames until `count` requests have finished and the work they started aside is done.
    bool RunUntilFinished(int count) {
        return RunUntil([&] { return finished >= count && work->Pending() == 0; });
    }
};

}  // namespace testsupport
