/*
 * Loads the sound banks and the table of interface sounds, then plays music, button and window
 * sounds. StartLoading runs InitAsync, which fetches and decodes the banks, loads UIAudioData,
 * fills the caches and then sets isLoaded. Music and volume settings that arrive earlier wait in
 * the pending fields until that point. Button and special sounds are looked up in the caches,
 * while window sounds are resolved to an event path through the audio settings. Both loads retry
 * until they succeed, so a lasting failure keeps isLoaded false.
 */
#include "assets/audio/audio_manager.h"

#include <algorithm>

#include "content/global_cache.h"
#include "content/records/audio_settings_data.h"
#include "content/records/global_cache_manager_data.h"
#include "content/records/options.h"
#include "core/controls/tsr_button.h"
#include "engine/content/asset_loader.h"
#include "engine/content/content.h"
#include "engine/files/files.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace tsr {

TSR_TYPE(AudioManager, Component) {}

namespace {

constexpr float kRetrySeconds = 1;

// A bank whose clips are being decoded.
struct LoadingBank {
    std::string name;
    SoundBank bank;
    bool reportedError = false;
};

// A bank that cannot be read or opened is logged and left out, so the others still load. Those
// returned may still be decoding.
std::vector<LoadingBank> StartLoadingBanks(const std::vector<std::string>& names) {
    std::vector<LoadingBank> banks;
    for (const std::string& name : names) {
        const Result<std::string> text = Files::ReadText(LocateAssetFile(name).path);
        if (const Result<SoundBank> bank = text ? Sound::LoadBank(*text) : Failure{text.Error()}) {
            banks.push_back({name, *bank});
        } else {
            Log::Error("[AudioManager] Failed to load the bank '{}': {}", name, bank.Error());
        }
    }
    return banks;
}

int CountInState(const std::vector<LoadingBank>& banks, BankState state) {
    return static_cast<int>(
        std::ranges::count(banks, state, [](const LoadingBank& entry) { return entry.bank.State(); }));
}

void ReportNewErrors(std::vector<LoadingBank>& banks) {
    for (LoadingBank& entry : banks) {
        if (entry.bank.State() == BankState::Error && !std::exchange(entry.reportedError, true)) {
            Log::Error("[AudioManager] The bank '{}' could not be loaded in full.", entry.name);
        }
    }
}

// The asset has an entry for every kind, so its keys are the names of the enumerators.
void FillCache(auto& cache, std::string_view tableName, const UIAudioData::Sounds& sounds) {
    for (const auto& [kind, event] : sounds) {
        if (kind == "None" || kind == "Count") {
            continue;
        }
        if (event.empty()) {
            Log::Error("[AudioManager] {}.{} has no sound event assigned.", tableName, kind);
        } else {
            cache[kind] = event;
        }
    }
}

// Not valid when the kind has no sound.
SoundInstance CreateCachedUIEvent(const auto& cache, std::string_view kind) {
    const auto found = cache.find(kind);
    return found == cache.end() ? SoundInstance() : Sound::CreateInstance(found->second);
}

// The hold on the sound is given up right after the start, so it cannot be stopped from here
// later; StartTrackedSoundEvent is for sounds that must be. Callers may pass an instance that is
// not valid.
void PlayToItsEnd(const SoundInstance& sound) {
    sound.Start();
    sound.Release();
}

// Empty when the window's table does not list the name.
std::string ListedEventName(std::string_view windowName, std::string_view eventName) {
    const AudioSettingsData& settings = Deref(global_cache::Data().audioSettings);
    return settings.soundEvents[std::string(windowName)][std::string(eventName)];
}

std::string EventPath(std::string_view windowName, std::string_view eventName) {
    const std::string listed = ListedEventName(windowName, eventName);
    // A name that is not listed serves as the path itself: "Click" gives "event:/Click", while a
    // listing of "UI/Click" gives "event:/UI/Click".
    return fmt::format("event:/{}", listed.empty() ? eventName : listed);
}

}  // namespace

void AudioManager::OnCreate() {
    // A second manager removes itself before it can take over the button sounds from the first.
    if (_inst && _inst.Get() != this) {
        Destroy(&Object());
        return;
    }
    _inst = this;
    TSRButton::SetSoundPlayer({this, &AudioManager::PlayButtonSound});
}

void AudioManager::StartLoading() {
    // A handle that has not run anything yet must count as done, or the first call would start
    // nothing.
    if (!isLoaded && initialLoad.IsDone()) {
        initialLoad = Routines::Run(InitAsync());
    }
}

Routine AudioManager::InitAsync() {
    co_await LoadBanksFromContent(0.1f, 0.6f, 0.8f);
    co_await LoadUIAudioData(loadingProgress, 0.98f);
    BuildUISoundCaches();
    loadingProgress = 1;
    // Must come before the pending track is played: PlayMusic would otherwise store it again
    // instead of starting it.
    isLoaded = true;
    ApplyPendingVolumes();
    if (!pendingMusicTrack.empty()) {
        PlayMusic(std::exchange(pendingMusicTrack, {}));
    }
}

// Ends at `end` whether the load succeeded or not, so the caller has to check. With 0.1 to 0.6, a
// load half complete shows 0.35.
Routine AudioManager::ShowProgress(ContentHandle load, float start, float end) {
    while (!load.IsDone()) {
        loadingProgress = Lerp(start, end, Clamp01(load.PercentComplete()));
        co_await NextFrame();
    }
    loadingProgress = end;
}

Routine AudioManager::LoadBanksFromContent(float start, float downloadEnd, float end) {
    ContentHandle texts;
    while (true) {
        texts = Content::LoadAll({kSoundBanksContentLabel});
        co_await ShowProgress(texts, start, downloadEnd);
        if (texts.Succeeded()) {
            break;
        }
        // Logs the ninth failure in a row, then the nineteenth and so on, so a long outage does
        // not fill the log.
        if (++numFailedRetries % 10 == 9) {
            Log::Error("[AudioManager] Failed to load the sound banks: {}", texts.Error());
        }
        texts.Release();
        co_await WaitSeconds(kRetrySeconds);
    }
    numFailedRetries = 0;

    std::vector<LoadingBank> banks = StartLoadingBanks(Content::Keys(kSoundBanksContentLabel));
    // Only banks still decoding hold up the loop; one in error does not. Reporting before each
    // check also catches a bank that fails in the last round.
    for (ReportNewErrors(banks); CountInState(banks, BankState::Loading) > 0; ReportNewErrors(banks)) {
        // Banks in error count in the divisor alone: 3 loaded out of 4 make a share of 0.75, which
        // puts the progress between 0.6 and 0.8 at 0.75. With no banks the loop body is not
        // entered, so nothing is divided by zero.
        const float loadedShare = static_cast<float>(CountInState(banks, BankState::Loaded)) / Count(banks);
        loadingProgress = Lerp(downloadEnd, end, loadedShare);
        co_await NextFrame();
    }
    loadingProgress = end;
    texts.Release();
}

Routine AudioManager::LoadUIAudioData(float start, float end) {
    while (true) {
        const AssetHandle<UIAudioData> load = Content::Load<UIAudioData>(kUIAudioDataContentKey);
        co_await ShowProgress(load, start, end);
        if (load.Succeeded()) {
            // The handle is not released here, unlike after a failure, because uiAudioData keeps
            // pointing at the loaded asset.
            uiAudioData = load.Result();
            co_return;
        }
        load.Release();
        Log::Error("[AudioManager] Failed to load UIAudioData. Retrying in a second.");
        co_await WaitSeconds(kRetrySeconds);
    }
}

void AudioManager::BuildUISoundCaches() {
    if (!uiAudioData) {
        Log::Error("[AudioManager] uiAudioData is null - UI sound caches will be empty!");
        return;
    }
    FillCache(buttonSoundCache, "ButtonSounds", uiAudioData->ButtonSounds);
    FillCache(resourceSoundCache, "ResourceSounds", uiAudioData->ResourceSounds);
    FillCache(tileSoundCache, "TileSounds", uiAudioData->TileSounds);
    FillCache(specialSoundCache, "SpecialSounds", uiAudioData->SpecialSounds);
}

void AudioManager::PlayButtonSound(std::string_view buttonType, std::string_view resourceType,
                                   std::string_view /*tileType*/, UIAudioData::Action action) {
    // At most two sounds start, the resource's before the button's. A kind without a sound yields
    // an instance that is not valid and goes through the same calls.
    for (const SoundInstance& sound :
         {CreateCachedUIEvent(resourceSoundCache, resourceType), CreateCachedUIEvent(buttonSoundCache, buttonType)}) {
        sound.SetParameter("UIActionType", EnumName(action));
        PlayToItsEnd(sound);
    }
}

void AudioManager::PlayUISound(UIAudioData::SpecialType type) {
    PlayToItsEnd(CreateCachedUIEvent(specialSoundCache, EnumName(type)));
}

void AudioManager::PlayMusic(std::string_view newMusicEvent) {
    if (!isLoaded) {
        // A later request replaces an earlier one, so just the last track asked for starts.
        pendingMusicTrack = newMusicEvent;
        return;
    }
    if (activeMusicEvent.Path() == newMusicEvent) {
        return;
    }
    activeMusicEvent.Stop(StopMode::FadeOut);
    activeMusicEvent.Release();
    activeMusicEvent = Sound::CreateInstance(newMusicEvent);
    activeMusicEvent.Start();
}

void AudioManager::SetCategoryVolume(std::string_view busName, float volume) {
    SoundBus(std::string(busName)).SetVolume(volume);
}

void AudioManager::SetSoundPaused(bool paused, std::string_view busName) {
    if (busName.empty()) {
        sfxBus.SetPaused(paused);
        musicBus.SetPaused(paused);
    } else {
        SoundBus(std::string(busName)).SetPaused(paused);
    }
}

void AudioManager::ApplySoundSettings(const Options& options) {
    // Clamped to 0 to 1, so 1.4 becomes 1. An empty optional means that no settings have come yet,
    // and ApplyPendingVolumes then leaves the bus alone.
    pendingMusicVolume = Clamp01(options.musicVolume);
    pendingSFXVolume = Clamp01(options.soundEffectsVolume);
    if (isLoaded) {
        ApplyPendingVolumes();
    }
}

void AudioManager::ApplyPendingVolumes() const {
    if (pendingMusicVolume) {
        musicBus.SetVolume(*pendingMusicVolume);
    }
    if (pendingSFXVolume) {
        sfxBus.SetVolume(*pendingSFXVolume);
    }
}

void AudioManager::StartSoundEvent(std::string_view windowName, std::string_view eventName) {
    PlayToItsEnd(CreateSoundEventInstance(windowName, eventName));
}

SoundInstance AudioManager::CreateSoundEventInstance(std::string_view windowName, std::string_view eventName) {
    const std::string path = EventPath(windowName, eventName);
    const SoundInstance sound = Sound::CreateInstance(path);
    if (!sound.IsValid()) {
        Log::Error("[AudioManager] There is no sound event '{}'.", path);
    }
    return sound;
}

bool AudioManager::EventExists(std::string_view windowName, std::string_view eventName) const {
    // EventPath falls back on the bare name, so the listing is checked first; otherwise an
    // unlisted name that happens to be an event would pass.
    return !ListedEventName(windowName, eventName).empty() && Sound::EventExists(EventPath(windowName, eventName));
}

bool AudioManager::IsOneShot(std::string_view windowName, std::string_view eventName) const {
    const std::string path = EventPath(windowName, eventName);
    const std::optional<bool> isOneShot = Sound::IsOneShot(path);
    if (!isOneShot) {
        Log::Error("Failed call to isOneshot for event {}", path.substr(path.find('/') + 1));
    }
    return isOneShot.value_or(false);
}

int AudioManager::StartTrackedSoundEvent(std::string_view windowName, std::string_view eventName) {
    // The key is used up and returned even when no sound starts; stopping it then does nothing.
    // The count runs across all windows.
    const int key = lastUsedRepeatingSoundIndex++;
    const std::string path = EventPath(windowName, eventName);
    if (const SoundInstance sound = Sound::CreateInstance(path); sound.IsValid()) {
        sound.Start();
        repeatingSounds[{std::string(windowName), key}] = sound;
    } else {
        Log::Warning("[AudioManager] There is no sound event '{}'.", path);
    }
    return key;
}

void AudioManager::StopTrackedSoundEvent(std::string_view windowName, int key) {
    // Extracting takes the entry out of the map, so a second stop, a wrong key or another window's
    // name finds nothing and is passed over.
    if (const auto entry = repeatingSounds.extract({std::string(windowName), key})) {
        entry.mapped().Stop(StopMode::Immediate);
        entry.mapped().Release();
    }
}

}  // namespace tsr
