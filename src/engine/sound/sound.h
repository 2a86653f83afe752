#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/base/result.h"

namespace tsr::engine {

enum class PlaybackState { Stopped, Playing, Stopping };
enum class StopMode { FadeOut, Immediate };
enum class BankState { Unloading, Unloaded, Loading, Loaded, Error };

// One playing, or playable, copy of a sound event. It is a handle: copies name the same instance, and once that is
// gone every operation does nothing.
class SoundInstance {
public:
    SoundInstance() = default;
    explicit SoundInstance(uint64_t id) : id(id) {}

    bool IsValid() const;
    // Of its event; empty when it is not valid.
    std::string Path() const;
    // Absent when it is not valid.
    std::optional<PlaybackState> State() const;

    // From the beginning, also when it is playing.
    void Start() const;
    void Stop(StopMode mode) const;
    // Lets it go as soon as it is stopped; until then it plays on and stays valid.
    void Release() const;

    // Chooses the clip that the next Start plays. False when the event has no such parameter.
    bool SetParameter(std::string_view name, std::string_view label) const;

    // Only kept: every sound is heard from the centre.
    Vec3 Position() const;
    void SetPosition(Vec3 position) const;

    bool operator==(const SoundInstance&) const = default;

private:
    uint64_t id = 0;
};

// A group of sounds, named by a path such as "bus:/SFX/gameboard". Its volume and its pause also apply to the
// buses below it; "bus:/" is above all. Any path names a bus, whether or not a loaded event plays on it.
class SoundBus {
public:
    SoundBus() = default;
    explicit SoundBus(std::string path) : path(std::move(path)) {}

    float Volume() const;
    // Clamped to 0..1.
    void SetVolume(float volume) const;
    bool IsPaused() const;
    void SetPaused(bool paused) const;

private:
    std::string path;
};

// A handle to a set of events, whose clips are decoded on a worker.
class SoundBank {
public:
    SoundBank() = default;
    explicit SoundBank(uint64_t id) : id(id) {}

    // Loading ends during a Sound::Update. A clip that cannot be read gives Error; the other events still play.
    BankState State() const;
    // Its events, and their instances, go with it.
    void Unload() const;

private:
    uint64_t id = 0;
};

// Events, banks and the output device. Until a device is open everything succeeds in silence, and a one-shot ends
// at the next Update. Main thread only.
namespace Sound {

// False when the machine has no sound output.
bool OpenDevice();
// Stops everything, unloads every bank and closes the device.
void Shutdown();
// Once a frame, with real time: advances fades and frees what has ended.
void Update(float seconds);

// Where the clips that banks name are found.
void SetClipFolder(std::filesystem::path folder);
// Does not block. docs/sound.md describes the JSON; a malformed bank adds nothing.
Result<SoundBank> LoadBank(std::string_view json);

bool EventExists(std::string_view path);
// True for an event that ends by itself; absent for an unknown one.
std::optional<bool> IsOneShot(std::string_view path);
// Not yet started. Not valid for an unknown event.
SoundInstance CreateInstance(std::string_view path);
// Creates, starts and releases an instance. False for an unknown event.
bool PlayOneShot(std::string_view path);

}  // namespace Sound

}  // namespace tsr::engine
