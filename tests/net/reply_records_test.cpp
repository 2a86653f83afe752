/*
 * Turns literal JSON into reply and reward records and checks the fields that come out, without
 * sending a request. The reply tests look at how a missing value differs from a zero one, how enum
 * texts are matched, and how much of a reply survives one bad list entry. The later tests take
 * small value records by themselves: a version held against the build, the origin of a reward, and
 * the totals of bought items. Each test builds its own records, so the order of the tests does not
 * matter.
 */
#include <gtest/gtest.h>

#include "content/records/earned_from_data.h"
#include "content/records/purchaseable_items.h"
#include "engine/json/serializer.h"
#include "engine/reflect/enum.h"
#include "net/replies/activity_result.h"
#include "rewards/player_reward.h"
#include "save/leaderboard.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(ActivityResult, TellsWhatWasSentFromWhatWasNot) {
    // An empty object is valid input. Every presence query must then answer no, or a caller would
    // take a default for something the server said.
    const auto empty = FromJsonText<ActivityResult>("{}");
    EXPECT_FALSE(empty.IsCheaterSet() || empty.IsTotalSpendUSDCentsSet() || empty.IsLastMicroTransactionAtSet() ||
                 empty.versionRequestData.IsInitialized() || empty.missionCompletionPoints.IsInitialized());

    const auto result = FromJsonText<ActivityResult>(R"({
        "in_group_a": 0, "total_spend": 0, "last_mtxn_at": "2024-05-01T12:00:00Z",
        "mission_points": {"completed_mission": {"mission_identifier": "m", "no_dim_return_time": 86400000000}},
        "comic_offers": {"visible_offers": ["a"], "default_offer": ""},
        "team_up_gifts": [{"team_up_data": {"character": "vex", "ability_level": 2}}],
        "active_leaderboards": [{"guid": "e", "rewards": [{"threshold": 5}], "player": {"alliance_role": "admin"}}],
        "alliance": {"alliance_type": "private", "alliance_members": [{"role": "Member"}]},
        "player_rewards": [{"guid": "g", "rewards": ["r"]}], "server_messages": null})");
    // The reply sends 0 for both keys, which counts as set. Only the presence query tells this
    // apart from the empty reply above, since the value is false or zero either way.
    EXPECT_TRUE(result.IsCheaterSet() && !result.IsCheater());
    EXPECT_TRUE(result.IsTotalSpendUSDCentsSet() && !result.IsTotalSpendUSDCentsUnverifiedSet());
    EXPECT_EQ(result.lastMicrotransactionAt, DateTime(2024, 5, 1, 12));
    EXPECT_TRUE(result.missionCompletionPoints.IsInitialized());
    // The number is read as microseconds since 1970: 86400000000 / 1000000 is 86400 seconds,
    // exactly one day, hence the 2nd of January.
    EXPECT_EQ(result.missionCompletionPoints.justCompletedMissionPoints.scoreFullAt, DateTime(1970, 1, 2));
    EXPECT_FALSE(result.comicPackOffers.IsInitialized());
    // The gift gives an ability level but no index, and a missing index reads as -1, which cannot
    // be mistaken for index 0.
    EXPECT_EQ(result.teamUpGifts.at(0).teamUp.abilityIndex, -1);
    // Enum texts may come in lower case: "admin" gives Admin here, and "private" gives Private
    // below.
    EXPECT_EQ(result.activeLeaderboards.at(0)->player.allianceRole, AllianceRole::Admin);
    EXPECT_EQ(result.alliance.type, AllianceType::Private);
    EXPECT_EQ(result.playerRewards.at(0)->LogInfo(), "Name: ''| Guid: 'g' | LeaderboardGuid: ''| IDs: 'r'");

    EXPECT_EQ(FromJsonText<TeamUpGiftResult>(R"({"error": "too_many_donations"})").error,
              TeamUpGiftError::TooManyDonations);
    // The text "error" stands for Failed, a name it does not resemble, so this mapping cannot come
    // from the spelling alone.
    EXPECT_EQ(FromJsonText<TeamUpRequestResult>(R"({"error": "error"})").error, TeamUpRequestError::Failed);
}

// A member shapes their gift's team-up: one that cannot be read is left out, and the honest gifts and the rest of the
// reply are read as ever.
TEST(ActivityResult, LeavesOutAGiftThatCannotBeReadAndReadsTheRest) {
    // The two bad gifts fail on a type: a string where a flag belongs, and a list where a number
    // belongs. They sit on both sides of the good one, so reading must go on after each.
    ExpectError error("An entry of a list cannot be read and is left out");
    const auto result = FromJsonText<ActivityResult>(R"({"player_name": "Wren",
        "team_up_gifts": [
            {"guid": "forged", "giver_name": "Mal", "team_up_data": {"character": "Vex", "is_champion": "yes"}},
            {"guid": "honest", "giver_name": "Hale", "team_up_data": {"character": "Ilyra", "ability_level": 3}},
            {"guid": "forged-too", "team_up_data": {"character": "Vex", "ability_index": [1]}}],
        "has_team_up_requests": true})");
    // Asserted rather than expected, since the next lines index the first gift.
    ASSERT_EQ(result.teamUpGifts.size(), 1u);
    EXPECT_EQ(result.teamUpGifts[0].guid, "honest");
    EXPECT_EQ(result.teamUpGifts[0].teamUp.character, "Ilyra");
    EXPECT_EQ(result.teamUpGifts[0].teamUp.abilityLevel, 3);
    EXPECT_EQ(result.playerName, "Wren");
    EXPECT_TRUE(result.hasTeamUpRequests);
    // Each gift left out logs its own error, so two bad entries give two.
    EXPECT_EQ(error.Count(), 2);
    EXPECT_TRUE(FromJsonText<ActivityResult>(R"({"team_up_gifts": null})").teamUpGifts.empty());
}

TEST(KelmVersionData, IsComparedWithTheBuild) {
    TestEngine engine;
    // The build counts as 263.0. The major number decides first, so 262.9 passes; the minor number
    // decides between equal majors, so 263.1 fails. The third number does not hold a version back,
    // however large it is.
    for (const auto& [version, passes] : {std::pair<KelmVersionData, bool>{{263, 0, 9999999}, true},
                                          {{263, 1, 0}, false},
                                          {{262, 9, 0}, true},
                                          {{264, 0, 0}, false}}) {
        EXPECT_EQ(version.IsLessThanOrEqualToCurrentBuild(), passes)
            << version.versionMajor << "." << version.versionMinor;
    }
    EXPECT_TRUE((KelmVersionRequestData{{1, 0, 0}, {1, 0, 0}}.IsInitialized()));
    // A single negative part, even in the second of the two versions, makes the whole pair
    // uninitialized.
    EXPECT_FALSE((KelmVersionRequestData{{1, 0, 0}, {1, 0, -1}}.IsInitialized()));
}

TEST(PlayerReward, KnowsWhereItCameFrom) {
    TestEngine engine;
    using enum PlayerRewardType;
    // The type and the leaderboard guid together decide the origin. The first three rows share the
    // guid "FriendGift" and differ only in type, yet they give three different origins.
    const struct {
        PlayerRewardType type;
        const char* leaderboardGuid;
        const char* origin;
        bool isGrouped = false;
    } cases[] = {
        {ProgressScore, "FriendGift", "EventReward FriendGift", true},
        {Generic, "FriendGift", "FacebookGift giver", true},
        {FinalAttackStaminaUsed, "FriendGift", "AllianceVsAlliance FinalAttackStaminaUsed", true},
        {AllianceVsAllianceResult, "e", "AllianceVsAlliance AllianceVsAllianceResult", true},
        {Generic, "DailyReward", "DailyReward 4"},
        {Generic, "PickReward", "PickReward first"},
        {Generic, "Local", "Retention "},
        {Generic, "VIPStreakReward", "VipReward g"},
        {Generic, "RetroactiveChampionReward", "RetroactiveChampionReward vex", true},
        {Generic, "DeepLinkCampaign", "DeepLinkCampaign spring"},
        {Generic, "SeasonPassReward", "UnknownServerGift ", true},
    };
    // The details come from a different field for each origin: the giver's name, the day 4, the
    // first reward id, the leaderboard name "spring" or the guid "g". Each field has its own value
    // here, so a mix-up shows.
    PlayerReward reward = FromJsonText<PlayerReward>(
        R"({"guid": "g", "rewards": ["first", "second"], "DayAwarded": 4, "GifterName": "giver", "leaderboard_name": "spring"})");
    reward.characterName = "vex";
    // One reward is reused for all rows. Type and guid are set anew each time, so nothing carries
    // over from the row before.
    for (const auto& c : cases) {
        reward.type = c.type;
        reward.leaderboardGuid = c.leaderboardGuid;
        const EarnedFromData from = reward.GetEarnedFromData();
        EXPECT_EQ(EnumName(from.earnedFrom) + " " + from.details, c.origin);
        EXPECT_EQ(reward.IsGroupedReward(), c.isGrouped) << c.origin;
    }
}

TEST(PlayerReward, ACopyOfASummaryLosesItsAmounts) {
    const PlayerReward summary("title", {"a"}, {2}, {100});
    EXPECT_TRUE(summary.IsPendingRewardSummary());
    const PlayerReward copy = summary.Copy();
    // The copy equals the summary although its amounts are gone, so equality says nothing about
    // whether a reward still has them.
    EXPECT_EQ(copy, summary);
    EXPECT_EQ(copy.rewardIDs, summary.rewardIDs);
    EXPECT_TRUE(copy.rewardCounts.empty() && copy.currencyRewards.empty());
}

TEST(PurchaseableItems, MergesComicsButNotCurrencies) {
    PurchaseableItems items{{{CurrencyType::Orix, 100}, {CurrencyType::Orix, 50}}, {}};
    items.AddCurrency({CurrencyType::Orix, 7});
    // Entries of one currency are summed when read: 100 + 50 = 150. The 7 does not count, as Orix
    // was already in the list, while VIP, which was not, is taken in below.
    EXPECT_EQ(items.GetCurrencyAmount(CurrencyType::Orix), 150);
    EXPECT_FALSE(items.ContainsVIP());
    items.AddCurrency({CurrencyType::VIP, 1});
    EXPECT_TRUE(items.ContainsVIP());

    // A comic read without an amount counts as one, so merging it with the second entry gives 1 +
    // 2 = 3.
    items.AddComics({FromJsonText<PurchaseableComic>(R"({"ComicID": "c"})"), {"c", 2}});
    // With false the comic is not merged but gets an entry of its own, which makes two entries and
    // leaves the first at 3.
    items.AddComic({"c", 5}, false);
    ASSERT_EQ(items.comics.size(), 2u);
    EXPECT_EQ(items.comics[0].amount, 3);
}

}  // namespace
}  // namespace tsr
