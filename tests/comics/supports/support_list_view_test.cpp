/*
 * Drives the support list window and single support cards inside a running TestGame, and checks
 * what they show and which triggers they raise. Input goes in by writing fields of the shared
 * GameStateData, such as the equip flow's type, hero and support, and by calling the window's
 * handlers or clicking its buttons. Results come back as label texts, the list's RosterContents(),
 * the trigger names that TakeTriggers() hands over, and the same state fields. The table-driven
 * tests share one state across their rows, so each row sets or clears what it depends on. The
 * remote player's profile is separate static data, filled before that player's list opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/base/checked.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "screens/comics/supports/support_managment.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The support list and its cards over a loaded game: six supports, of which the player owns the Mason's Hammer (for
// Wardens) and the Wayfarer's Lantern. Brannoch is a Warden and Ilyra a Wayfarer.
class SupportListView : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        brannoch = Hero("Brannoch");
        ilyra = Hero("Ilyra");
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("WayfarersLantern"));
        game.GoToMainMenu();
    }
    // Makes a comic for the hero and returns its instance ID, the number by which the equip flow
    // and EquipSupport() name a hero. A comic that is not a ComicCharacter casts to null and gives
    // 0.
    static int64_t Hero(std::string_view id) {
        const auto hero =
            std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic(id, false));
        return hero ? hero->GetInstanceID() : 0;
    }
    // Goes through the real trigger and lets the game run for a moment, because the window is then
    // looked up by name. State that the list should open with, such as a hero's flow, has to be
    // set before the call.
    SupportManagment& OpenList() {
        game.Trigger("SupportManagement");
        game.RunFor(1);
        return CheckedCast<SupportManagment>(TestUI::Find("UISupportManagment"));
    }
    // Keeps the order of the cards, so comparing the result with a vector of IDs checks the
    // sorting as well as the selection.
    static std::vector<std::string> Listed(const SupportManagment& list) {
        std::vector<std::string> ids;
        for (const SupportRosterContentItemInfo& card : list.RosterContents()) {
            ids.push_back(card.supportId);
        }
        return ids;
    }
    // Puts a new card under the root, apart from the list's own cards, so that a test can choose
    // its support and hand it to OnSupportSelected().
    SupportCoverWidgetParent& NewCard() {
        return Deref(
            Templates::Instantiate("supports/support_card", &game.Root()).GetComponent<SupportCoverWidgetParent>());
    }
    static std::string Banner(const SupportCoverWidgetParent& card) {
        return Deref(card.EquipWidget()).EquipBannerLabel();
    }

    TestGame game;
    // Members are initialized in the order of declaration, so this must stay below game: the
    // instance is dereferenced after TestGame has been constructed.
    GameStateData& state = *GameStateData::GetInstance();
    int64_t brannoch = 0;
    int64_t ilyra = 0;
};

TEST_F(SupportListView, TheHeadingCountsTheSupportsOutsideAFlowAndNamesTheHeroInside) {
    OpenList();
    EXPECT_EQ(game.Text("currentComicsCount"), "2");
    EXPECT_EQ(game.Text("maxComics"), "6");
    EXPECT_FALSE(TestUI::Shows("swapSupportsHeaderText"));
    game.Click("UISupportManagment/btnBack");
    // The state machine is back at MainMenu before the second OpenList() raises its trigger, so
    // the list is entered anew with the flow set below.
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MainMenu"; }, 5));

    state.supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
    state.supportEquipFlowCharacterComicInstanceId = brannoch;
    OpenList();
    EXPECT_FALSE(TestUI::Shows("currentComicsCount"));
    EXPECT_EQ(game.Text("swapSupportsHeaderText"), "Choose a support for Brannoch, The Hearthguard");
    // Leaving the list in a hero's flow hands the hero back to the character screen and ends the flow.
    game.Click("UISupportManagment/btnBack");
    EXPECT_EQ(state.comicInfoComicInstanceID, brannoch);
    EXPECT_FALSE(state.supportEquipFlowType.has_value());
    EXPECT_FALSE(state.supportEquipFlowCharacterComicInstanceId.has_value());
}

TEST_F(SupportListView, ASearchShowsTheFirstFilterAndAnEmptyOneBringsBackTheFilteredList) {
    SupportManagment& list = OpenList();
    ASSERT_EQ(Listed(list).size(), 6u);
    list.OnFilterChanged(3);  // Three stars.
    game.RunFor(0.5f);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"EmberStandard", "WanderersCompass"}));

    list.OnClickSearchText();
    list.SubmitSearch("lens");
    game.RunFor(0.5f);
    // The search drops the three-star filter. Seer's Lens is not among the two supports listed
    // above, so it could not be found if the search ran within that filter.
    EXPECT_EQ(list.CurrentFilterIndex(), 0);
    EXPECT_EQ(list.filterType, SupportFilterType::All);
    EXPECT_EQ(Listed(list), std::vector<std::string>{"SeersLens"});

    list.SubmitSearch("");
    game.RunFor(0.5f);
    EXPECT_FALSE(list.bIsSearchMode);
    // The filter was reset to All by the search, so ending the search gives all six supports and
    // not the two with three stars.
    EXPECT_EQ(Listed(list).size(), 6u);

    list.OnSearchFilterChanged(1);  // Hero type.
    list.SubmitSearch("wayfarer");
    game.RunFor(0.5f);
    // The compass has no "wayfarer" in its ID; it is found through the hero type that it is for.
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"WayfarersLantern", "WanderersCompass"}));
}

TEST_F(SupportListView, ATouchedCardOpensItsPerksOrIsPickedForTheHeroOfTheFlow) {
    const struct {
        const char* why;
        std::optional<SupportEquipFlowType> flow;
        const char* support;
        const char* trigger;
    } cases[] = {
        {"no flow: its perks", std::nullopt, "EmberStandard", "SupportDetailsSelected"},
        {"a hero's flow, an owned support", SupportEquipFlowType::FromCharacterToSupport, "MasonsHammer",
         "SupportEquipConfirmSelected"},
        {"a hero's flow, a support not owned", SupportEquipFlowType::FromCharacterToSupport, "EmberStandard", ""},
        {"a support's flow", SupportEquipFlowType::FromSupportToCharacter, "MasonsHammer", ""},
    };
    SupportManagment& list = OpenList();
    SupportCoverWidgetParent& card = NewCard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        state.supportEquipFlowType = c.flow;
        // Set in each row, even without a flow: the first row shows that a hero's ID alone does
        // not make a touch pick the support. The flow type decides.
        state.supportEquipFlowCharacterComicInstanceId = brannoch;
        // Both IDs are cleared so that a value left by the row before cannot satisfy the checks
        // below.
        state.supportEquipFlowSupportId.clear();
        state.supportInfoSupportId.clear();
        card.SetSupportId(c.support);
        // Discards the triggers raised so far, so that the next TakeTriggers() reports the touch
        // alone.
        game.TakeTriggers();
        list.OnSupportSelected(&card);
        EXPECT_EQ(game.TakeTriggers(), c.trigger);
        // The trigger tells which field must carry the support: the perk window's ID for details,
        // the flow's ID for a pick. Rows without a trigger check neither.
        if (std::string_view(c.trigger) == "SupportDetailsSelected") {
            EXPECT_EQ(state.supportInfoSupportId, c.support);
        } else if (*c.trigger) {
            EXPECT_EQ(state.supportEquipFlowSupportId, c.support);
        }
        game.GoTo("Popups", "Empty");
    }

    // A support that the hero carries already is not offered again.
    ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(brannoch));
    // The last row left the opposite flow type behind. With this one the hammer matches the second
    // row, where it was picked, except that Brannoch now carries it.
    state.supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
    card.SetSupportId("MasonsHammer");
    game.TakeTriggers();
    list.OnSupportSelected(&card);
    EXPECT_EQ(game.TakeTriggers(), "");
}

TEST_F(SupportListView, ACardShowsTheSupportAsThePlayerOwnsItOrAtItsBestWhenNot) {
    const struct {
        const char* why;
        const char* support;
        bool preview;
        // Works as a yes or no and is not an ID: nonzero puts Ilyra into the flow, zero leaves the
        // flow without a hero.
        int64_t flowHero;
        bool equipToBrannoch;
        int level;
        int maxLevel;
        bool notEarned;
        const char* banner;
    } cases[] = {
        {"owned and free", "MasonsHammer", false, 0, false, 1, 10, false, "NotEquipped"},
        {"owned and carried", "MasonsHammer", false, 0, true, 1, 10, false, "EquippedToAnyCharacter"},
        // At its best the hammer stands at the last level of its second rank.
        {"a preview of an owned one", "MasonsHammer", true, 0, false, 20, 20, true, "NotEarned"},
        {"not owned", "EmberStandard", false, 0, false, 30, 30, true, "NotEarned"},
        {"for a hero of another category", "MasonsHammer", false, 1, false, 1, 10, false, "CategoryLocked"},
        {"not owned and for another category", "EmberStandard", false, 1, false, 30, 30, true,
         "CategoryLockedNotEarned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The same hammer serves several rows, so it is freed first; otherwise the "owned and
        // carried" row would still show in the rows after it.
        CurrentPlayer().GetSupportProgressData("MasonsHammer")->UnequipSupport();
        if (c.equipToBrannoch) {
            ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(brannoch));
        }
        if (c.flowHero) {
            // Ilyra is a Wayfarer and the hammer is for Wardens, which is what locks the category
            // here.
            state.supportEquipFlowCharacterComicInstanceId = ilyra;
        } else {
            state.supportEquipFlowCharacterComicInstanceId.reset();
        }
        SupportCoverWidgetParent& card = NewCard();
        card.InitializeFromSupportId(c.support, true, c.preview);
        game.Step();
        EXPECT_EQ(card.GetSupportId(), c.support);
        EXPECT_EQ(Banner(card), c.banner);
        EXPECT_EQ(card.GetSupportLevel(), c.level);
        EXPECT_EQ(card.GetSupportMaxLevel(), c.maxLevel);
    }
}

TEST_F(SupportListView, ACardShowsAnotherPlayersSupportAtThatPlayersLevelAndRank) {
    state.supportInfoRemoteSupport = true;
    state.supportInfoRemoteSupportLevel = 7;
    state.supportInfoRemoteSupportRank = 1;
    SupportCoverWidgetParent& card = NewCard();
    // Level 7 can come from neither the player's own hammer, which is at level 1, nor its best
    // form at level 20, so it proves that the remote fields are read. Preview is passed as false,
    // yet the banner is that of a preview.
    card.InitializeFromSupportId("MasonsHammer", true, false);
    EXPECT_EQ(card.GetSupportLevel(), 7);
    EXPECT_EQ(card.GetSupportRank(), 1);
    EXPECT_EQ(Banner(card), "NotEarned") << "another player's support is shown as a preview";
}

TEST_F(SupportListView, AnotherPlayersSupportsShowWithoutMenusAndATouchOpensThatPlayersSupport) {
    RemotePlayerData& remote = RemotePlayerDataGameStateDataView::Profile();
    remote.name = "<b>Vale</b>";
    remote.guid = "remote-1";
    remote.allianceName = "Lanterns";
    remote.roster = {{.characterIdentifier = "Ilyra", .effectiveLevel = 12, .instanceId = 77}};
    // The 77 ties this support to the hero with the same instanceId in the roster above. The
    // checks on remoteCharacterProgressData at the end rest on that link.
    remote.supportRoster = {{.level = 6, .rank = 3, .recruitmentGroup = "EmberStandard", .characterInstanceId = 77}};
    ASSERT_TRUE(remote.PostLoad());
    game.GoTo("GameScreens", "RemoteSupportManagement");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("GameScreens"), "RemoteSupportManagement");
    auto& list = CheckedCast<SupportManagment>(TestUI::Find("UIRemoteSupportManagement"));
    EXPECT_TRUE(list.remotePlayerDataMode);
    EXPECT_TRUE(TestUI::Shows("remotePlayerPanel"));
    EXPECT_FALSE(TestUI::Shows("filterDropDown"));
    EXPECT_FALSE(TestUI::Shows("searchInputTxt"));
    EXPECT_FALSE(TestUI::Shows("topBar/currency"));
    EXPECT_TRUE(TestUI::Shows("remotePlayerToggleRosterButton"));
    // The projection compares each card's supportId with the name. RosterContents() must return a
    // reference to one lasting container: a temporary would give a dangling result, and end()
    // below comes from a second call.
    const auto ember = std::ranges::find(list.RosterContents(), std::string("EmberStandard"),
                                         &SupportRosterContentItemInfo::supportId);
    ASSERT_NE(ember, list.RosterContents().end());
    EXPECT_FALSE(ember->unowned) << "that player owns it";
    // The level is the remote player's 6. For the local player, who does not own it, the same
    // support would show its best level, 30.
    EXPECT_EQ(ember->level, 6);

    SupportCoverWidgetParent& card = NewCard();
    card.SetSupportId("EmberStandard");
    game.TakeTriggers();
    list.OnSupportSelected(&card);
    EXPECT_EQ(game.TakeTriggers(), "SupportDetailsSelected");
    EXPECT_TRUE(state.supportInfoRemoteSupport);
    ASSERT_TRUE(state.remoteSupportProgressData);
    EXPECT_EQ(state.remoteSupportProgressData->GetLevel(), 6);
    ASSERT_TRUE(state.remoteCharacterProgressData) << "the hero that carries it";
    EXPECT_EQ(state.remoteCharacterProgressData->GetIdentifier(), "Ilyra");
    // The profile is reached through static calls and is no member of the fixture, so it is
    // emptied here by hand.
    RemotePlayerDataGameStateDataView::Reset();
}

}  // namespace
}  // namespace tsr
