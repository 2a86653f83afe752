#pragma once

#include <filesystem>
#include <memory>

struct Mix_Chunk;

namespace tsr::engine {

// The output device, as numbered channels that each play one clip. Clips must be dropped before it is.
class Speaker {
public:
    using Clip = std::shared_ptr<Mix_Chunk>;

    static constexpr int kChannels = 64;

    // Null when the machine has no sound output.
    static std::unique_ptr<Speaker> Open();
    ~Speaker();

    // A whole WAV or Ogg file, in the device's format; null when it cannot be read. Safe on a worker.
    Clip Decode(const std::filesystem::path& file) const;

    void Play(int channel, const Clip& clip, bool loop, float volume, bool paused);
    void Adjust(int channel, float volume, bool paused);
    void Halt(int channel);
    // Also while it is paused.
    bool IsPlaying(int channel) const;

private:
    Speaker() = default;
};

}  // namespace tsr::engine
