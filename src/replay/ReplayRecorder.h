#pragma once

#include "replay/ReplayRun.h"

namespace game {

/// Builds a ReplayRun frame by frame; keeps sizes and the ads' state only when they change.
class ReplayRecorder {
public:
    /// Starts afresh with the run's fixed values (frames, score and events are filled in as it goes).
    explicit ReplayRecorder(ReplayRun header);

    /// The input gathered at the start of run frame `frame`.
    void Input(int frame, const engine::InputFrame& input);
    /// The size the game draws at, read at the start of run frame `frame`.
    void View(int frame, int width, int height);
    /// A rewarded-video hook called in run frame `frame` (`hook` as ReplayEvent::hook).
    void Hook(int frame, int hook, int adType, bool finished);
    /// What the ads hold after the frame's start.
    void Ads(int frame, float timeScale, bool fullScreen, const std::vector<engine::FRect>& banners);

    /// The run so far, ended at `frames` with `score`; `deathFrame` 0 when the snake never died.
    ReplayRun Finish(int frames, int score, int deathFrame);

private:
    ReplayEvent& Add(int frame, ReplayEvent::Kind kind);

    ReplayRun run;
    int inputWidth = 0;
    int inputHeight = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    float timeScale = 1.0f;
    bool fullScreen = false;
    std::vector<engine::FRect> banners;
};

}  // namespace game
