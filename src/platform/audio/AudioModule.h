#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace engine {

/// Holds the program's audio backend for the audio sources of every scene.
class AudioModule : public EngineModule {
public:
    explicit AudioModule(std::unique_ptr<AudioDevice> backend) : device(std::move(backend)) {}
    AudioDevice& Device() { return *device; }
    void BeginFrame() override { device->BeginFrame(); }

private:
    std::unique_ptr<AudioDevice> device;
};

}  // namespace engine
