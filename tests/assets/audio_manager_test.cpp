/*
 * Checks that sound requests made before the audio data has loaded take effect afterwards, and
 * that a window's sounds are looked up through its own table. The first test spawns the manager in
 * a bare engine and starts the loading by hand. The second takes the manager of a whole game that
 * was given its own sound settings.
 */
#include "assets/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "content/records/options.h"
#include "engine/content/content.h"
#include "engine/scene/clock.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

TEST(AudioManager, KeepsRequestsUntilItHasLoadedAndOutlastsAFailure) {
    TestEngine engine;
    const FrameHook sound(Phase::Finish, [] { Sound::Update(Clock::DeltaTime()); });
    AudioManager& audio = engine.Spawn<AudioManager>();
    Options options;
    options.musicVolume = 0.25f;
    options.soundEffectsVolume = -3;
    audio.ApplySoundSettings(options);
    audio.PlayMusic("event:/Music/Menu");
    // Both requests come before loading. The later one wins, so Battle is what plays once the data
    // is there.
    audio.PlayMusic("event:/Music/Battle");

    // The first load is made to fail and logs errors, so the expectations and the injected failure
    // have to be in place before StartLoading.
    ExpectError failure("no luck"), retry("Failed to load UIAudioData");
    Content::InjectFailure("UIAudioData", "no luck");
    audio.StartLoading();
    ASSERT_TRUE(engine.RunUntil([&] { return audio.IsLoaded(); }, 3));
    EXPECT_EQ(SoundBus("bus:/Music").Volume(), 0.25f);
    // The volume of -3 is held to 0.
    EXPECT_EQ(SoundBus("bus:/SFX").Volume(), 0);

    const SoundInstance battle = audio.ActiveMusicEvent();
    EXPECT_EQ(battle.Path(), "event:/Music/Battle");
    audio.PlayMusic("event:/Music/Battle");
    EXPECT_EQ(audio.ActiveMusicEvent(), battle);
    audio.PlayMusic("event:/Music/Menu");
    EXPECT_EQ(battle.State(), PlaybackState::Stopping);
}

TEST(AudioManager, KnowsAWindowsSoundsByItsTable) {
    TestGame game({.files = {{"settings/audio.json",
                              R"({"soundEvents": {"Shop": {"Buy": "UI/Reward", "Hum": "Music/Menu"}}})"}}});
    AudioManager& audio = *AudioManager::Inst();
    EXPECT_EQ(audio.ActiveMusicEvent().Path(), "event:/Music/Menu");
    EXPECT_TRUE(audio.EventExists("Shop", "Buy") && audio.IsOneShot("Shop", "Buy"));
    EXPECT_FALSE(audio.IsOneShot("Shop", "Hum"));
    EXPECT_FALSE(audio.EventExists("Shop", "UI/Reward"));
    // 0 stands for no sound started. The failed request uses up no number, so the next one gets 1.
    EXPECT_EQ(audio.StartTrackedSoundEvent("Shop", "Missing"), 0);
    EXPECT_EQ(audio.StartTrackedSoundEvent("Shop", "Hum"), 1);

    const UIAudioData& sounds = Content::Get<UIAudioData>("UIAudioData");
    for (const auto* table :
         {&sounds.ButtonSounds, &sounds.ResourceSounds, &sounds.TileSounds, &sounds.SpecialSounds}) {
        for (const auto& [kind, event] : *table) {
            EXPECT_TRUE(event.empty() || Sound::EventExists(event)) << kind;
        }
    }
}

}  // namespace
}  // namespace tsr
