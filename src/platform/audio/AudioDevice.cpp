/*
 * Gives the audio device interface's virtual destructor its one definition.
 */
#include "platform/audio/AudioDevice.h"

namespace engine {

AudioDevice::~AudioDevice() = default;

}  // namespace engine
