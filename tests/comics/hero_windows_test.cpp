/*
 * Drives one parameterized test over a table of window cases, so that a window which leaves scene
 * objects behind fails under its own index. The table is built inside the test body, because its
 * closures need the hero, support, reward and team that the body has just made; the parameter is
 * only an index into it. A case's closure writes what its window reads into the shared
 * GameStateData, where it reads anything, and then opens the window. The loop waits for the named
 * state machine to reach the open state, counts live objects, clicks the close button, waits for
 * the state to be left and counts again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "comics/ability_respec_popup_args.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/support_equip_flow_type.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/ability_respec_popup.h"
#include "screens/comics/saved_teams/saved_teams_popup.h"
#include "support/roster_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Every window of the character screen, the rosters, the supports, the team-ups and the saved teams, with their
// notices, opened over the main menu as its opener opens it and closed through its own button, three times: from the
// second opening on, what the scene holds while it shows is the same each time, and so is what it holds once it has
// gone. The first opening may leave more: a pooled window that it passes through, such as the map, makes its optional
// parts when it first shows and keeps them while pooled. The team-ups and boosts popup, which stands over a mission's
// team selection, does the same in its own test.
constexpr int kWindowCount = 36;

// One row of the table: how to open a window, how to tell that it is open, and how to close it.
// The strings are plain pointers to literals, so a row can be copied or kept without owning them.
struct WindowCase {
    const char* window;
    const char* machine;
    // The state that `machine` must reach after `open`, and must leave after the click. The same
    // window may appear with two different states: UISupportManagment is listed under
    // MainMenuSupportManagement and again under CharacterInfoSupportManagement.
    const char* openState;
    // Writes what the window reads and opens it.
    std::function<void(TestGame&)> open;
    // Path of the button, starting with the window's own name, so that a button of the same name
    // in a screen below is not the one clicked.
    const char* closeButton;
};

// Parameterized by index rather than by WindowCase, since the cases capture the hero's id and the
// team's id, which exist only once the game of the running test has loaded.
class HeroWindowsOpenAndClose : public testing::TestWithParam<int> {
protected:
    // Fetches the instance at each call instead of keeping a reference, so the closures work on
    // the instance that is current when they run.
    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }

    TestGame game;
};

// The set-up below gives the player something for the windows to show, whichever case runs; every
// index therefore starts from the same player data.
TEST_P(HeroWindowsOpenAndClose, LeaveTheSameCountOfLiveObjects) {
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    ComicManager& comics = Deref(ComicManager::GetInstance());
    // MakeNewComic hands back a general comic, which the support case below uses as it is. Here
    // the character type is needed for its progress data, and the assertion stops the test if the
    // cast yields null.
    const auto hero = std::dynamic_pointer_cast<ComicCharacter>(comics.MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    const int64_t id = hero->GetInstanceID();
    // The support that the perk info, equip and roster cases name by this identifier; it has to be
    // owned before any of them opens.
    ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
    // A cover that waits as a pending reward, dated five days after the server's present time, so
    // it does not lapse while the test runs.
    CurrentPlayer().AddPendingReward("Brannoch", EarnedFromData(EarnedFrom::MissionReward),
                                     GameClient::GetCurrentServerTime().AddDays(5), false);
    // A saved team with one member, the hero. AddTeam returns the id by which the removal
    // confirmation refers to it.
    SavedTeamView team;
    team.AddMember(id);
    const int teamId = SavedTeamsManager::AddTeam(team);
    // These helpers return closures that outlive the call. They capture the pointer by value, and
    // it points to a literal, so nothing dangles when the loop calls them later.
    const auto trigger = [](const char* name) { return [name](TestGame& game) { game.Trigger(name); }; };
    const auto open = [](const char* window) { return [window](TestGame& game) { game.Open(window); }; };
    // Closures that capture by reference use `id`, `hero`, `teamId` and `comics` from this body,
    // so the table must stay inside it and must not be stored beyond the test.
    const WindowCase cases[] = {
        {"UICharacterInfo", "GameScreens", "MainMenuCharacterInfo",
         [&](TestGame& game) {
             // The id is written before the trigger, because the window reads it while it opens.
             // The other closures that fill GameStateData keep this order between a field and the
             // trigger that opens its reader.
             State().comicInfoComicInstanceID = id;
             game.Trigger("CharacterInfo");
         },
         "UICharacterInfo/btnBack"},
        {"UIAscensionConfirmationPopup", "Popups", "AscensionConfirmation", trigger("ShowAscensionPopup"),
         "UIAscensionConfirmationPopup/btnClose"},
        {"UIJumpLevelDialog", "Popups", "JumpLevelDialog",
         [&](TestGame& game) {
             State().comicInfoComicInstanceID = id;
             game.Trigger("JumpLevelDialog");
         },
         "UIJumpLevelDialog/btnClose"},
        {"UIChampionRewardList", "Popups", "ChampionRewardList",
         [&](TestGame& game) {
             State().championRewardListComicInstanceID = id;
             game.Trigger("ChampionRewardList");
         },
         "UIChampionRewardList/btnClose"},
        {"UIAbilityRespecPopup", "Popups", "AbilityRespec",
         [&](TestGame& game) {
             // This popup takes its input as an argument object rather than from GameStateData. A
             // new one is made in each round, since ownership moves into the call.
             auto args = std::make_shared<UIAbilityRespecPopupArgs>();
             args->comicInstanceId = id;
             args->abilityIndex = 1;
             args->abilityIndexToDelevel = -1;
             args->respecRewardToConsume = -1;
             args->choosingAbilityToDelevel = true;
             UIAbilityRespecPopup::TransitionToPopupScreen(std::move(args));
             // The opening above does not go through the TestGame, so the closure settles the game
             // itself.
             game.Settle();
         },
         "UIAbilityRespecPopup/btnClose"},
        {"UIComicManagement", "GameScreens", "ComicManagement", trigger("ComicManagement"),
         "UIComicManagement/btnBack"},
        {"UIRemotePlayerData", "GameScreens", "RemoteComicManagement",
         [](TestGame& game) {
             // A player of the server's own alliances.
             State().UIRemotePlayerDataPlayerGUID = "madeup-player-bryn";
             State().UIRemotePlayerDataPlayerName = "Bryn of the Hollow";
             game.Trigger("RemotePlayerData");
         },
         "UIRemotePlayerData/btnBack"},
        {"UIUpgradeManagement", "GameScreens", "UpgradeManagement", OpenUpgradeManagementFromTheFirstChapter,
         "UIUpgradeManagement/topBar/btnBack"},
        {"UIComicSlotPurchase", "Popups", "ComicSlotPurchase", trigger("BuySlot"), "UIComicSlotPurchase/btnCancel"},
        {"UICoverSwap", "Popups", "CoverSwap",
         [](TestGame& game) {
             State().coverSwapSourceComic = "Brannoch";
             game.Trigger("Swap");
         },
         "UICoverSwap/btnClose"},
        {"UISupportManagment", "GameScreens", "MainMenuSupportManagement", trigger("SupportManagement"),
         "UISupportManagment/btnBack"},
        {"SupportPerkInfo", "Popups", "SupportPerkInfo",
         [](TestGame& game) {
             State().supportInfoSupportId = "MasonsHammer";
             game.Trigger("SupportDetailsSelected");
         },
         "SupportPerkInfo/btnBack"},
        {"SupportEquipConfirmComparison", "Popups", "SupportEquipConfirm",
         [&](TestGame& game) {
             // The flow type tells which side is already chosen: here the hero is fixed and the
             // support is being equipped, so both ids are supplied for the comparison. The roster
             // case further down uses the opposite direction and supplies the support alone.
             State().supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
             State().supportEquipFlowCharacterComicInstanceId = id;
             State().supportEquipFlowSupportId = "MasonsHammer";
             game.Trigger("SupportEquipConfirmSelected");
         },
         "SupportEquipConfirmComparison/doneButton"},
        {"UISupportUnlock", "Popups", "SupportUnlock",
         [&](TestGame& game) {
             // A new support each round: a duplicate would go on to the you-got popup.
             static int round = 0;
             // The static counter outlives a single call, so the three rounds take index 0, 1 and
             // 2: TideCharm, SeersLens, EmberStandard. The modulo brings a fourth call back to 0.
             // With more rounds than names a support would come up twice in the same game, so the
             // list must grow with kRounds.
             const char* const newSupports[] = {"TideCharm", "SeersLens", "EmberStandard"};
             const char* const support = newSupports[round++ % std::size(newSupports)];
             // The assignment replaces the whole list, so the popup is given just this round's
             // support and none from the round before.
             State().supportUnlockSupportIds = {comics.MakeNewComic(support, false)->GetInstanceID()};
             game.Trigger("SupportAcquire");
         },
         "UISupportUnlock/btnContinue"},
        {"UISavedTeamsPopup", "Popups", "SavedTeams", open("UISavedTeamsPopup"), "UISavedTeamsPopup/btnClose"},
        {"UITeamUpDonatePopup", "Popups", "TeamUpDonate",
         [](TestGame& game) {
             State().teamUpDonatePlayerName = "Ann";
             game.Open("UITeamUpDonatePopup");
         },
         "UITeamUpDonatePopup/btnClose"},
        {"UITeamUpRecallPopup", "PlayerXPUI", "TeamUpRecall",
         [&](TestGame& game) {
             // The recall popup concerns a hero who is out on patrol, so the mark is set again
             // before each opening, whatever the last closing did to it.
             hero->GetCharacterProgressData()->MarkRosterPatrolled(true);
             State().teamUpRecallComicInstanceID = id;
             game.Open("UITeamUpRecallPopup");
         },
         "UITeamUpRecallPopup/btnClose"},
        {"UIConsumeUsedCharacterWarning", "Dialogs", "ConsumeUsedCharWarning",
         [&](TestGame& game) {
             State().comicInfoComicInstanceID = id;
             game.Open("UIConsumeUsedCharacterWarning");
         },
         "UIConsumeUsedCharacterWarning/button2"},
        {"SavedTeamRemovalConfirmation", "Dialogs", "RemoveSavedTeam",
         [&](TestGame& game) {
             // The team is handed over through a static call, not through GameStateData, and must
             // be set before the window opens. What it leaves pending is dropped by ResetPending
             // at the end of the test.
             SavedTeamRemovalConfirmation::ConfirmTeamRemoval(teamId, "Night Watch");
             game.Open("SavedTeamRemovalConfirmation");
         },
         "SavedTeamRemovalConfirmation/button2"},
        // The roster that chooses the hero of a support, from the support list; its Back returns to the list.
        {"UIComicManagementFromSupportToCharacterEquip", "GameScreens", "MainMenuSupportEquipRoster",
         [](TestGame& game) {
             // Two steps: the support list must be the current screen before the second trigger
             // can lead from it to the roster. The flow fields are written between the two, ahead
             // of the roster that reads them.
             game.Trigger("SupportManagement");
             State().supportEquipFlowType = SupportEquipFlowType::FromSupportToCharacter;
             State().supportEquipFlowSupportId = "MasonsHammer";
             game.Trigger("SupportEquipFromSupportToCharacter");
         },
         "UIComicManagementFromSupportToCharacterEquip/btnBack"},
        // The supports from the hero's own screen, for his equip flow.
        {"UISupportManagment", "GameScreens", "CharacterInfoSupportManagement",
         [&](TestGame& game) {
             State().comicInfoComicInstanceID = id;
             game.Trigger("CharacterInfo");
             // Gives the hero's screen a second to open. The SupportManagement trigger below is
             // the one that the main menu case uses too; it leads to
             // CharacterInfoSupportManagement only when it is sent from this screen.
             game.RunFor(1);
             State().supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
             State().supportEquipFlowCharacterComicInstanceId = id;
             game.Trigger("SupportManagement");
         },
         "UISupportManagment/btnBack"},
        // Another player's supports, over that player's roster.
        {"UIRemoteSupportManagement", "GameScreens", "RemoteSupportManagement",
         [](TestGame& game) {
             State().UIRemotePlayerDataPlayerGUID = "madeup-player-bryn";
             State().UIRemotePlayerDataPlayerName = "Bryn of the Hollow";
             game.Trigger("RemotePlayerData");
             // The other player's roster arrives after a while, so the closure waits up to ten
             // seconds for its first cover before going on. A failure here returns from the
             // closure alone, without sending the second trigger; the wait for the open state in
             // the loop then ends the test.
             ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("UIRemotePlayerData/mcItem1/cover"); }, 10));
             game.Trigger("RemoteSupportManagement");
         },
         "UIRemoteSupportManagement/btnBack"},
        {"SupportNotOwnedNotice", "Dialogs", "SupportNotOwned", trigger("SupportNotOwned"),
         "SupportNotOwnedNotice/doneButton"},
        {"SupportCantLevelMaxLevelAndRankNotice", "Dialogs", "SupportCantLevelMaxLevelAndRank",
         trigger("SupportInfo_CantLevelMaxLevelAndRank"), "SupportCantLevelMaxLevelAndRankNotice/doneButton"},
        {"SupportCantLevelMaxLevelNotice", "Dialogs", "SupportCantLevelMaxLevel",
         trigger("SupportInfo_CantLevelMaxLevel"), "SupportCantLevelMaxLevelNotice/doneButton"},
        {"SupportCantLevelCantAffordNotice", "Dialogs", "SupportCantLevelCantAfford",
         trigger("SupportInfo_CantLevelCantAfford"), "SupportCantLevelCantAffordNotice/doneButton"},
        {"UITeamUpRequestInvalidNotification", "Dialogs", "TeamUpRequestInvalid", trigger("RequestInvalid"),
         "UITeamUpRequestInvalidNotification/doneButton"},
        {"UITeamUpTooManyDonationsNotification", "Dialogs", "TeamUpTooManyDonations", trigger("TooManyDonations"),
         "UITeamUpTooManyDonationsNotification/doneButton"},
        {"UITeamUpDonationFailedNotification", "Dialogs", "TeamUpDonationFailed", trigger("DonationFailed"),
         "UITeamUpDonationFailedNotification/doneButton"},
        {"UITeamUpCharNotCorrectCategoryNotification", "Dialogs", "TeamUpCharNotCorrectCategory",
         trigger("TeamUpCharNotCorrectCategoryNotification"), "UITeamUpCharNotCorrectCategoryNotification/doneButton"},
        {"UITeamUpCharLevelTooHighNotification", "Dialogs", "TeamUpCharLevelTooHigh",
         trigger("TeamUpCharLevelTooHighNotification"), "UITeamUpCharLevelTooHighNotification/doneButton"},
        {"UITeamUpCharLevelTooLowNotification", "Dialogs", "TeamUpCharLevelTooLow",
         trigger("TeamUpCharLevelTooLowNotification"), "UITeamUpCharLevelTooLowNotification/doneButton"},
        {"UINoFreeSlotForSavedTeamNotification", "Dialogs", "NoFreeSlotForSavedTeam",
         trigger("NoFreeSlotForSavedTeamNotification"), "UINoFreeSlotForSavedTeamNotification/doneButton"},
        {"UICannotSaveTeamWithLoanedHeroNotification", "Dialogs", "CannotSaveTeamWithLoanedHero",
         trigger("CannotSaveTeamWithLoanedHeroNotification"), "UICannotSaveTeamWithLoanedHeroNotification/doneButton"},
        {"UICannotSaveEmptyTeamNotification", "Dialogs", "CannotSaveEmptyTeam",
         trigger("CannotSaveEmptyTeamNotification"), "UICannotSaveEmptyTeamNotification/doneButton"},
        {"UISavedTeamNotAllowedNotification", "Dialogs", "SavedTeamNotAllowed",
         trigger("SavedTeamNotAllowedNotification"), "UISavedTeamNotAllowedNotification/doneButton"},
    };
    // kWindowCount has to be known at namespace scope, where the table does not exist. A case
    // added or removed without changing the constant therefore stops the build, instead of being
    // skipped or read past the end.
    static_assert(std::size(cases) == kWindowCount, "the instantiation below names each case");
    const WindowCase& c = cases[GetParam()];
    SCOPED_TRACE(c.window);
    const std::string machine = c.machine;
    const std::string openState = c.openState;
    // Three is the least that works: round 0 may fill pools and is not compared, which leaves
    // rounds 1 and 2 to set against each other.
    constexpr int kRounds = 3;
    int shown[kRounds] = {};
    int closed[kRounds] = {};
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        c.open(game);
        // Polls for up to five seconds, since a trigger need not change the state within the same
        // frame. On failure the message names the state that the machine is in instead.
        ASSERT_TRUE(game.RunUntil([&] { return TestUI::State(machine) == openState; }, 5))
            << "in " << TestUI::State(machine);
        // Lets what the transition still creates or destroys finish, so that the count does not
        // depend on the moment at which the state changed.
        game.RunFor(1);
        game.Settle();
        // Reaching the state is not enough: a window that closed itself during the last second
        // would give equal counts and pass without having been tested.
        ASSERT_TRUE(TestUI::Find(c.window)) << "the window stays open";
        shown[round] = TestUI::LiveObjects();
        game.Click(c.closeButton);
        // Waits for the open state to be left rather than for a particular next one, because
        // closings end in different places: a popup's machine goes back to its own idle state, the
        // support's roster to the support list.
        ASSERT_TRUE(game.RunUntil([&] { return TestUI::State(machine) != openState; }, 5));
        game.RunFor(1);
        game.Settle();
        // Counted before the return to the menu, so it includes whatever screen the window was
        // opened over. That screen is the same in each round, so the comparison still holds.
        closed[round] = TestUI::LiveObjects();
        // What a closing leaves behind: the screens below go back to the menu before the next round.
        if (TestUI::State("GameScreens") != "MainMenu") {
            // Needed by cases that pass through another screen. The roster opened from the support
            // list closes onto that list, while its next round starts with a trigger meant for the
            // main menu.
            game.GoTo("GameScreens", "MainMenu");
            game.RunFor(1);
        }
    }
    // Index 0 is left out on purpose in both checks. A window that keeps one object more per
    // opening would give, say, 500 and 501 here and fail.
    EXPECT_EQ(shown[1], shown[2]);
    EXPECT_EQ(closed[1], closed[2]);
    // The pending removal is static and would outlive this game, so it is cleared for the tests
    // that follow, whichever case ran.
    SavedTeamRemovalConfirmation::ResetPending();
}

// Range excludes its end, so the indices run from 0 to 35, one for each row of the table.
INSTANTIATE_TEST_SUITE_P(Windows, HeroWindowsOpenAndClose, testing::Range(0, kWindowCount));

}  // namespace
}  // namespace tsr
