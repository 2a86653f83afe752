/*
 * Feeds the game a small missions file of its own and checks what the chapter code derives from
 * it: which missions still lock a chapter, what a replay costs, and how chapters nest. The tests
 * reach the data through the one MissionManager, so the fixture has to finish loading the game
 * before a test asks for a chapter. Time-bound state, the running event and the visibility flag,
 * is set around the server's current time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/records/currency_type.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/leaderboard.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// "Gate" names no mission: the tier of the chapter's event picks one of its tiered forms.
constexpr char kChapters[] = R"({
    "chapters": {
        "Tiered": {"ID": "Tiered", "ServerVisibilityPrereqs": ["season"], "MissionVisibilityPrereqs": ["Gate"],
                   "EventReplayTemplateName": "Thrice"},
        "Parent": {"ID": "Parent"},
        "Child": {"ID": "Child"}
    },
    "chapterIdLists": {"Parent": ["Child"]},
    "templatedEventReplayChapterConfig": {
        "Thrice": {"PlaythroughCap": 3, "ReplayCosts": [100, 200], "ReplayCurrency": "Orix"}
    },
    "missions": {
        "Gate_Tier_03": {"ID": "Gate_Tier_03", "Chapter": "Tiered"}
    }
})";

class Chapters : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }
    static MissionManager& Missions() { return Deref(MissionManager::GetInstance()); }
    static Chapter& Get(std::string_view id) { return Deref(Missions().GetChapter(id)); }

    // Makes "Tiered" an event chapter by delivering a leaderboard that names it, as if received
    // from the server. Now lies inside its window: the event started an hour ago and ends in 24
    // hours.
    static void RunEventAtTier(int tier) {
        const DateTime now = GameClient::GetCurrentServerTime();
        auto event = std::make_shared<Leaderboard>();
        event->guid = "season-event";
        event->chapter = "Tiered";
        event->tier = tier;
        event->startTime = now.AddHours(-1);
        event->previewAfterTime = now.AddHours(-2);
        event->endTime = now.AddHours(24);
        Deref(EventsManager::GetInstance()).OnReceiveLeaderboards(true, {event});
    }

    static std::vector<std::string> Locking(int tier) {
        std::vector<std::string> locking;
        Get("Tiered").GetMissionsWhichStillNeedToBeCompletedToUnlockChapter(locking, tier);
        return locking;
    }

    TestGame game{{.files = {{"missions/missions.json", kChapters}}}};
};

TEST_F(Chapters, ATieredPrerequisiteWaitsForTheFormOfTheEventsTier) {
    // Tiers count from 0 and the mission names from 1, so tier 2 asks for "Gate_Tier_03". An
    // unknown tier, -1, falls back to "Gate_Tier_01", which has no record here and so stays in the
    // list.
    EXPECT_EQ(Locking(-1), (std::vector<std::string>{"Gate_Tier_01"})) << "no tier known: it stays locked";
    EXPECT_EQ(Locking(2), (std::vector<std::string>{"Gate_Tier_03"}));
    Deref(Missions().GetMission("Gate_Tier_03")).SetCompleted(true, false);
    EXPECT_TRUE(Locking(2).empty());
    EXPECT_EQ(Locking(-1), (std::vector<std::string>{"Gate_Tier_01"}));

    RunEventAtTier(2);
    EXPECT_TRUE(Get("Tiered").IsEventChapter());
    EXPECT_TRUE(Get("Tiered").IsLockedByServerVisibilityFlags()) << "its season flag is not on";
    // The flag's two times lie a day either side of now, the later one first.
    Missions().OnReceiveServerVisibilityFlags(
        {{"season", GameClient::GetCurrentServerTime().AddDays(1), GameClient::GetCurrentServerTime().AddDays(-1)}});
    EXPECT_FALSE(Get("Tiered").IsLockedByServerVisibilityFlags());
}

TEST_F(Chapters, ReplaysFollowTheirTemplate) {
    const Chapter& chapter = Get("Tiered");
    EXPECT_TRUE(chapter.GetUsesEventReplay());
    // Under the cap of 3, index 1 still leaves a run, while index 2 does not: 2 + 1 reaches the
    // cap.
    EXPECT_TRUE(chapter.GetEventReplayAvailable(1));
    EXPECT_FALSE(chapter.GetEventReplayAvailable(2));
    EXPECT_EQ(chapter.GetEventReplayCost(0)[CurrencyType::Orix], 100);
    EXPECT_EQ(chapter.GetEventReplayCost(5)[CurrencyType::Orix], 200) << "the last price goes on";
    EXPECT_FALSE(Get("Parent").GetUsesEventReplay());
    EXPECT_EQ(Get("Parent").GetEventReplayCost(0).Count(), 0);
}

TEST_F(Chapters, TheTreeIsDerivedFromTheChapterLists) {
    // The child's own record names no parent; the link comes from "chapterIdLists" alone.
    EXPECT_EQ(Get("Child").GetParentId(), "Parent");
    EXPECT_EQ(Get("Child").GetChapterListIdentifier(), "Parent");
    EXPECT_EQ(Missions().GetChaptersFurthestAncestor("Child"), &Get("Parent"));
    EXPECT_EQ(Missions().GetChaptersFurthestAncestor("Parent"), nullptr) << "a chapter is not its own ancestor";
    EXPECT_EQ(Get("Parent").GetIndexInGameData(), 1);
}

}  // namespace
}  // namespace tsr
