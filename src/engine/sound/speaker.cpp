#include "engine/sound/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

#include "engine/base/math.h"

namespace tsr::engine {
namespace {

constexpr int kSampleRate = 44100;
// About 23 ms, which still feels immediate on a button.
constexpr int kBufferFrames = 1024;

int ToMixerVolume(float volume) {
    return CeilToInt(Clamp01(volume) * MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<Speaker> Speaker::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<Speaker>(new Speaker);
}

Speaker::~Speaker() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Speaker::Clip Speaker::Decode(const std::filesystem::path& file) const {
    // The mixer sets its decoders up on first use, with no lock of its own.
    static std::mutex decoding;
    const std::lock_guard lock(decoding);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    SDL_TLSCleanup();  // Frees SDL's error text, which it would keep for a worker that it did not start.
    return chunk ? Clip(chunk, Mix_FreeChunk) : nullptr;
}

void Speaker::Play(int channel, const Clip& clip, bool loop, float volume, bool paused) {
    // Playing unpauses a channel, so a sound that starts paused starts mute as well.
    Mix_Volume(channel, paused ? 0 : ToMixerVolume(volume));
    Mix_PlayChannel(channel, clip.get(), loop ? -1 : 0);
    Adjust(channel, volume, paused);
}

void Speaker::Adjust(int channel, float volume, bool paused) {
    if (paused != (Mix_Paused(channel) != 0)) {
        paused ? Mix_Pause(channel) : Mix_Resume(channel);
    }
    Mix_Volume(channel, ToMixerVolume(volume));
}

void Speaker::Halt(int channel) {
    Mix_HaltChannel(channel);
}

bool Speaker::IsPlaying(int channel) const {
    return Mix_Playing(channel) != 0;
}

}  // namespace tsr::engine
