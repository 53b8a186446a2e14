/*
 * Opens SDL_mixer's output in one fixed format and plays clips through it as raw chunks. Both play
 * calls get their chunk from ChunkFor, which converts a clip on first use and keeps it until the
 * device is destroyed, so memory grows with the number of different clips played. Channel 0
 * carries the music and the others form a group for one-shots.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;
// Set by Create only after its checks have passed, and cleared last in the destructor. A second
// device would share SDL_mixer's global channels, and destroying either would silence both.
bool deviceAlive = false;

std::string& LastErrorText() {
    static std::string text;
    return text;
}

/// Null from Create, with `why` kept for LastError.
std::unique_ptr<MixerAudioDevice> Refused(std::string why) {
    LastErrorText() = std::move(why);
    return nullptr;
}

int ToMixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also catches NaN
    // Full volume is MIX_MAX_VOLUME (128), so 0.5 becomes 64 and anything above 1 is held at 128.
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

/// The clip's mono samples as interleaved stereo at the output rate, linearly interpolated.
std::vector<std::int16_t> ToOutputFrames(const AudioClip& clip) {
    const std::vector<std::int16_t>& in = clip.Samples();
    std::vector<std::int16_t> out;
    if (in.empty() || clip.SampleRate() <= 0) return out;
    if (clip.SampleRate() == MixerAudioDevice::kSampleRate) {
        out.resize(in.size() * 2);
        for (std::size_t i = 0; i < in.size(); ++i) out[2 * i] = out[2 * i + 1] = in[i];
        return out;
    }
    // Input samples per output frame. A 22050 Hz clip has step 0.5, so 3 samples make 6 frames;
    // frame 5 reads position 2.5, where a and b are both held at index 2 and the last sample
    // repeats instead of reading past the end.
    const double step = static_cast<double>(clip.SampleRate()) / MixerAudioDevice::kSampleRate;
    const auto frames = static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) / step));
    out.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const std::size_t a = std::min(static_cast<std::size_t>(pos), in.size() - 1);
        const std::size_t b = std::min(a + 1, in.size() - 1);
        const double frac = pos - static_cast<double>(a);
        const auto s = static_cast<std::int16_t>(std::lround(in[a] + (in[b] - in[a]) * frac));
        out[2 * i] = out[2 * i + 1] = s;
    }
    return out;
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Create() {
    if (deviceAlive) return Refused("another sound output is open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Refused(SDL_GetError());
    // No allowed changes: SDL converts for the card, so chunks can be built in exactly this format.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // Copied before the subsystem is closed, since the returned text lives in SDL's own error
        // buffer, which later calls may overwrite.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Refused(std::move(why));
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Raw chunks carry no format of their own, so a different rate, sample format or channel count
    // would play them wrongly. Every failure after opening must undo both the open and the
    // subsystem start.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != kSampleRate || format != AUDIO_S16SYS ||
        channels != 2 || Mix_AllocateChannels(kChannels) != kChannels) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Refused("the sound output does not take 44100 Hz 16-bit stereo");
    }
    // Reserving the first channel keeps it out of SDL_mixer's own choice of a free channel; the
    // group holds channels 1 to 31, so a one-shot can't cut the music.
    Mix_ReserveChannels(1);
    Mix_GroupChannels(kMusicChannel + 1, kChannels - 1, kEffectGroup);
    deviceAlive = true;
    LastErrorText().clear();
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

const std::string& MixerAudioDevice::LastError() { return LastErrorText(); }

MixerAudioDevice::~MixerAudioDevice() {
    // Order matters: playback stops first because it reads the cached frames, then the chunks are
    // freed, and only then do the buffers they point into go.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : cache) Mix_FreeChunk(converted.chunk);
    cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceAlive = false;
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return nullptr;
    auto found = cache.find(clip.get());
    if (found != cache.end()) return found->second.chunk;
    Converted converted{clip, ToOutputFrames(*clip), nullptr};
    // An empty clip is cached too, with a null chunk, so later plays find it without converting
    // again.
    if (!converted.frames.empty()) {
        // The chunk refers to the frames without copying them, so the vector must not be resized
        // afterwards.
        converted.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.frames.data()),
                                            static_cast<Uint32>(converted.frames.size() * sizeof(std::int16_t)));
    }
    // The vector's buffer survives the move into the map, so the chunk stays valid.
    return cache.emplace(clip.get(), std::move(converted)).first->second.chunk;
}

void MixerAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) {
        // No channel in the group is free, so the one playing longest is halted and reused.
        channel = Mix_GroupOldest(kEffectGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    // The channel is idle, so its volume can be set before the first sample is mixed.
    Mix_Volume(channel, ToMixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    // Halted before the chunk is looked up, so that an empty clip leaves silence and not the
    // earlier music.
    Mix_HaltChannel(kMusicChannel);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(kMusicChannel, ToMixerVolume(volume));
    // A loop count of -1 repeats the clip until the channel is halted.
    Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void MixerAudioDevice::SetMusicVolume(float volume) { Mix_Volume(kMusicChannel, ToMixerVolume(volume)); }

void MixerAudioDevice::StopMusic() { Mix_HaltChannel(kMusicChannel); }

}  // namespace engine
