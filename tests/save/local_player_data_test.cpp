/*
 * Saves a player's local record to a real file and loads it into a second, blank record, so the
 * checks see what reached the file and not what is still in memory. Saves and loads end later than
 * the call that asks for them, so the tests run the engine until they are done.
 */
#include "save/local_player_data.h"

#include <gtest/gtest.h>

#include "platform/sdk/platform.h"
#include "platform/settings/platform_settings.h"
#include "save/save_test_support.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

// Works on real files, through the platform's storage.
class LocalRecord : public testing::Test {
protected:
    LocalRecord() {
        sdk::Platform::RegisterDefaults();
        sdk::Platform::Init(settings);
    }

    // Null when there is no file.
    std::shared_ptr<LocalPlayerData> Reload() {
        // A load begun while the record is still being written could read the file too early.
        EXPECT_TRUE(engine.RunUntil([&] { return !record->IsSaving(); }));
        const auto blank = std::make_shared<LocalPlayerData>();
        SaveLoadOutcome outcome;
        blank->InternalLoadFromSaveGame(KeepIn(outcome));
        AwaitOutcome(engine, outcome);
        EXPECT_TRUE(outcome.Succeeded() || outcome.result == SaveLoadResult::errorFileNotFound);
        return blank->saveGame->DataStore<LocalPlayerData>();
    }

    sdk::PlatformSettings settings;
    TestEngine engine;
    std::shared_ptr<LocalPlayerData> record = std::make_shared<LocalPlayerData>();
};

TEST_F(LocalRecord, ComesBackFromItsFileUntilThatIsReset) {
    EXPECT_FALSE(Reload());

    using enum AuthConnectType;
    // Email comes twice and Apple is taken out below, so the file must hold Email and Google once
    // each, in that order.
    for (const AuthConnectType method : {Email, Apple, Google, Email}) {
        record->AllowAuthentication(method);
    }
    record->StopAuthentication(Apple);
    record->SetAutoAuthorizeExclusion(Google, true);
    record->SetHasPendingDisplayPushNotificationRequestResponse(PushNotificationQueryContext::FTUE, true);
    record->SaveToSaveGame();
    // The first save must be under way before the email changes: the second request then comes
    // during a write, and the newer value must still reach the file.
    ASSERT_TRUE(engine.RunUntil([&] { return record->saveGame->IsSavingOrLoading(); }));
    record->linkedEmail = "wren@example.org";
    record->SaveToSaveGame();

    const auto loaded = Reload();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->authentications, (std::vector{Email, Google}));
    EXPECT_FALSE(loaded->ShouldAutoAuthorizeWithAuthMethod(Google));
    EXPECT_TRUE(loaded->ShouldAutoAuthorizeWithAuthMethod(Email));
    EXPECT_TRUE(loaded->HasPendingDisplayPushNotificationRequestResponse(PushNotificationQueryContext::FTUE));
    EXPECT_FALSE(loaded->HasPendingDisplayPushNotificationRequestResponse(PushNotificationQueryContext::PVPAndEvent));
    EXPECT_EQ(loaded->linkedEmail, "wren@example.org");

    record->DebugResetSaveGame();
    // After the reset a reload still yields a record, but a blank one, while the record in memory
    // keeps its methods.
    EXPECT_FALSE(Reload()->HasAuthentications());
    EXPECT_TRUE(record->HasAuthentications());
}

TEST_F(LocalRecord, HearsOfAWriteThatTheStorageRefusedOutright) {
    const auto nameless = SaveGame::For<LocalPlayerData>({});
    ExpectError error("filename");
    EXPECT_EQ(SaveNow(engine, *nameless, record), SaveLoadResult::errorFileWriteUnknown);
    EXPECT_EQ(LoadNow(engine, *nameless), SaveLoadResult::errorFileNotFound);
}

}  // namespace
}  // namespace tsr
