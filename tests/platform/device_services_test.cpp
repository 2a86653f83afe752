/*
 * Feeds prepared answers into local services and checks what the managers for age checks, push
 * messages, social login and store reviews make of them. A test first sets fields on the service,
 * then calls the manager, lets the engine run so that the asynchronous work can finish, and
 * finally reads results, counters or text gathered by handlers. The services are reached through
 * static accessors, so the test and the manager see the same object, and a field has to be set
 * before the call that depends on it.
 */
#include <gtest/gtest.h>

#include "content/services/friend_list_manager.h"
#include "engine/device/device.h"
#include "platform/age/age_verification_manager.h"
#include "platform/local/local_app_store.h"
#include "platform/local/local_online_services.h"
#include "platform/local/local_social_service.h"
#include "platform/push/push_managers.h"
#include "platform/push/push_messages.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "support/engine/expect_log.h"
#include "support/test_platform.h"

namespace tsr {
namespace {

// The answer is stored before the task starts because the request reads it from the shared store.
// RunUntilDone must succeed before Result is read.
AgeVerificationResult AskAge(TestEngine& engine, std::string answer) {
    LocalAppStore::Get().ageAnswer = std::move(answer);
    const auto result = StartTask(AgeVerificationManager::Instance().RequestAgeVerificationAsync());
    EXPECT_TRUE(engine.RunUntilDone(result));
    return result.Result();
}

TEST(AgeVerification, MapsTheStoresAnswerToACategory) {
    using enum AgeCategory;
    // Status can outweigh age: with a lower age of 18, status 2 or 3 is still denied and 99 is not
    // applicable. For status 1 the upper age matters too: 0 to 17 is Under13, but 0 to 18 is
    // Adult18Plus.
    const struct {
        int status, lower, upper;
        AgeCategory category;
    } cases[] = {{99, 18, -1, NotApplicable},  {0, -1, -1, Adult18Plus}, {4, -1, 12, Unknown},
                 {5, 13, 15, Teen13to15},      {1, 0, 17, Under13},      {1, 0, 18, Adult18Plus},
                 {1, 15, 17, Teen13to15},      {4, 16, -1, Teen16to17},  {2, 18, -1, SupervisedDenied},
                 {3, 18, -1, SupervisedDenied}};
    TestEngine engine;
    for (const auto& c : cases) {
        const std::string answer =
            fmt::format(R"({{"success":true,"status":{},"ageLower":{},"ageUpper":{}}})", c.status, c.lower, c.upper);
        EXPECT_EQ(AskAge(engine, answer).category, c.category) << answer;
    }
}

TEST(AgeVerification, RetriesAndBlocksOnlyOnAKnownStoreError) {
    TestEngine engine;
    // The object starts inactive so that the retry limit is in place before the component becomes
    // active.
    SceneObject& object = SceneObject::CreateInactive("age");
    AgeVerificationManager& manager = object.AddComponent<AgeVerificationManager>();
    manager.androidMaxRetries = 3;
    object.SetActive(true);

    ExpectWarning last("attempt 3/3");
    const AgeVerificationResult offline = AskAge(engine, R"({"success":false,"error":"7: no route: -3"})");
    EXPECT_EQ(LocalAppStore::Get().ageChecks, 3);
    EXPECT_EQ(Deref(manager.HandleAgeVerificationError(offline)).errorCode, "ERROR_NETWORK_ERROR");
    // An answer that is not JSON ends in an error message that keeps the raw text.
    EXPECT_TRUE(AskAge(engine, "<html>").errorMessage.ends_with("| raw: <html>"));

    ExpectError unknown("Unknown error code: -42");
    LocalAppStore::Get().ageCallError = "-42";
    // An unknown code is logged as an error and gives an empty result, whereas the network error
    // above gives one with an error code.
    EXPECT_FALSE(manager.HandleAgeVerificationError(AskAge(engine, "")));
}

TEST(PushNotifications, RetryTheServicesThenReportTheTokenAndMessages) {
    TestEngine engine;
    LocalOnlineServices& services = LocalOnlineServices::Get();
    auto& manager = OssaEnginePushNotificationManager::Inst();
    int tokens = 0;
    std::string heard;
    const OssaBaseNotificationManager::IdentifierHandler onToken = [&](auto&&...) { ++tokens; };
    manager.AddOnNotificationIdentifierReceived(onToken);
    // The same handler is added twice on purpose: the count below must be 1 after one token, so a
    // duplicate is not called again.
    manager.AddOnNotificationIdentifierReceived(onToken);
    manager.AddOnNotificationMessageReceived([&](const OssaBaseNotificationMessage& base, NotificationSystemType) {
        const auto& message = CheckedCast<OssaEngineMessage>(&base);
        heard += message.campaignId + "|" + message.title + "|" + message.rewardId + "|" + message.rewardAmount;
    });

    Device::Get().reachability = Reachability::NotReachable;
    services.externalUserId = "player";
    manager.Init();
    manager.EnablePushNotifications(true);
    engine.RunFor(20);
    // Without a network, 20 seconds bring two attempts. Once it is reachable a later attempt
    // succeeds, but the token arrives only in the further 10 seconds.
    EXPECT_EQ(services.initializeCalls, 2);
    Device::Get().reachability = Reachability::LocalNetwork;
    engine.RunFor(100);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(tokens, 0);

    ExpectWarning noConsent("was not obtained");
    engine.RunFor(10);
    EXPECT_EQ(tokens, 1);
    OssaFirebaseManager::Inst().SetTokenId("other");
    EXPECT_EQ(manager.GetAllTokenIds(), "Engine: " + manager.TokenId() + "\nFirebase: other");
    // The plain title "t" wins over the prefixed "no", a null reward reads as empty text and the
    // number 5 becomes text, which gives "c|t||5".
    services.onRemoteNotificationReceived(Json::Parse(
        R"({"services.campaign_id":"c","title":"t","gcm.notification.title":"no","reward_id":null,"reward_amount":5})"));
    EXPECT_EQ(heard, "c|t||5");
    // The handlers refer to locals of this test, so the manager is cleaned up while those still
    // exist.
    manager.CleanUp();
}

TEST(SocialLogin, ReportsEveryAnswerAndCutsTheFriendListToItsLimit) {
    TestEngine engine;
    auto& manager = engine.Spawn<FacebookManager>();
    auto& friends = engine.Spawn<FriendListManager>();
    auto& state = engine.Spawn<GameStateData>();
    int answers = 0;
    FacebookManager::onSignInStatusChanged += [&] { ++answers; };
    // The cancelled login comes first, while no token is held: the token stays empty and the
    // waiting flag stays set. The second round gets a token and clears the flag.
    for (const bool cancels : {true, false}) {
        LocalSocialService::Get().cancelsLogin = cancels;
        state.friendSelectionWaitingOnFriendsList = true;
        manager.Login({"user_friends"});
        engine.Step(5);
        manager.GetFriendsList("name", 2);
        engine.Step(5);
        EXPECT_EQ(manager.GetAuthToken().empty(), cancels);
        EXPECT_EQ(state.friendSelectionWaitingOnFriendsList, cancels);
    }
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(friends.GetFriendList().size(), 2u);
}

TEST(StoreReview, IsLaunchedOnlyAfterTheStoreGrantsAFlow) {
    TestPlatform game;
    PlatformManager& manager = game.Start();
    ExpectWarning refused("Failed to initialize review flow (PlayStoreNotFound)");
    // The refused request logs the warning and shows nothing; the granted one accounts for the
    // single review.
    for (const ReviewErrorCode error : {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError}) {
        LocalAppStore::Get().reviewRequestError = error;
        manager.ShowAppStoreReview();
        game.Step(5);
    }
    EXPECT_EQ(LocalAppStore::Get().reviewsShown, 1);
}

}  // namespace
}  // namespace tsr
