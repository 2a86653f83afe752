/*
 * Checks the sound system in two settings: without a device, where only the seconds passed to
 * Sound::Update move time, and with SDL's dummy driver, where the mixed samples are read back.
 * Both settings load the same bank. In the second, the fixture writes clips of one constant level,
 * so what is heard should equal the clip's level times the volumes of its event and buses. Mixing
 * runs on another thread, so those tests poll for a level instead of reading it once.
 */
#include "engine/sound/sound.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "support/engine/expect_log.h"
#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

// Hum's bus lies below bus:/SFX, so both buses act on it. Tune's bus shares the first letters of
// bus:/SFX but is no child of it, which catches a parent test that compares bare prefixes.
constexpr const char* kBank = R"([
    {"path": "event:/Click", "clip": "blip.wav", "bus": "bus:/SFX"},
    {"path": "event:/Hum", "clip": "level.wav", "bus": "bus:/SFX/board", "loop": true, "fadeOut": 2,
     "parameter": "Mood", "labels": {"Calm": "half.wav"}},
    {"path": "event:/Tune", "clip": "level.wav", "bus": "bus:/SFXtra", "loop": true, "volume": 0.25}])";

TEST(SilentSound, GoesThroughEveryState) {
    // The device has to fail to open under this driver name, since the rest of the test depends on
    // running without one.
    setenv("SDL_AUDIODRIVER", "none", 1);
    EXPECT_FALSE(Sound::OpenDevice());
    const SoundBank bank = *Sound::LoadBank(kBank);
    Sound::Update(0);
    EXPECT_EQ(bank.State(), BankState::Loaded);
    EXPECT_EQ(Sound::IsOneShot("event:/Click"), true);
    EXPECT_EQ(Sound::IsOneShot("event:/Hum"), false);
    EXPECT_TRUE(Sound::PlayOneShot("event:/Click"));
    EXPECT_FALSE(Sound::PlayOneShot("event:/Nothing"));

    const SoundInstance click = Sound::CreateInstance("event:/Click");
    const SoundInstance hum = Sound::CreateInstance("event:/Hum");
    click.Start();
    hum.Start();
    // A release during playback doesn't end the instance: Path still answers below, and the handle
    // goes dead only once the fade is over.
    hum.Release();
    EXPECT_EQ(click.State(), PlaybackState::Playing);
    // Ten seconds outlast the click, which plays once, while hum loops and goes on.
    Sound::Update(10);
    EXPECT_EQ(click.State(), PlaybackState::Stopped);
    EXPECT_EQ(hum.Path(), "event:/Hum");

    // The fade lasts 2 seconds. 1.5 pass here, the pause on the parent bus holds the last 0.5
    // through ten more seconds, and 0.6 then finish it.
    hum.Stop(StopMode::FadeOut);
    Sound::Update(1.5f);
    SoundBus("bus:/SFX").SetPaused(true);
    Sound::Update(10);
    EXPECT_EQ(hum.State(), PlaybackState::Stopping);
    SoundBus("bus:/SFX").SetPaused(false);
    Sound::Update(0.6f);
    EXPECT_EQ(hum.State(), std::nullopt);

    bank.Unload();
    EXPECT_FALSE(click.IsValid());
    EXPECT_FALSE(Sound::EventExists("event:/Click"));
}

TEST(SilentSound, AMalformedBankAddsNothing) {
    // Each bad entry follows a good one, event:/A, which must not stay behind when the load fails.
    // The entries are broken JSON, a missing path, a path without its event:/ prefix, a misspelt
    // key and two clip paths that lead out of the clip folder.
    for (const std::string bad :
         {"{", R"({"clip": "a.wav"})", R"({"path": "Click"})", R"({"path": "event:/B", "lop": true})",
          R"({"path": "event:/B", "clip": "../secret.wav"})",
          R"({"path": "event:/B", "labels": {"Up": "/etc/passwd"}})"}) {
        EXPECT_FALSE(Sound::LoadBank(R"([{"path": "event:/A"}, )" + bad + "]")) << bad;
        EXPECT_FALSE(Sound::EventExists("event:/A"));
    }
}

// Listens to the mixer's real output. Every clip holds one constant level.
class AudibleSound : public testing::Test {
protected:
    void SetUp() override {
        WriteClip("level.wav", 8000, 4410);
        WriteClip("half.wav", 4000, 4410);
        WriteClip("blip.wav", 1, 100);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(Sound::OpenDevice());
        Sound::SetClipFolder(folder.Path());
        // SDL_mixer calls this on its audio thread, so level is atomic. The lambda captures
        // nothing because a C function pointer is needed, and level arrives through the void
        // pointer instead. The first 16-bit sample of a buffer is enough, as the clips are
        // constant.
        Mix_SetPostMix([](void* level, Uint8* samples,
                          int) { *static_cast<std::atomic<int>*>(level) = *reinterpret_cast<int16_t*>(samples); },
                       &level);
    }
    // TearDown runs before the fixture's members are destroyed, so sound shuts down while level,
    // to which the mixer's callback holds a pointer, still exists.
    void TearDown() override { Sound::Shutdown(); }

    // Writes a 16-bit stereo WAV file, so a frame takes 4 bytes. At 44100 frames a second, 4410
    // frames last 0.1 seconds.
    void WriteClip(const char* name, int16_t value, uint32_t frames) {
        const uint32_t bytes = frames * 4;
        // Pairs of 16-bit fields share one word, which relies on a little-endian machine:
        // 0x00020001 is format 1 (PCM) with 2 channels, 0x00100004 is 4 bytes a frame with 16 bits
        // a sample.
        const uint32_t format[] = {16, 0x00020001, 44100, 44100 * 4, 0x00100004};
        const std::vector<int16_t> samples(frames * 2, value);
        // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format
        // chunk and 8 for the data header make 36.
        const uint32_t total = bytes + 36;
        std::ofstream file(folder.Path() / name, std::ios::binary);
        (file << "RIFF").write(reinterpret_cast<const char*>(&total), 4);
        (file << "WAVEfmt ").write(reinterpret_cast<const char*>(format), sizeof format);
        (file << "data").write(reinterpret_cast<const char*>(&bytes), 4);
        file.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }

    // Waits up to about ten seconds, 2000 rounds of 5 ms. Update(0) lets the system do its work
    // without passing time, so a fade stays where the test left it.
    static bool Eventually(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            Sound::Update(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }
    bool Hears(int expected) {
        return Eventually([&] { return std::abs(level - expected) < 10; });
    }

    TempFolder folder;
    std::atomic<int> level = 0;
};

TEST_F(AudibleSound, BusesLabelsAndFadesShapeWhatIsHeard) {
    ASSERT_TRUE(Sound::LoadBank(kBank));
    const SoundInstance hum = Sound::CreateInstance("event:/Hum");
    hum.Start();
    ASSERT_TRUE(Hears(8000)) << "started before its clip was decoded";
    SoundBus("bus:/SFX").SetVolume(0.5f);
    SoundBus("bus:/SFX/board").SetVolume(0.25f);
    // 8000 * 0.5 * 0.25 = 1000, as a parent's volume multiplies its child's.
    ASSERT_TRUE(Hears(1000));
    Sound::PlayOneShot("event:/Tune");
    SoundBus("bus:/SFX").SetPaused(true);
    ASSERT_TRUE(Hears(2000)) << "bus:/SFXtra is not below bus:/SFX";
    // Volumes are held between 0 and 1: -1 silences Tune and 7 counts as 1, which leaves hum at
    // 8000 * 0.5 = 4000.
    SoundBus("bus:/SFXtra").SetVolume(-1);
    SoundBus("bus:/SFX/board").SetVolume(7);
    SoundBus("bus:/SFX").SetPaused(false);
    ASSERT_TRUE(Hears(4000));

    EXPECT_FALSE(hum.SetParameter("Weather", "Calm"));
    EXPECT_TRUE(hum.SetParameter("Mood", "Calm"));
    // The restart picks up the clip of the label Calm, half.wav, so 4000 * 0.5 = 2000 is heard.
    // One second of the two-second fade then halves that to 1000.
    hum.Start();
    ASSERT_TRUE(Hears(2000));
    hum.Stop(StopMode::FadeOut);
    Sound::Update(1);
    ASSERT_TRUE(Hears(1000));
    hum.Stop(StopMode::Immediate);
    ASSERT_TRUE(Hears(0));

    const SoundInstance click = Sound::CreateInstance("event:/Click");
    click.Start();
    click.Release();
    EXPECT_TRUE(Eventually([&] { return !click.IsValid(); }));
}

TEST_F(AudibleSound, AMissingClipIsReportedAndTheRestStillPlay) {
    ExpectError error("half.wav");
    // The file goes after SetUp wrote it and before the bank loads. Only the label Calm needs it,
    // so Hum's own clip still plays although the bank ends in Error.
    std::filesystem::remove(folder.Path() / "half.wav");
    const SoundBank bank = *Sound::LoadBank(kBank);
    EXPECT_TRUE(Eventually([&] { return bank.State() == BankState::Error; }));
    Sound::PlayOneShot("event:/Hum");
    EXPECT_TRUE(Hears(8000));
}

}  // namespace
}  // namespace tsr
