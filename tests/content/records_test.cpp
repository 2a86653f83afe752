/*
 * Checks records and small services that turn stored text, numbers and the clock into answers: a
 * value that refills with time, reward dates, effect XML, button names, a friend list and a
 * consent flag. Elapsed time is made by moving a timestamp back, not by waiting. Several services
 * read shared state such as the main camera or the preferences, so each test sets that state just
 * before the call that depends on it.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/settings/character_testing_manager.h"
#include "content/records/fx_studio.h"
#include "content/records/realtime_recovered_value.h"
#include "content/services/forced_buttons.h"
#include "content/services/friend_list_manager.h"
#include "content/services/gdpr_compliance_provider.h"
#include "content/services/playing_with_rewards.h"
#include "core/ids/hstring.h"
#include "engine/base/checked.h"
#include "engine/files/preferences.h"
#include "engine/json/json.h"
#include "engine/json/serializer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/date_time.h"
#include "engine/ui/canvas/camera.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_settings.h"

namespace tsr {

namespace {

TEST(RealtimeRecoveredValue, RecoversToItsMaximumAndKeepsItsOverflowApart) {
    TestEngine engine;
    RealtimeRecoveredValue packs(4, 0.5f, 0, 10, 0, RecoveryType::Absolute);
    // Six seconds at 0.5 a second add 3 to the 4 it began with, giving 7. The missing 3 take
    // another 6 seconds, and the next whole point 2.
    packs.valueTimestamp = packs.valueTimestamp.AddSeconds(-6);
    EXPECT_EQ(packs.GetValueAtCurrentWorldTime(), 7);
    EXPECT_EQ(packs.GetSecondsUntilFullRecovery(), 6);
    EXPECT_EQ(packs.GetSecondsUntilNextIncrease(), 2);

    // Each step builds on the one before, starting from 7 of 10. Spending eats the overflow first:
    // taking 5 from 13 uses up the 3 on top and then 2 of the regular 10, leaving 8. Without leave
    // to overflow, adding 9 to 8 stops at 10.
    const struct {
        int delta;
        bool allowOverflow;
        int value, overflow;
    } steps[] = {{6, true, 13, 3}, {2, true, 15, 5}, {-2, false, 13, 3}, {-5, false, 8, 0}, {9, false, 10, 0}};
    for (const auto& step : steps) {
        packs.ModifyValue(step.delta, step.allowOverflow);
        EXPECT_EQ(packs.GetValueAtCurrentWorldTime(), step.value) << step.delta;
        EXPECT_EQ(packs.overflowValue, step.overflow) << step.delta;
    }
    // A value that does not recover has no next increase, and the largest int64 says so.
    EXPECT_EQ(RealtimeRecoveredValue().GetSecondsUntilNextIncrease(), std::numeric_limits<int64_t>::max());
}

TEST(RealtimeRecoveredValue, ScalesToTheSameFillAndSavesAMaximumOfZero) {
    TestEngine engine;
    const RealtimeRecoveredValue old(50, 0.01f, 0, 200, 0, RecoveryType::Percentage);
    RealtimeRecoveredValue health(0, 0, 0, 101, 0, RecoveryType::Absolute);
    health.ScaleRelativeToOtherRecoveredValue(&old);
    // 50 of 200 is a quarter, and a quarter of 101 is 25.25, which is rounded up.
    EXPECT_EQ(health.GetValueAtCurrentWorldTime(), 26);
    // The old rate is a share of the maximum and this one is in points, so 0.01 becomes 0.01 *
    // 101.
    EXPECT_FLOAT_EQ(health.GetRecoveryRate(), 1.01f);

    health.SetMaxValue(0, true);
    // Members left out of the text come back at their defaults, so equality shows that a maximum
    // of zero is not lost on the way.
    EXPECT_EQ(FromJsonText<RealtimeRecoveredValue>(ToJsonText(health, {.omitDefaults = true})), health);
}

TEST(PlayingWithReward, ReadsItsDatesAsUtcAndNeverStartsOnOneThatIsUnreadable) {
    // Tokyo is nine hours ahead of UTC, so a date wrongly read as local time would not come out at
    // 15:00 below.
    ASSERT_TRUE(LocalZone::Use("Asia/Tokyo"));
    using Reward = PlayingWithRewardsData::PlayingWithReward;
    DateTime date;
    EXPECT_TRUE(FromJsonText<Reward>(R"({"StartDate": "1/5/2024 3:00:00 PM"})").HasStartDate(date));
    EXPECT_EQ(date, DateTime(2024, 1, 5, 15));
    EXPECT_TRUE(FromJsonText<Reward>(R"({"StartDate": "soon"})").HasStartDate(date));
    // An unreadable date still counts as set, but lies at the end of time, so the start is never
    // reached. Only a missing date gives false.
    EXPECT_EQ(date, DateTime::MaxValue());
    EXPECT_FALSE(Reward().HasEndDate(date));
}

TEST(FXStudio, ReadsAnEffectWithItsCrossedTangents) {
    const auto effect = FXStudioEffect::FromXml(R"(<effect><trackgroups><trackgroup><track>
        <component class="Sprite" end="1.5"><properties><property id="size"><data><datum value="1.5,2,-3">
        <rampchanneldata><rampchannel><keyframes><keyframe time="0.25"><endcp value="7"/></keyframe></keyframes>
        </rampchannel></rampchanneldata></datum></data></property></properties></component>
        </track></trackgroup></trackgroups></effect>)");
    const FXStudioComponent& component = effect.trackgroups.at(0).tracks.at(0).component.at(0);
    // A copy, since the component is const and the text is changed further down.
    FXStudioDatum datum = Deref(component.GetDatum("size"));
    EXPECT_EQ(datum.GetFloatArrayValues(), (std::vector{1.5f, 2.0f, -3.0f}));
    // The keyframe's endcp element ends up in inTangent, crosswise to what the two names suggest.
    EXPECT_EQ(Deref(datum.rampchannel.at(0).keyframes.at(0).inTangent).GetValue(), 7);
    EXPECT_EQ(component.GetDatum("Size"), nullptr);
    // An empty place between commas is an error and is not read as 0.
    datum.value = "1,,2";
    EXPECT_THROW(datum.GetFloatArrayValues(), std::invalid_argument);
}

TEST(SmallServices, AnswerFromTheirTablesAndSurviveBadInput) {
    TestEngine engine;
    // The same button has a different path in portrait and in landscape, chosen by the screen size
    // at the time of the call.
    Camera::Main().SetScreenSize({540, 960});
    EXPECT_EQ(ForcedButtons::GetForcedButtonName(ForcedButtonType::PlayerAbility2ActivateTile3Button),
              "root1.mcAbilityChargeWidgets.SelectionMenu2.Tile3");
    Camera::Main().SetScreenSize({960, 540});
    EXPECT_EQ(ForcedButtons::GetForcedButtonName(ForcedButtonType::PlayerAbility2ActivateTile3Button),
              "root1.mcHeroAbilities_NEW.oAbility6");

    auto& friends = SceneObject::Create("friends").AddComponent<FriendListManager>();
    friends.ParseFriendsList(R"([{"id": "7", "picture": {"data": {"url": "u"}}}])");
    EXPECT_EQ(friends.GetFriendList().at(0).picture.data.imageURL, "u");
    // Has to stand before the call that logs the error. One bad entry empties the whole list:
    // neither the valid friend beside it nor the one from the earlier parse stays.
    ExpectError error("Expected");
    friends.ParseFriendsList(R"([{"id": "7"}, 3])");
    EXPECT_TRUE(friends.GetFriendList().empty());

    // The plain text "true" under this key does not count as consent; what SetGDPRAccepted stores
    // does.
    Preferences::SetString("GDPRAccepted", "true");
    EXPECT_FALSE(GDPRComplianceProvider::GetGDPRAccepted());
    GDPRComplianceProvider::SetGDPRAccepted(true);
    EXPECT_TRUE(GDPRComplianceProvider::GetGDPRAccepted());

    TestSettings none("test_battles", "{}");
    EXPECT_FALSE(CharacterTestingManager::GetTestBattleConfig(""));
}

}  // namespace

}  // namespace tsr
