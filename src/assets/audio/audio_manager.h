#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_preloader.h"
#include "core/components/singleton_behaviour.h"
#include "core/controls/ui_audio_data.h"
#include "engine/content/handle.h"
#include "engine/sound/sound.h"

namespace tsr {

class Options;

// The one owner of sound: the banks, the music, the sounds of buttons and windows, and the player's volumes. It loads
// and works alike with no sound device.
class AudioManager : public SingletonBehaviour<AudioManager>, public IContentPreloader {
public:
    static constexpr char kMusicBus[] = "bus:/Music";
    static constexpr char kSfxBus[] = "bus:/SFX";

    float LoadingProgress() const override { return loadingProgress; }
    float LoadingProgressWeight() const override { return 1; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return isLoaded; }
    // Does nothing while it loads, or once it has.
    void StartLoading() override;

    // The kinds are the names of enumerators.
    void PlayButtonSound(std::string_view buttonType, std::string_view resourceType, std::string_view tileType,
                         UIAudioData::Action action);
    void PlayUISound(UIAudioData::SpecialType type);
    // A full event path. What plays already goes on; what is asked for while loading starts when that ends.
    void PlayMusic(std::string_view newMusicEvent);
    const SoundInstance& ActiveMusicEvent() const { return activeMusicEvent; }

    void SetCategoryVolume(std::string_view busName, float volume);
    // No name means the music and all effects.
    void SetSoundPaused(bool paused, std::string_view busName = {});
    void ApplySoundSettings(const Options& options);

    // A window's sounds, by the names that the audio settings list under the window's.
    void StartSoundEvent(std::string_view windowName, std::string_view eventName);
    // Not yet started.
    SoundInstance CreateSoundEventInstance(std::string_view windowName, std::string_view eventName);
    // Only for a name that is listed.
    bool EventExists(std::string_view windowName, std::string_view eventName) const;
    bool IsOneShot(std::string_view windowName, std::string_view eventName) const;
    // Answers the key that stops it.
    int StartTrackedSoundEvent(std::string_view windowName, std::string_view eventName);
    void StopTrackedSoundEvent(std::string_view windowName, int key);

private:
    using SoundCache = std::map<std::string, std::string, std::less<>>;

    static constexpr char kUIAudioDataContentKey[] = "UIAudioData";
    static constexpr char kSoundBanksContentLabel[] = "SoundBanks";

    void OnCreate() override;

    Routine InitAsync();
    Routine LoadBanksFromContent(float start, float downloadEnd, float end);
    Routine LoadUIAudioData(float start, float end);
    Routine ShowProgress(ContentHandle load, float start, float end);
    void BuildUISoundCaches();
    void ApplyPendingVolumes() const;

    const UIAudioData* uiAudioData = nullptr;
    SoundCache buttonSoundCache, resourceSoundCache, tileSoundCache, specialSoundCache;
    SoundBus musicBus{kMusicBus};
    SoundBus sfxBus{kSfxBus};
    SoundInstance activeMusicEvent;

    RoutineHandle initialLoad;
    float loadingProgress = 0;
    bool isLoaded = false;
    std::optional<float> pendingMusicVolume, pendingSFXVolume;
    std::string pendingMusicTrack;
    int numFailedRetries = 0;

    int lastUsedRepeatingSoundIndex = 0;
    std::map<std::pair<std::string, int>, SoundInstance> repeatingSounds;  // By window and key.
};

}  // namespace tsr
