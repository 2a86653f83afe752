/*
 * Checks what storage containers, player preferences and the device identity leave on disk, and
 * how each reads damaged data. Container calls return requests that run in order, so a test may
 * queue several and finish only the last. Preferences must be loaded before they can be saved, and
 * they go through a container as well. The identity functions work directly on one file and return
 * their values at once. Several tests write or alter files themselves to imitate an interrupted or
 * damaged write.
 */
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/device/device.h"
#include "engine/files/files.h"
#include "engine/files/settings.h"
#include "engine/text/encoding.h"
#include "engine/text/guid.h"
#include "platform/platform_uuid_provider.h"
#include "platform/sdk/noop_platform_sdk.h"
#include "platform/storage/platform_player_prefs.h"
#include "platform/storage/storage_container.h"
#include "support/engine/expect_log.h"
#include "support/test_platform.h"

namespace tsr::sdk {
namespace {

TEST(Storage, KeepsFilesInOrderInTheContainersFolderAndRefusesToLeaveIt) {
    TestPlatform game;
    Device::Get().platform = PlatformKind::Desktop;
    EXPECT_EQ(game.Start().GetPlatformNameLower(), "pc");
    const auto storage = game.BackEnd().Storage("TSR");
    EXPECT_TRUE(game.Finish(storage->ListFiles())->Result().empty());
    EXPECT_TRUE(game.Finish(storage->LoadBytes("old/a"))->Failed());

    // Neither save is waited for; the load queued after them must still see "second", which proves
    // that requests run in the order of the calls.
    storage->SaveText("old/a", "first");
    storage->SaveText("old/a", "second");
    EXPECT_EQ(game.Finish(storage->LoadText("old/a"))->Text(), "second");
    // A draft left by an interrupted write lies in the folder but must not be listed as a file.
    ASSERT_TRUE(Files::WriteText(game.DataFolder() / "TSR/.b.draft", "cut short"));
    EXPECT_EQ(game.Finish(storage->ListFiles())->Result(), FileNames{"old/a"});
    storage->Delete("old/a");
    EXPECT_FALSE(game.Finish(storage->FileExists("old/a"))->Result());

    // These names are refused at once, before any request runs, so no Finish is needed.
    // "a/../../b" starts inside the folder but climbs out of it.
    for (const char* name : {"", "  ", "../settings.json", "a/../../b", "/tmp/b"}) {
        EXPECT_TRUE(storage->SaveText(name, "x")->Failed()) << name;
    }

    // With this setting the container name becomes part of the file name instead of a folder:
    // "Other" and "a.dat" give "Other_a.dat".
    game.Settings().android.storageContainerBehaviour = StandaloneStorageContainerBehaviour::PrefixFilename;
    game.Finish(game.BackEnd().Storage("Other")->SaveText("a.dat", ""));
    EXPECT_TRUE(Files::Exists(game.DataFolder() / "Other_a.dat"));
}

TEST(Storage, QuittingFinishesRunningAndQueuedWritesEvenBehindAStuckSignIn) {
    const TempFolder folder;
    // Kept outside the block so that it can be checked after the game is gone. Leaving the block
    // is what quits the game, and that must finish the save queued behind the sign-in.
    RequestPtr last;
    {
        TestPlatform game(folder.Path());
        game.Start();
        game.BackEnd().Storage("TSR")->SaveText("a", "old");
        game.Step();
        game.BackEnd().SignIn(SignInOptions::None);
        last = game.BackEnd().Storage("TSR")->SaveText("a", "new");
    }
    EXPECT_TRUE(last->Succeeded());
    EXPECT_EQ(*Files::ReadText(folder.Path() / "TSR/a"), "new");
}

TEST(Platform, FallsBackToABackEndThatRefusesEverythingAndStartsOnlyOnce) {
    TestPlatform game;
    ExpectError fallback("defaulting to fallback"), twice("already initialized");
    NoopPlatformSDK::RegisterSelf();
    PlatformPlayerPrefs::RegisterSelf();
    Platform::Init(game.Settings());
    // The second call is the one expected to log "already initialized"; the first only falls back.
    Platform::Init(game.Settings());
    EXPECT_EQ(game.BackEnd().Storage("TSR")->LoadBytes("a")->ErrorMessage(), "Noop storage is not available");
    EXPECT_EQ(game.BackEnd().IsAchievementUnlocked("a")->ErrorMessage(), "Feature Achievements is not supported");
    Device::Get().language = SystemLanguage::Hungarian;
    EXPECT_EQ(static_cast<int>(game.BackEnd().GetSystemLanguage()), 44);
}

TEST(PlatformPlayerPrefs, WritesItsFormatAndFallsBackToEmptyOnDamage) {
    TestPlatform game;
    game.Start();
    IPlatformPlayerPrefs& prefs = *Platform::PlayerPrefs();
    const Path file = game.DataFolder() / "SaveData/PlayerPrefs";
    EXPECT_EQ(game.Finish(prefs.Save())->ErrorMessage(), "Data was never loaded!");
    ExpectWarning defaults("using default data");
    game.Finish(prefs.Load());

    prefs.SetInt("a", 1);
    prefs.SetString("k", "v");
    game.Finish(prefs.Save());
    // The 22 bytes of content are filled up with 234 zero bytes to a size of 256.
    EXPECT_EQ(ToHex(*Files::Read(file)), "010000000000000001000000016101000000016b0176" + std::string(468, '0'));

    // 300 letters are more than a single length byte can count, and they push the file past 256
    // bytes to the next size, 512.
    const std::string longKey(300, 'k');
    prefs.SetFloat(longKey, 1.5f);
    game.Finish(prefs.Save());
    game.Finish(prefs.Load());
    EXPECT_EQ(prefs.GetFloat(longKey, 0), 1.5f);
    EXPECT_EQ(Files::Read(file)->size(), 512u);

    for (const char* hex :
         {"01", "ffffffff0000000000000000", "ffffff7f0000000000000000", "010000000000000000000000ffffffff7f"}) {
        ASSERT_TRUE(Files::Write(file, *FromHex(hex)));
        EXPECT_TRUE(game.Finish(prefs.Load())->Failed()) << hex;
        // "a" was loaded before, so its absence shows that a failed load drops the old values
        // instead of keeping them.
        EXPECT_FALSE(prefs.HasKey("a"));
    }
}

TEST(DeviceIdentity, HasItsLayoutAndIsReplacedWhenDamaged) {
    using namespace PlatformUUIDProvider;
    TestEngine engine;
    // The largest identifier that fits the 256-byte file: 10 bytes of marker, 16 handed to the
    // cipher, a 64-byte digest and 4 more bytes leave 162.
    const std::string longest(162, 'x');
    SaveUUID(longest);
    EXPECT_THROW(SaveUUID(longest + "x"), std::length_error);
    EXPECT_EQ(GetUUID(), longest);

    Bytes file = *Files::Read(GetUUIDFilePath());
    ASSERT_EQ(file.size(), 256u);
    EXPECT_TRUE(AsText(file).starts_with("KALDO_UDIF"));
    Bytes plain(file.begin() + 26, file.end());
    AesDecrypt(plain, Settings::Key("identityKey"), ByteView(file).subspan(10, 16));
    // The explicit length is needed, as the string would otherwise end at the first zero byte.
    const std::string content = std::string("$\0\0\0", 4) + longest;
    EXPECT_EQ(ToHex(plain), ToHex(Sha512(AsBytes(content))) + ToHex(AsBytes(content)));

    ExpectWarning checksum("Invalid checksum of uuid!"), cut("UUID Load Error:");
    file.back() ^= 1;
    // The full size fails on the flipped last byte, 100 cuts into the encrypted part and 20 ends
    // before it begins. Each time a new 36-character identifier is made and also stored, so the
    // next read returns the same one.
    for (const size_t size : {256, 100, 20}) {
        ASSERT_TRUE(Files::Write(GetUUIDFilePath(), ByteView(file).first(size)));
        const std::string fresh = GetUUID();
        EXPECT_EQ(fresh.size(), 36u);
        EXPECT_EQ(GetUUIDFromFile(), fresh);
    }
}

TEST(DeviceIdentity, TellsAnotherKeyFromDamage) {
    using namespace PlatformUUIDProvider;
    TestEngine engine;
    SaveUUID(Guid::New().ToString());
    const Bytes file = *Files::Read(GetUUIDFilePath());
    const Bytes key = Settings::Key("identityKey");
    Bytes another = key;
    another[0] ^= 1;

    EXPECT_FALSE(IsSealedWithAnotherKey(file, key));
    EXPECT_TRUE(IsSealedWithAnotherKey(file, another));
    // One flipped bit in any byte, or a cut at any length from empty to one byte short, must count
    // as damage and not as another key.
    for (size_t at = 0; at < file.size(); ++at) {
        SCOPED_TRACE(at);
        Bytes changed = file;
        changed[at] ^= 0x40;
        EXPECT_FALSE(IsSealedWithAnotherKey(changed, key));
        EXPECT_FALSE(IsSealedWithAnotherKey(Bytes(file.begin(), file.begin() + at), key));
    }
}

}  // namespace
}  // namespace tsr::sdk
