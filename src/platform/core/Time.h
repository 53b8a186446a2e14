#pragma once

namespace engine {

/// Frame timing, read by handlers through Engine::GetTime(). Seconds throughout.
struct Time {
    /// Scaled duration of the last frame; a frame longer than maximumDeltaTime counts as that.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    /// deltaTime averaged over recent frames, for motion that should not stutter.
    float smoothDeltaTime = 0.0f;
    /// Length of one physics step; physics never sees the frame time.
    float fixedDeltaTime = 1.0f / 60.0f;
    /// 0 stops physics steps and scaled waits; 1 is real time.
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Scaled seconds since the current scene was loaded.
    float timeSinceLevelLoad = 0.0f;
    /// Scaled seconds since the engine started.
    double time = 0.0;
    double unscaledTime = 0.0;
    /// Frames completed so far; the frame being run has number frameCount + 1 until it ends.
    int frameCount = 0;
    /// Frames per second the window backend paces itself to.
    int targetFrameRate = 60;
    /// At most this many physics steps run in one frame; the rest of the backlog is dropped.
    int maxStepsPerFrame = 5;
};

}  // namespace engine
