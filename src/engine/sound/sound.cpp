/*
 * Plays the events of loaded banks through one shared Mixer, which the handle classes reach by id.
 * LoadBank parses a bank and leaves its clips to a worker; Update then collects what is decoded,
 * moves the instances on and drops the released ones that have stopped. Starting an instance
 * claims a speaker channel if it can, and Halt gives it back. Instances point into their bank, so
 * Unload has to drop them before the bank goes.
 */
#include "engine/sound/sound.h"

#include <bitset>
#include <future>
#include <map>

#include "engine/base/log.h"
#include "engine/json/json_error.h"
#include "engine/sound/bank_file.h"
#include "engine/sound/speaker.h"

namespace tsr::engine {
namespace {

using Clips = std::map<std::string, Speaker::Clip>;

// Instances hold pointers to a bank and into its `events`. The map keeps a bank where it is, and
// `events` must not change once LoadBank has filled it.
struct Bank {
    std::vector<SoundEvent> events;
    BankState state = BankState::Loading;
    Clips clips;
    std::future<Clips> decoding;
};

struct Bus {
    float volume = 1;
    bool paused = false;
};

struct PlayingSound {
    const Bank* bank = nullptr;
    const SoundEvent* event = nullptr;
    std::string label;
    Vec3 position{};
    PlaybackState state = PlaybackState::Stopped;
    bool released = false;
    // Started before its bank's clips were there.
    bool waiting = false;
    float fade = 1;
    // -1 while it makes no sound.
    int channel = -1;
};

// Everything behind the handles. Members go in reverse order, so workers and clips end before the speaker.
struct Mixer {
    std::unique_ptr<Speaker> speaker;
    std::bitset<Speaker::kChannels> channelsInUse;
    std::filesystem::path clipFolder;
    std::map<uint64_t, Bank> banks;
    std::map<std::string, Bus, std::less<>> buses;
    std::map<uint64_t, PlayingSound> instances;
    // Counts for banks and instances alike and is raised before each use, so no handle is given 0,
    // the id of an empty one, and a stale id finds nothing.
    uint64_t lastId = 0;

    // The combined effect of the bus and of all above it.
    Bus Through(std::string_view path) const {
        Bus total;
        for (const auto& [name, bus] : buses) {
            // A name covers a path only at a whole step: "bus:/SFX" covers "bus:/SFX/ui" but not
            // "bus:/SFX2". With 0.5 set on "bus:/" and on "bus:/SFX", a sound on "bus:/SFX/ui"
            // gets 0.25, and one paused bus among them pauses it.
            if (path.starts_with(name) &&
                (name.ends_with('/') || path.size() == name.size() || path[name.size()] == '/')) {
                total = {total.volume * bus.volume, total.paused || bus.paused};
            }
        }
        return total;
    }

    // A later bank's event hides an earlier one's.
    std::pair<const Bank*, const SoundEvent*> FindEvent(std::string_view path) const {
        for (auto bank = banks.rbegin(); bank != banks.rend(); ++bank) {
            for (const SoundEvent& event : bank->second.events) {
                if (event.path == path) {
                    return {&bank->second, &event};
                }
            }
        }
        return {};
    }

    void Decode(Bank& bank) {
        // Without a device a new bank stays Loading with no worker, and the next Update turns that
        // into Loaded.
        if (!speaker) {
            return;
        }
        Clips clips;
        for (const SoundEvent& event : bank.events) {
            clips[event.clip];
            for (const auto& [label, clip] : event.labels) {
                clips[clip];
            }
        }
        clips.erase("");
        bank.state = BankState::Loading;
        // The worker gets its own copies of the folder and the names and touches neither bank nor
        // mixer. It does use the speaker, which must outlive it; destroying the future of
        // std::async waits for the worker to end.
        bank.decoding = std::async(std::launch::async, [device = speaker.get(), folder = clipFolder, clips]() mutable {
            for (auto& [name, clip] : clips) {
                clip = device->Decode(folder / name);
            }
            return std::move(clips);
        });
    }

    static void FinishLoading(Bank& bank) {
        // Asks without waiting, so a slow decode does not hold up Update. `get` leaves the future
        // invalid, and TakeChannel reads that as the clips having arrived.
        if (bank.decoding.valid()) {
            if (bank.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return;
            }
            bank.clips = bank.decoding.get();
        }
        bank.state = BankState::Loaded;
        for (const auto& [name, clip] : bank.clips) {
            if (!clip) {
                Log::Error("The sound clip {} cannot be read.", name);
                bank.state = BankState::Error;
            }
        }
    }

    // With no clip or no free channel, the instance plays in silence.
    void TakeChannel(PlayingSound& instance) {
        // While the future is valid the clips are not there yet: `waiting` makes Advance call this
        // again until they are.
        instance.waiting = instance.bank->decoding.valid();
        const auto clip = instance.bank->clips.find(instance.event->ClipFor(instance.label));
        if (clip == instance.bank->clips.end() || !clip->second || channelsInUse.all()) {
            return;
        }
        for (instance.channel = 0; channelsInUse[instance.channel];) {
            ++instance.channel;
        }
        channelsInUse.set(instance.channel);
        const Bus bus = Through(instance.event->bus);
        speaker->Play(instance.channel, clip->second, instance.event->loop, Volume(instance, bus), bus.paused);
    }

    // Works without a channel too. Clearing `waiting` keeps a stopped instance from starting when
    // its clips arrive.
    void Halt(PlayingSound& instance) {
        if (instance.channel >= 0) {
            speaker->Halt(instance.channel);
            channelsInUse.reset(std::exchange(instance.channel, -1));
        }
        instance.state = PlaybackState::Stopped;
        instance.waiting = false;
    }

    static float Volume(const PlayingSound& instance, const Bus& bus) {
        return instance.event->volume * instance.fade * bus.volume;
    }

    void AdjustChannels() {
        for (const auto& [id, instance] : instances) {
            if (instance.channel >= 0) {
                const Bus bus = Through(instance.event->bus);
                speaker->Adjust(instance.channel, Volume(instance, bus), bus.paused);
            }
        }
    }

    void Advance(PlayingSound& instance, float seconds) {
        if (instance.waiting) {
            TakeChannel(instance);
        }
        // On a paused bus time stands still: no fade runs, and a silent instance does not end.
        if (instance.state == PlaybackState::Stopped || Through(instance.event->bus).paused) {
            return;
        }
        if (instance.state == PlaybackState::Stopping) {
            // With `fadeOut` 0.5, an Update of 0.1 seconds takes 0.2 off, so a full fade lasts
            // about five of them. Stop lets only a positive `fadeOut` get here, so the divisor is
            // not zero.
            instance.fade -= seconds / instance.event->fadeOut;
        }
        // The speaker knows when a clip has run out. With no channel nothing would tell, so a
        // silent one-shot ends here at once, while a loop or a wait for clips goes on.
        const bool goesOn =
            instance.channel >= 0 ? speaker->IsPlaying(instance.channel) : instance.event->loop || instance.waiting;
        if (!goesOn || instance.fade <= 0) {
            Halt(instance);
        }
    }
};

Mixer& TheMixer() {
    static Mixer mixer;
    return mixer;
}

template <typename Map, typename Key>
typename Map::mapped_type* Lookup(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

PlayingSound* FindInstance(uint64_t id) {
    return Lookup(TheMixer().instances, id);
}

}  // namespace

bool SoundInstance::IsValid() const {
    return FindInstance(id) != nullptr;
}

std::string SoundInstance::Path() const {
    const PlayingSound* instance = FindInstance(id);
    return instance ? instance->event->path : std::string();
}

std::optional<PlaybackState> SoundInstance::State() const {
    const PlayingSound* instance = FindInstance(id);
    return instance ? std::optional(instance->state) : std::nullopt;
}

void SoundInstance::Start() const {
    if (PlayingSound* instance = FindInstance(id)) {
        // Halting first gives back the channel of a sound that still plays. The fade is reset
        // before TakeChannel, which works out the starting volume from it.
        TheMixer().Halt(*instance);
        instance->state = PlaybackState::Playing;
        instance->fade = 1;
        TheMixer().TakeChannel(*instance);
    }
}

void SoundInstance::Stop(StopMode mode) const {
    PlayingSound* instance = FindInstance(id);
    if (!instance || instance->state == PlaybackState::Stopped) {
        return;
    }
    if (mode == StopMode::FadeOut && instance->event->fadeOut > 0) {
        instance->state = PlaybackState::Stopping;
    } else {
        TheMixer().Halt(*instance);
    }
}

void SoundInstance::Release() const {
    if (PlayingSound* instance = FindInstance(id)) {
        instance->released = true;
    }
}

bool SoundInstance::SetParameter(std::string_view name, std::string_view label) const {
    PlayingSound* instance = FindInstance(id);
    // An event without a parameter has an empty name for it, so an empty `name` must be refused
    // before the comparison. An unlisted label is accepted and plays the default clip.
    if (!instance || name.empty() || instance->event->parameter != name) {
        return false;
    }
    instance->label = label;
    return true;
}

Vec3 SoundInstance::Position() const {
    const PlayingSound* instance = FindInstance(id);
    return instance ? instance->position : Vec3{};
}

void SoundInstance::SetPosition(Vec3 position) const {
    if (PlayingSound* instance = FindInstance(id)) {
        instance->position = position;
    }
}

float SoundBus::Volume() const {
    const Bus* bus = Lookup(TheMixer().buses, path);
    return bus ? bus->volume : 1;
}

void SoundBus::SetVolume(float volume) const {
    if (!path.empty()) {
        TheMixer().buses[path].volume = Clamp01(volume);
        TheMixer().AdjustChannels();
    }
}

bool SoundBus::IsPaused() const {
    const Bus* bus = Lookup(TheMixer().buses, path);
    return bus && bus->paused;
}

void SoundBus::SetPaused(bool paused) const {
    if (!path.empty()) {
        TheMixer().buses[path].paused = paused;
        TheMixer().AdjustChannels();
    }
}

BankState SoundBank::State() const {
    const Bank* bank = Lookup(TheMixer().banks, id);
    return bank ? bank->state : BankState::Unloaded;
}

void SoundBank::Unload() const {
    Mixer& mixer = TheMixer();
    const Bank* bank = Lookup(mixer.banks, id);
    // Channels go back first, then the instances go, and last the bank they point to. Erasing a
    // bank that still decodes blocks until its worker ends.
    for (auto& [instanceId, instance] : mixer.instances) {
        if (instance.bank == bank) {
            mixer.Halt(instance);
        }
    }
    std::erase_if(mixer.instances, [&](const auto& entry) { return entry.second.bank == bank; });
    mixer.banks.erase(id);
}

bool Sound::OpenDevice() {
    Mixer& mixer = TheMixer();
    if (!mixer.speaker) {
        mixer.speaker = Speaker::Open();
        // Banks loaded while there was no device have no clips yet. After a failed open, Decode
        // returns at once, and a later call can try again.
        for (auto& [id, bank] : mixer.banks) {
            mixer.Decode(bank);
        }
    }
    return mixer.speaker != nullptr;
}

void Sound::Shutdown() {
    Mixer& mixer = TheMixer();
    // Unload erases the entry, so the first bank is taken anew each round. The speaker goes last
    // because workers decode with it.
    while (!mixer.banks.empty()) {
        SoundBank(mixer.banks.begin()->first).Unload();
    }
    mixer.buses.clear();
    mixer.speaker.reset();
}

void Sound::Update(float seconds) {
    Mixer& mixer = TheMixer();
    // Banks come first so that a waiting instance can sound in the same Update that brings its
    // clips; channels are adjusted last, with the fades just advanced.
    for (auto& [id, bank] : mixer.banks) {
        if (bank.state == BankState::Loading) {
            Mixer::FinishLoading(bank);
        }
    }
    for (auto& [id, instance] : mixer.instances) {
        mixer.Advance(instance, seconds);
    }
    std::erase_if(mixer.instances, [](const auto& entry) {
        return entry.second.released && entry.second.state == PlaybackState::Stopped;
    });
    mixer.AdjustChannels();
}

void Sound::SetClipFolder(std::filesystem::path folder) {
    TheMixer().clipFolder = std::move(folder);
}

Result<SoundBank> Sound::LoadBank(std::string_view json) {
    std::vector<SoundEvent> events;
    try {
        events = ParseBank(json);
    } catch (const JsonError& error) {
        return Failure{error.what()};
    }
    Mixer& mixer = TheMixer();
    Bank& bank = mixer.banks[++mixer.lastId];
    bank.events = std::move(events);
    mixer.Decode(bank);
    return SoundBank(mixer.lastId);
}

bool Sound::EventExists(std::string_view path) {
    return IsOneShot(path).has_value();
}

std::optional<bool> Sound::IsOneShot(std::string_view path) {
    const SoundEvent* event = TheMixer().FindEvent(path).second;
    return event ? std::optional(!event->loop) : std::nullopt;
}

SoundInstance Sound::CreateInstance(std::string_view path) {
    Mixer& mixer = TheMixer();
    const auto [bank, event] = mixer.FindEvent(path);
    if (!event) {
        return {};
    }
    mixer.instances[++mixer.lastId] = {bank, event};
    return SoundInstance(mixer.lastId);
}

bool Sound::PlayOneShot(std::string_view path) {
    const SoundInstance instance = CreateInstance(path);
    // For an unknown event the handle is empty, so both calls do nothing. A known one stays valid
    // until Update, even when released.
    instance.Start();
    instance.Release();
    return instance.IsValid();
}

}  // namespace tsr::engine
