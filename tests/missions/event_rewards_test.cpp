/*
 * Follows rewards through the events manager's queue: intake from the server or a saved copy,
 * local makers, claims one by one, by choice or in bulk, and the copy put in the player's record.
 * A claim is answered only after frames have run, so a test sets the server's reply first, then
 * claims, and waits with RunUntil before it reads the queue. What counts throughout is which
 * reward a reply settles, since the queue may change while the claim is out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "missions/events_manager.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The guid doubles as the name unless one is given, so a test can tell two versions of one reward
// apart by name. The default id is one that intake accepts.
std::shared_ptr<PlayerReward> Reward(const std::string& guid, std::vector<std::string> ids = {"Orix100"},
                                     const std::string& name = "") {
    auto reward = std::make_shared<PlayerReward>();
    reward->guid = guid;
    reward->name = name.empty() ? guid : name;
    reward->rewardIDs = std::move(ids);
    return reward;
}

// Joins the guids in queue order with single spaces, as in "a c", and gives an empty string for an
// empty queue. One comparison thus checks both content and order.
std::string Guids(const std::vector<std::shared_ptr<PlayerReward>>& rewards) {
    std::string guids;
    for (const auto& reward : rewards) {
        guids += (guids.empty() ? "" : " ") + reward->guid;
    }
    return guids;
}

class EventRewards : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(events); }

    // Answers the claims without the server's bookkeeping: these rewards were made here.
    void AnswerClaims(int status, std::chrono::milliseconds delay = {}) {
        // The body is an empty object, so whatever a successful claim settles must come from what
        // the client remembers of its request.
        game.Server().AddFault({.path = "reward/claim", .delay = delay, .status = status, .body = "{}"});
    }

    TestGame game;
    EventsManager* events = EventsManager::GetInstance();
};

TEST_F(EventRewards, IntakeDropsClaimedAndUnknownRewardsAndLetsOnlyTheServerReplaceAQueuedOne) {
    // The last argument tells a list from the server (true) from a saved copy (false). One unknown
    // id is enough to drop the whole of "b", although its other id is known.
    events->OnGetPlayerRewards({Reward("a"), Reward("b", {"Orix100", "NoSuchComic"}), Reward("c", {"StandardToken"})},
                               true);
    EXPECT_EQ(Guids(events->GetAllPendingPlayerRewards()), "a c") << "a comic missing from the catalogue drops it";

    events->OnGetPlayerRewards({Reward("a", {"Orix100"}, "saved copy")}, false);
    EXPECT_EQ(events->GetFirstPendingPlayerReward()->name, "a") << "a saved copy does not replace the queued one";
    // Same guid, other contents: "a" takes the new data but keeps its place before "c", so the
    // front of the queue does not change.
    events->OnGetPlayerRewards({Reward("a", {"Orix250"}, "server copy")}, true);
    EXPECT_EQ(Guids(events->GetAllPendingPlayerRewards()), "a c");
    EXPECT_EQ(events->GetFirstPendingPlayerReward()->name, "server copy") << "replaced in place";

    AnswerClaims(200);
    bool claimed = false;
    events->ClaimFirstReward({[&](bool success, std::shared_ptr<PlayerReward>) { claimed = success; }});
    ASSERT_TRUE(game.RunUntil([&] { return claimed; }));
    EXPECT_EQ(Guids(events->GetAllPendingPlayerRewards()), "c");
    // The guid is remembered after the claim, so not even the server's own list can bring the
    // reward back.
    events->OnGetPlayerRewards({Reward("a")}, true);
    EXPECT_EQ(Guids(events->GetAllPendingPlayerRewards()), "c") << "a claimed reward sent again is not queued again";
}

TEST_F(EventRewards, EachClaimReplySettlesItsOwnRequestAndItsOwnReward) {
    // The queue starts as plain, picked, and the single claim sends "plain". Discarding and adding
    // "plain" again turns it into picked, plain, so the choice claim sends "picked" while the
    // first is still out.
    events->EnqueueReward(Reward("plain"));
    events->EnqueueReward(Reward("picked"));
    // One reply is slow, so they may come back in either order.
    AnswerClaims(200, std::chrono::milliseconds(300));
    AnswerClaims(200);
    std::vector<std::string> heard;
    // Builds a callback that notes the kind of claim, its outcome and the guid handed back, or "-"
    // for a null reward. It holds heard by reference, so heard must outlive both replies.
    const auto record = [&heard](const char* kind) {
        return [&heard, kind](bool success, std::shared_ptr<PlayerReward> reward) {
            heard.push_back(std::string(kind) + (success ? " ok " : " failed ") + (reward ? reward->guid : "-"));
        };
    };
    // A single claim and a choice claim may be out together, whereas a second single claim is
    // refused, as the next test shows.
    events->ClaimFirstReward({record("single")});
    // The queue changes while the claim is out: the choice claim is for what is now the front.
    events->DiscardSingleReward(*Reward("plain"));
    events->EnqueueReward(Reward("plain"));
    events->ClaimChoiceReward({record("choice")});
    ASSERT_TRUE(game.RunUntil([&] { return heard.size() == 2; }));
    // Sorting makes the comparison independent of which reply came first: "choice" sorts before
    // "single".
    std::ranges::sort(heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"choice ok picked", "single ok plain"}))
        << "each is settled by the guid it sent, not by the queue's front or the order of the replies";
    EXPECT_FALSE(events->HasPendingPlayerRewards());
    EXPECT_TRUE(events->HasClaimedReward("plain"));
    EXPECT_TRUE(events->HasClaimedReward("picked"));
}

TEST_F(EventRewards, ARefusedClaimLeavesTheQueueAndItsMemoryAlone) {
    events->EnqueueReward(Reward("kept"));
    // Has to stand before the claim, so that it is in place when the refusal is logged.
    ExpectError refused("409");
    AnswerClaims(409);
    bool answered = false;
    events->ClaimFirstReward(
        {[&](bool success, std::shared_ptr<PlayerReward> reward) { answered = !success && !reward; }});
    bool busy = false;
    // The refusal comes before the call returns: busy is checked without running a frame.
    events->ClaimFirstReward({[&](bool success, std::shared_ptr<PlayerReward>) { busy = !success; }});
    EXPECT_TRUE(busy) << "a second single claim is refused while one is out";
    ASSERT_TRUE(game.RunUntil([&] { return answered; }));
    // A failed claim neither takes the reward off the queue nor records its guid as claimed.
    EXPECT_EQ(Guids(events->GetAllPendingPlayerRewards()), "kept");
    EXPECT_FALSE(events->HasClaimedReward("kept"));
}

TEST_F(EventRewards, ARewardOfSeveralIdsStaysToBeGrantedHereAfterItsServerClaim) {
    events->EnqueueReward(Reward("three", {"Orix100", "Orix250", "Orix500"}));
    AnswerClaims(200);
    std::shared_ptr<PlayerReward> copy;
    // The callback gets the reward as it was claimed, with all three ids, while the queue's entry
    // is cut down. The two must therefore be separate objects.
    events->ClaimFirstReward({[&](bool, std::shared_ptr<PlayerReward> reward) { copy = reward; }});
    ASSERT_TRUE(game.RunUntil([&] { return copy != nullptr; }));
    EXPECT_EQ(copy->guid, "three");
    EXPECT_EQ(copy->rewardIDs.size(), 3u);
    // The server claim covers the first id, Orix100. The other two stay at the front under a
    // marker guid that tells them from rewards still to be claimed from the server.
    const std::shared_ptr<PlayerReward> front = events->GetFirstPendingPlayerReward();
    EXPECT_EQ(front->guid, PlayerReward::ClaimedServerRewardGuid);
    EXPECT_EQ(front->rewardIDs, (std::vector<std::string>{"Orix250", "Orix500"}));

    // The popup grants the rest without the server, one id at a time.
    events->OnClaimSingleReward(true);
    // Each call takes one id off: Orix250 and Orix500, then Orix500, then none, and with the last
    // id the reward itself leaves the queue.
    events->OnClaimSingleReward(true);
    EXPECT_FALSE(events->HasPendingPlayerRewards());
    // The one request is the claim at the start. Granting the remaining ids sends nothing.
    EXPECT_EQ(game.Server().Requests("reward/claim").size(), 1u);
}

TEST_F(EventRewards, ABulkClaimSettlesTheRewardsItSentAndRefusesASecondWhileInFlight) {
    for (const char* guid : {"g1", "g2", "g3"}) {
        events->EnqueueReward(Reward(guid));
    }
    // A shared list, which the manager holds too and does not copy. Clearing it through the
    // manager also empties it here.
    auto grouped = std::make_shared<std::vector<std::shared_ptr<PlayerReward>>>();
    *grouped = {events->GetAllPendingPlayerRewards()[0], events->GetAllPendingPlayerRewards()[2]};
    // The group holds the first and third rewards, so a claim that settled the whole queue, or
    // simply its first two, would not leave "g2".
    events->SetGroupedClaimAllPlayerRewards(grouped);
    AnswerClaims(200, std::chrono::milliseconds(100));
    int answers = 0;
    bool refused = false;
    events->BulkClaimGroupedRewards({[&](bool) { ++answers; }});
    events->BulkClaimGroupedRewards({[&](bool success) { refused = !success; }});
    EXPECT_TRUE(refused);
    // The popup's list changes while the claim is out; what was sent is what is settled.
    events->ClearGroupedClaimAllPlayerRewards();
    EXPECT_TRUE(grouped->empty()) << "the very list the popup gave";
    // Exactly one answer: the refused call reports to its own callback and does not add to this
    // count.
    ASSERT_TRUE(game.RunUntil([&] { return answers == 1; }));
    EXPECT_EQ(Guids(events->GetAllPendingPlayerRewards()), "g2");
}

TEST_F(EventRewards, TheSavedQueueIsACopyAndComesBackAfterALoad) {
    events->EnqueueReward(Reward("kept", {"Orix100", "Orix250"}));
    // Called directly, so this test covers the copying alone, without a save of the record.
    events->OnPlayerDataSaving();
    const auto& saved = CurrentPlayer().GetPendingEventRewards();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0], events->GetFirstPendingPlayerReward()) << "the writer must not see later changes";
    // Shortens the queued reward to one id. The saved one still has two, which shows that the
    // rewards themselves were copied and not just the list of pointers.
    events->GetFirstPendingPlayerReward()->rewardIDs.pop_back();
    EXPECT_EQ(saved[0]->rewardIDs.size(), 2u);
}

// The events manager hears of each save of the player's record and puts its queue in, with nobody calling it.
TEST_F(EventRewards, ASaveOfThePlayerTakesInTheQueue) {
    events->EnqueueReward(Reward("kept", {"Orix100"}));
    CurrentPlayer().SaveToSaveGame(-1, true);
    game.RunFor(0.1f);
    const auto& saved = CurrentPlayer().GetPendingEventRewards();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->rewardIDs, std::vector<std::string>({"Orix100"}));
}

TEST_F(EventRewards, LocalMakersMarkTheirKindAndAPlayerNameGoesInAsPlainText) {
    // The guid and the name are both built from the streak number, 3 giving "VIPStreak_3". The
    // kind is marked in leaderboardGuid.
    events->EnqueueVipStreakReward(3, {"Orix100"});
    // The main id goes first and the extra ids follow, making three. The display names run
    // parallel to them, so "own" belongs to Orix100 and the order of both lists matters.
    events->EnqueueDailyReward("d-1", "Day", "", "Orix100", 4, {"Orix250", "Orix500"}, {"own", "first", "second"},
                               true);
    const auto& queue = events->GetAllPendingPlayerRewards();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0]->guid, "VIPStreak_3");
    EXPECT_EQ(queue[0]->name, "VIPStreak_3");
    EXPECT_EQ(queue[0]->leaderboardGuid, PlayerReward::VIPStreakRewardGuid);
    EXPECT_EQ(queue[1]->rewardIDs, (std::vector<std::string>{"Orix100", "Orix250", "Orix500"}));
    EXPECT_EQ(queue[1]->displayNames, (std::vector<std::string>{"own", "first", "second"}));
    EXPECT_EQ(queue[1]->dayAwarded, 4);

    // The name carries both markup and a token. If the text were expanded again after the name
    // went in, the token inside the name would be replaced as well.
    CurrentPlayer().SetName("<b>${BuffedList}</b>");
    auto fromEvent = Reward("ev");
    fromEvent->leaderboardName = "Won by ${PlayerName}";
    events->OnGetPlayerRewards({fromEvent}, true);
    // Intake appends, so the new reward is the last one, behind the two made locally.
    const std::string shown = events->GetAllPendingPlayerRewards().back()->leaderboardName;
    EXPECT_EQ(shown.find("<b>"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("${"), std::string::npos) << "no token survives in a name: " << shown;
}

}  // namespace
}  // namespace tsr
