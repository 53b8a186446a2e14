#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace game {

/// Passes every call on to another device and reports each sound started, so the trace sees the sounds
/// of the window backend as well as the headless one.
class TracedAudioDevice final : public engine::AudioDevice {
public:
    /// `onPlay` gets the clip's name at every one-shot and every music start (null clips excepted).
    TracedAudioDevice(std::unique_ptr<engine::AudioDevice> inner, std::function<void(const std::string&)> onPlay);

    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    void BeginFrame() override;
    bool Audible() const override { return inner->Audible(); }

private:
    std::unique_ptr<engine::AudioDevice> inner;
    std::function<void(const std::string&)> onPlay;
};

}  // namespace game
