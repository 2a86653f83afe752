#include "engine/sound/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <mutex>

#include "engine/base/math.h"

namespace tsr::engine {
namespace {

// The format of every shipped clip (tools/sound/make.py writes them), so that a clip is decoded to what it holds: at
// 44.1 kHz in stereo each would take 2.76 times the memory and sound no different.
constexpr int kSampleRate = 32000;
constexpr int kChannelsOut = 1;
// 16 ms, which feels immediate on a button.
constexpr int kBufferFrames = 512;

// The mixer and the dozen decoders that it brings are bound only when a device opens, so that a run without sound
// never pays for loading them.
struct Mixer {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_Paused) paused;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
};

template <class Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Null when the library cannot be loaded. It stays loaded to the end of the process.
const Mixer* LoadMixer() {
    static const Mixer* const loaded = []() -> const Mixer* {
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return nullptr;
        }
        static Mixer mixer;
        const bool bound =
            Bind(library, "Mix_OpenAudio", mixer.openAudio) &&
            Bind(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
            Bind(library, "Mix_CloseAudio", mixer.closeAudio) && Bind(library, "Mix_Quit", mixer.quit) &&
            Bind(library, "Mix_LoadWAV", mixer.loadWav) && Bind(library, "Mix_FreeChunk", mixer.freeChunk) &&
            Bind(library, "Mix_Volume", mixer.volume) && Bind(library, "Mix_PlayChannel", mixer.playChannel) &&
            Bind(library, "Mix_Paused", mixer.paused) && Bind(library, "Mix_Pause", mixer.pause) &&
            Bind(library, "Mix_Resume", mixer.resume) && Bind(library, "Mix_HaltChannel", mixer.haltChannel) &&
            Bind(library, "Mix_Playing", mixer.playing);
        return bound ? &mixer : nullptr;
    }();
    return loaded;
}

// Only a speaker calls it, and a speaker exists only once the mixer has loaded.
const Mixer& TheMixer() {
    return *LoadMixer();
}

int ToMixerVolume(float volume) {
    return CeilToInt(Clamp01(volume) * MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<Speaker> Speaker::Open() {
    const Mixer* mixer = LoadMixer();
    if (!mixer || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    if (mixer->openAudio(kSampleRate, AUDIO_S16SYS, kChannelsOut, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->allocateChannels(kChannels);
    return std::unique_ptr<Speaker>(new Speaker);
}

Speaker::~Speaker() {
    TheMixer().closeAudio();
    TheMixer().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Speaker::Clip Speaker::Decode(const std::filesystem::path& file) const {
    // The mixer sets its decoders up on first use, with no lock of its own.
    static std::mutex decoding;
    const std::lock_guard lock(decoding);
    Mix_Chunk* chunk = TheMixer().loadWav(file.c_str());
    SDL_TLSCleanup();  // Frees SDL's error text, which it would keep for a worker that it did not start.
    return chunk ? Clip(chunk, TheMixer().freeChunk) : nullptr;
}

void Speaker::Play(int channel, const Clip& clip, bool loop, float volume, bool paused) {
    // Playing unpauses a channel, so a sound that starts paused starts mute as well.
    TheMixer().volume(channel, paused ? 0 : ToMixerVolume(volume));
    TheMixer().playChannel(channel, clip.get(), loop ? -1 : 0);
    Adjust(channel, volume, paused);
}

void Speaker::Adjust(int channel, float volume, bool paused) {
    const Mixer& mixer = TheMixer();
    if (paused != (mixer.paused(channel) != 0)) {
        paused ? mixer.pause(channel) : mixer.resume(channel);
    }
    mixer.volume(channel, ToMixerVolume(volume));
}

void Speaker::Halt(int channel) {
    TheMixer().haltChannel(channel);
}

bool Speaker::IsPlaying(int channel) const {
    return TheMixer().playing(channel) != 0;
}

}  // namespace tsr::engine
