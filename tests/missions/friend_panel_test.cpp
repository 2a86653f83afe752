#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/records/auth_types.h"
#include "content/services/friend_list_manager.h"
#include "platform/local/local_social_service.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data_loader.h"
#include "screens/missions/map/friend_panel.h"
#include "support/scene_census.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A player logged in to the social network, with the local network's three friends, and a hero comic that can be
// shared with two of them.
class FriendGift : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AnswerConsent();
        Deref(PlayerDataLoader::GetInstance()).GetLocalPlayerData().AllowAuthentication(AuthConnectType::Facebook);
        FacebookManager& facebook = Deref(FacebookManager::Inst().Get());
        facebook.Login({"user_friends"});
        game.RunFor(1);
        ASSERT_TRUE(facebook.IsLoggedIn());
        facebook.GetFriendsList(std::string(FriendListManager::GetFriendsListDataFieldsSpecifier()), 10);
        game.RunFor(1);
        ASSERT_EQ(Deref(FriendListManager::Inst().Get()).GetFriendList().size(), 3u);
        Deref(ComicManager::GetComicBaseData("Brannoch", true)).friendShareCount = 2;
        game.TakeTriggers();
    }

    // Opens the picker on the comic, as a screen with a comic to share does. Null when it did not stay open.
    FriendPanel* Open(std::string comic) {
        state.friendSelectionGiftComicID = std::move(comic);
        game.SetCondition("FriendGift", true);
        game.RunFor(1);
        return FriendPanel::FrontEnd();
    }

    static std::vector<std::string> FriendIds(const FriendPanel& panel) {
        std::vector<std::string> ids;
        for (const FriendPanel::FriendEntry& entry : panel.Friends()) {
            ids.push_back(entry.ID);
        }
        return ids;
    }

    TestGame game;
    GameStateData& state = Deref(GameStateData::GetInstance());
};

// The picker draws as many different friends as the comic may be shared with, all ticked, and sends the gift to the
// ticked ones. Opened again, it draws anew and sends the next gift to its own recipients alone.
TEST_F(FriendGift, EachGiftGoesToTheFriendsTickedForIt) {
    FriendPanel& panel = Deref(Open("Brannoch"));
    ASSERT_EQ(panel.Friends().size(), 2u);
    EXPECT_NE(panel.Friends()[0].ID, panel.Friends()[1].ID);
    EXPECT_TRUE(game.Shows("mcFriendData0"));
    EXPECT_TRUE(game.Shows("mcFriendData1"));
    EXPECT_FALSE(game.Shows("mcFriendData2"));
    const std::vector<std::string> first = FriendIds(panel);
    game.Click("mcFriendData1");
    game.Click("btnContinue");
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(game.TakeTriggers(), "Back") << "the close fires its Back once";
    ASSERT_EQ(LocalSocialService::Get().appRequests.size(), 1u);
    EXPECT_EQ(LocalSocialService::Get().appRequests[0].to, std::vector<std::string>{first[0]});

    Deref(ComicManager::GetComicBaseData("Brannoch", true)).friendShareCount = 3;
    FriendPanel& again = Deref(Open("Brannoch"));
    ASSERT_EQ(again.Friends().size(), 3u) << "the list is drawn anew for the new gift";
    // This time the first gift's recipient is left out.
    std::vector<std::string> others = FriendIds(again);
    const auto earlier = std::ranges::find(others, first[0]);
    ASSERT_NE(earlier, others.end());
    game.Click("mcFriendData" + std::to_string(earlier - others.begin()));
    others.erase(earlier);
    game.Click("btnContinue");
    ASSERT_EQ(LocalSocialService::Get().appRequests.size(), 2u);
    EXPECT_EQ(LocalSocialService::Get().appRequests[1].to, others);
    EXPECT_EQ(LocalSocialService::Get().appRequests[1].data, "Brannoch");
}

// Tick-all unticks everyone when everyone is ticked, and ticks everyone when one is not.
TEST_F(FriendGift, TickAllTurnsTheWholeListOneWay) {
    Open("Brannoch");
    const auto ticks = [] {
        std::string marks;
        for (const char* row : {"mcFriendData0", "mcFriendData1"}) {
            marks += TestUI::Shows(std::string(row) + "/tick") ? "x" : "-";
        }
        return marks + (TestUI::Shows("allTick") ? "X" : "_");
    };
    EXPECT_EQ(ticks(), "xxX");
    game.Click("btnCheckAll");
    EXPECT_EQ(ticks(), "--_");
    game.Click("mcFriendData0");
    EXPECT_EQ(ticks(), "x-_");
    game.Click("btnCheckAll");
    EXPECT_EQ(ticks(), "xxX");
}

// A comic that cannot be shared, or a player who is not logged in, never sees the list.
TEST_F(FriendGift, WithoutAShareableComicOrALoginThePickerStepsAside) {
    EXPECT_FALSE(Open("Haldric"));
    EXPECT_EQ(game.TakeTriggers(), "Back");
    EXPECT_EQ(TestUI::State("Popups"), "Empty");

    Deref(PlayerDataLoader::GetInstance()).GetLocalPlayerData().StopAuthentication(AuthConnectType::Facebook);
    EXPECT_FALSE(Open("Brannoch"));
    EXPECT_EQ(game.TakeTriggers(), "AuthLogin");
    EXPECT_EQ(state.authConnectEntryType, AuthFlowEntryType::FacebookShare);
    EXPECT_EQ(state.authConnectType, AuthConnectType::Facebook);
}

// A player without friends may invite some: the link goes out, and the picker leaves with one "Back".
TEST_F(FriendGift, WithoutFriendsThePlayerInvitesSome) {
    Deref(FriendListManager::Inst().Get()).ParseFriendsList("[]");
    Open("Brannoch");
    EXPECT_TRUE(game.Shows("btnInviteFriends"));
    EXPECT_FALSE(game.Shows("btnCheckAll"));
    game.TakeTriggers();
    game.Click("btnInviteFriends");
    game.RunFor(1);
    EXPECT_EQ(game.TakeTriggers(), "Back");
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(LocalSocialService::Get().sharedLinks, std::vector<std::string>{"https://tessoran.example/invite"});
    EXPECT_TRUE(LocalSocialService::Get().appRequests.empty());
}

TEST_F(FriendGift, OpensAndClosesTwiceWithTheSameObjectsLeft) {
    std::vector<int> counts;
    for (int round = 0; round < 4; ++round) {
        Open("Brannoch");
        game.Click("btnClose");
        game.RunFor(1);
        counts.push_back(SceneCensus());
    }
    EXPECT_EQ(counts[2], counts[3]) << counts[0] << " " << counts[1] << " " << counts[2];
}

}  // namespace
}  // namespace tsr
