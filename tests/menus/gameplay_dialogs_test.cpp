/*
 * Opens the gameplay dialogs and checks the text they show, the triggers their answers fire and
 * the values they leave in the shared GameStateData. Input is written to GameStateData or the
 * current player before the opening trigger, because the dialogs read it as they open and some
 * clear it at once. A typical test opens, drains the triggers with TakeTriggers, clicks or
 * cancels, and takes the triggers again to see the answer alone. Where a server reply or a reload
 * is involved, the tests poll with RunUntil instead of relying on a fixed run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "content/holders/presentation_holders.h"
#include "content/localization/localization_manager.h"
#include "engine/typography/rich_text.h"
#include "heroes/progress/views/remote_player_views.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/menus/dialogs/confirmation_popup.h"
#include "screens/menus/dialogs/credits.h"
#include "screens/store/ui_currency_purchase.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The gameplay confirmations and notices, the locked pack warning and the credits, opened by their triggers over the
// loaded game.
class GameplayDialogs : public testing::Test {
protected:
    // The game runs on a little before the drain, so that triggers fired just after loading are
    // taken too. Many tests compare the trigger list as a whole, and a leftover would make them
    // fail.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.RunFor(1);
        game.TakeTriggers();
    }
    // Looks the instance up at each call, so no test of this fixture carries a reference to it
    // across the soft reboots below.
    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }

    // The run is long enough for a dialog to stand open, and also for a flow that has nothing to
    // show to be back at Empty, which several tests check right after this call. Triggers fired
    // while opening stay in the list until the caller takes them.
    void Open(std::string_view trigger) {
        game.Trigger(trigger);
        game.RunFor(0.5f);
    }
    // Chooses, and lets the dialog ease out.
    void Click(std::string_view button) {
        game.Click(button);
        game.RunFor(0.5f);
    }
    // Hands the cancel binding straight to the named window, so that window must be open when this
    // is called.
    void Cancel(std::string_view window) {
        Deref(game.Find(window)).OnBindingDown("UI.Cancel");
        game.RunFor(0.5f);
    }
    std::string Dialog() const { return game.State("Dialogs"); }

    // What a label shows, its markup read.
    static std::string Shown(const std::string& text) {
        // Each parsed character knows which bytes of the source it came from, and only those bytes
        // are joined. Markup that took effect belongs to no character and drops out, while markup
        // shown as plain text stays. A name whose bold tags were obeyed would therefore come back
        // without them and fail the comparison.
        const StyledText styled = RichText::Parse(text, {});
        std::string shown;
        for (const StyledText::Character& c : styled.characters) {
            shown += text.substr(c.sourceBegin, c.sourceEnd - c.sourceBegin);
        }
        return shown;
    }

    TestGame game;
};

TEST_F(GameplayDialogs, EachQuestionAnswersByItsTriggers) {
    const struct {
        const char *trigger, *title, *button, *triggers;
        // The answer opens a screen, which fires its own triggers after these and stands where the question was.
        bool opensAScreen = false;
    } cases[] = {
        {"BreakShieldFailed", "Shield not broken", "okButton", "Done"},
        {"NotInAlliance", "Alliance event", "button2", "Done"},
        {"AdminConfrimKick", "Remove member?", "button2", "Done"},
        {"AdminConfrimPromote", "Promote member?", "button1", "Done"},
        {"ComicsMovedToCache", "Covers in the cache", "okButton", "Done"},
        {"LockedPopup", "Hero locked", "okButton", "Done"},
        {"TeamUpCharOnEnemyTeamNotification", "Hero on the enemy team", "okButton", "Done"},
        {"TeamUpCharOnFriendTeamNotification", "Hero already on your team", "okButton", "Done"},
        {"CharOnEnemyTeamNotification", "Hero on the enemy team", "okButton", "Done"},
        {"CantUpgradeAbility_Comic", "Cannot upgrade", "okButton", "Done"},
        {"RemotePlayerDataFailed", "Player unavailable", "okButton", "Done"},
        {"SellRareCharWarning", "Sell a rare hero?", "button2", "ConsumeRareCharWarningDone"},
        {"NotInAlliance", "Alliance event", "button1", "AllianceView Done", true},
    };
    // The case that opens a screen has to come last: it leaves that screen where the question was,
    // and a question after it would no longer start over the plain menu.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        Open(c.trigger);
        EXPECT_EQ(game.Text("title"), c.title);
        game.TakeTriggers();
        Click(c.button);
        const std::string fired = game.TakeTriggers();
        if (c.opensAScreen) {
            EXPECT_TRUE(fired.starts_with(c.triggers)) << fired;
            EXPECT_NE(game.Text("title"), c.title);
        } else {
            EXPECT_EQ(fired, c.triggers);
            EXPECT_EQ(Dialog(), "Empty");
        }
    }
}

// The question before removing a member names them, as they wrote their name, markup and all.
TEST_F(GameplayDialogs, RemovingAMemberNamesThemAsWritten) {
    // The name carries both tags and an ampersand, so it tests that neither is read as markup. The
    // expected text has the Unicode isolate characters U+2068 and U+2069 around the name, which
    // keep a name in another writing direction from reordering the sentence.
    RemotePlayerDataGameStateDataView::Profile().name = "<b>Wren</b> & co";
    Open("AdminConfrimKick");
    EXPECT_EQ(Shown(game.Text("body")), "\u2068<b>Wren</b> & co\u2069 will leave your alliance at once.");
}

// A pooled dialog that a flow opens again must not act on what the last one left behind.
TEST_F(GameplayDialogs, TheBreakShieldQuestionStartsClearAndBreaksNothingWithoutALeaderboard) {
    // Both flags start as the opposite of what a fresh dialog must hold, so the checks after Open
    // prove that opening reset them.
    State().UIConfirmBreakShieldConfirm = true;
    State().UIConfirmBreakShieldFailed = false;
    State().gameBoardMission = "C1_LastWatch";
    Open("ConfirmBreakShield");
    EXPECT_FALSE(State().UIConfirmBreakShieldConfirm);
    EXPECT_FALSE(State().UIConfirmBreakShieldFailed.has_value());
    game.TakeTriggers();
    // The same button fires Break in the versus test further down. For a story mission it may only
    // fire Done, and the confirmation must stay false.
    Click("button1");
    EXPECT_EQ(game.TakeTriggers(), "Done");
    EXPECT_FALSE(State().UIConfirmBreakShieldConfirm) << "A story mission has no shield to break.";
}

TEST_F(GameplayDialogs, JoiningAnEventTakesItsLeaderboardOnce) {
    // The local server runs no such event, so the join that is sent for it fails.
    const ExpectError refused("leaderboard/event-1/join/");
    State().UIJoinLeaderboardLeaderboardGuid = "event-1";
    Open("JoinLeaderboard");
    EXPECT_EQ(Dialog(), "JoinLeaderboardNotification");
    // The guid is emptied as soon as the question opens. Opening it a second time would then find
    // no event to join.
    EXPECT_EQ(State().UIJoinLeaderboardLeaderboardGuid, "");
    game.TakeTriggers();
    Click("button1");
    EXPECT_EQ(Dialog(), "Empty") << "Its own trigger takes it away.";
    // Each poll removes the triggers it reads, so they are gathered in fired. Waiting for the
    // ending lets the failure arrive whenever the server answers, and the comparison after it
    // proves that nothing else was fired on the way.
    std::string fired;
    EXPECT_TRUE(game.RunUntil([&] { return (fired += game.TakeTriggers()).ends_with("FailedJoiningLeaderboard"); }, 5));
    EXPECT_EQ(fired, "JoinLeaderboard FailedJoiningLeaderboard");
}

// The pending answer has three outcomes: Confirm, Cancel or no value at all. Dismissing a single
// sale must leave it without a value, whereas dismissing the sale of all must store Cancel.
TEST_F(GameplayDialogs, ARareSaleAnswersOnlyWhenAsked) {
    Open("SellRareCharWarning");
    Click("button1");
    EXPECT_EQ(State().comicFinishPendingConsumption, PendingComicConsumption::Confirm);

    // The first sale left Confirm behind, which would hide whether the dismissal below writes an
    // answer.
    State().comicFinishPendingConsumption.reset();
    Open("SellRareCharWarning");
    Cancel("UIConsumeRareCharacterWarning");
    EXPECT_EQ(Dialog(), "Empty");
    EXPECT_FALSE(State().comicFinishPendingConsumption.has_value()) << "Dismissed, a single sale has no answer.";

    Open("SellAllRareConfirmation");
    Cancel("UIConsumeRareCharacterWarningSellAll");
    EXPECT_EQ(State().comicFinishPendingConsumption, PendingComicConsumption::Cancel) << "A sale of all always has.";
    Open("SellAllRareConfirmation");
    Click("button1");
    EXPECT_EQ(State().comicFinishPendingConsumption, PendingComicConsumption::Confirm);
}

TEST_F(GameplayDialogs, ACoverFromTheRewardsCacheGoesWhereThePlayerChooses) {
    using Context = RewardClaimContext;
    const struct {
        const char* why;
        std::optional<Context> asked;
        const char *title, *button;
        Context answer;
    } cases[] = {
        {"train", Context::TrainPower, "Train an ability?", "button1", Context::TrainPower},
        {"recruit instead", Context::TrainPower, "Train an ability?", "button2", Context::Recruit},
        {"bank", Context::BankCover, "Bank this cover?", "button1", Context::BankCover},
        {"champion", Context::ChampionAddLevel, "Add a champion level?", "button1", Context::ChampionAddLevel},
        {"dismissed", Context::ChampionAddLevel, "Add a champion level?", "doneButton", Context::None},
    };
    State().UIRewardsCacheConfirmComicName = "Kessa";
    State().UIRewardsCacheConfirmComicSubtitle = "Emberhand";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Set again in every round because opening the question consumes it, as the check before
        // the click shows. The choice comes back through a second field, so the context that was
        // asked and the one that was answered can differ: TrainPower with button2 gives Recruit.
        State().UIRewardsCacheConfirmPrimaryButtonClaimContext = c.asked;
        Open("RecruitConfirmation");
        EXPECT_EQ(game.Text("title"), c.title);
        EXPECT_NE(game.Text("body").find("Kessa Emberhand"), std::string::npos);
        EXPECT_FALSE(State().UIRewardsCacheConfirmPrimaryButtonClaimContext.has_value());
        Click(c.button);
        EXPECT_EQ(State().UIRewardsCacheConfirmContinueWithRewardClaimContext, c.answer);
        EXPECT_EQ(Dialog(), "Empty");
    }
    // With no context, or with Recruit or ClaimTeamUp, there is no alternative to offer, so the
    // flow must return to Empty by itself and still write an answer.
    for (const std::optional<Context> asked :
         {std::optional<Context>(), std::optional(Context::Recruit), std::optional(Context::ClaimTeamUp)}) {
        // The loop above ended with None. Without another value here, the check for None would
        // pass even if this opening wrote nothing.
        State().UIRewardsCacheConfirmContinueWithRewardClaimContext = Context::TrainPower;
        State().UIRewardsCacheConfirmPrimaryButtonClaimContext = asked;
        game.TakeTriggers();
        Open("RecruitConfirmation");
        EXPECT_EQ(Dialog(), "Empty") << "Nothing to choose between.";
        EXPECT_EQ(State().UIRewardsCacheConfirmContinueWithRewardClaimContext, Context::None);
    }
}

TEST_F(GameplayDialogs, ARecruitAgainNeedsItsHeroAndAbility) {
    State().characterInfoCharacterToConfirmRecruit = "Kessa";
    State().characterInfoAbilityIndexToConfirmRecruit.reset();
    Open("ConfirmRecruitAgain");
    EXPECT_EQ(Dialog(), "Empty");
    // The list is compared whole, so it holds what the flow fired and not the trigger that the
    // test sent. The flow still has to report that it is done, or whoever asked would go on
    // waiting.
    EXPECT_EQ(game.TakeTriggers(), "ConfirmRecruitAgain_Done");
    EXPECT_FALSE(State().characterInfoConfirmRecruitConfirmed);

    // Zero is a real ability index. The dialog must open for it, so the flow has to ask whether
    // the index is set and not whether it differs from zero.
    State().characterInfoAbilityIndexToConfirmRecruit = 0;
    Open("ConfirmRecruitAgain");
    ASSERT_EQ(Dialog(), "ConfirmRecruitAgain");
    const std::string body = game.Text("body");
    // A placeholder that was not filled in would still show its opening characters in the body.
    EXPECT_EQ(body.find("${"), std::string::npos) << body;
    EXPECT_NE(body.find("Kessa Emberhand"), std::string::npos) << body;
    Click("button1");
    EXPECT_TRUE(State().characterInfoConfirmRecruitConfirmed);
}

TEST_F(GameplayDialogs, AFullRosterOffersSlotsOnlyWhileThereAreSomeToBuy) {
    const struct {
        const char* why;
        int slots;
        bool legacy;
        const char* title;
        bool offersSlots;
    } cases[] = {
        {"the first purchase", 8, false, "Roster full", true},
        {"the most slots there are", 100, false, "No more room", false},
        {"a next purchase that would pass the most", 99, false, "Roster full", false},
        {"no step on offer from here", 7, true, "Roster full", false},
    };
    // The title and the offer follow different rules. At 100 slots the title itself changes to No
    // more room. At 99 it is still Roster full, but the next purchase would go past 100, so only
    // okButton is left. With the legacy options, 7 slots have no next step, and that too gives the
    // title without the offer.
    PlayerData& player = CurrentPlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        player.SetCurrentNumberOfComicSlots(c.slots);
        player.SetUseLegacyComicSlotPurchaseOptions(c.legacy);
        Open("ClaimCollectionFull");
        EXPECT_EQ(game.Text("title"), c.title);
        EXPECT_NE(game.Text("body").find(std::to_string(c.slots)), std::string::npos);
        EXPECT_EQ(game.Shows("purchaseSlotWidget"), c.offersSlots);
        game.TakeTriggers();
        // The button depends on the case, and so does its trigger: buySlotButton must fire BuySlot
        // and okButton must fire Done. Either way the dialog closes.
        Click(c.offersSlots ? "buySlotButton" : "okButton");
        EXPECT_EQ(game.TakeTriggers(), c.offersSlots ? "BuySlot" : "Done");
        EXPECT_EQ(Dialog(), "Empty");
    }
}

TEST_F(GameplayDialogs, NoticesWithoutTheirNumbersOrComicsCloseOrFallBack) {
    // Neither number has been set yet, so the notice has nothing to say and closes by itself.
    Open("BankingCoversMoreInfo");
    EXPECT_EQ(Dialog(), "Empty");

    State().bankingCoversMoreInfoBankedRequiredToUpgrade = 3;
    State().bankingCoversMoreInfoMaxBanked = 12;
    Open("BankingCoversMoreInfo");
    EXPECT_NE(game.Text("body").find("3 banked covers raise an ability"), std::string::npos);
    EXPECT_NE(game.Text("body").find("12 at most"), std::string::npos);
    Click("okButton");
    // The number must not outlive its notice, or a later opening without numbers of its own could
    // show this one.
    EXPECT_FALSE(State().bankingCoversMoreInfoMaxBanked.has_value());

    // No comic has this instance id. The field must be cleared even though the notice never stays
    // open.
    State().rewardsCacheMaxBankedCoversComicInstanceId = 123456;
    Open("MaxBankedCovers");
    EXPECT_EQ(Dialog(), "Empty") << "No such comic.";
    EXPECT_FALSE(State().rewardsCacheMaxBankedCoversComicInstanceId.has_value());

    State().rewardSentToRewardsCacheComicID = "NoSuchComic";
    Open("RewardSentToRewardsCache");
    EXPECT_EQ(Dialog(), "Empty") << "Nothing to name.";

    // A comic without a subtitle is named alone.
    for (const auto& [comic, named] :
         {std::pair("HealthPack", "so Health Pack waits"), {"Kessa", "so Kessa Emberhand waits"}}) {
        // Closing the notice clears the id, as the end of the round checks, so each comic is set
        // anew.
        State().rewardSentToRewardsCacheComicID = comic;
        Open("RewardSentToRewardsCache");
        EXPECT_NE(game.Text("body").find(named), std::string::npos) << game.Text("body");
        Click("okButton");
        EXPECT_EQ(State().rewardSentToRewardsCacheComicID, "");
    }
}

TEST_F(GameplayDialogs, ABankedCoverFullComicLeadsToItsAbilities) {
    ComicManager& comics = Deref(ComicManager::GetInstance());
    // Only the instance id is kept, since that is how the dialog finds the comic and how it passes
    // it on.
    const int64_t id = comics.MakeNewComic("Kessa", false)->GetInstanceID();
    State().rewardsCacheMaxBankedCoversComicInstanceId = id;
    State().characterInfoCharacterPendingRecruitId = "Kessa";
    Open("MaxBankedCovers");
    EXPECT_NE(game.Text("body").find("Kessa Emberhand already holds"), std::string::npos);
    game.TakeTriggers();
    // The answer hands the comic over to the hero's screen: the id lands in
    // comicInfoComicInstanceID with the abilities page asked for, and the pending recruit is
    // dropped, because the player has chosen to spend banked covers instead.
    Click("button1");
    EXPECT_EQ(game.TakeTriggers(), "SpendBankedCovers");
    EXPECT_EQ(Dialog(), "Empty");
    EXPECT_EQ(State().comicInfoComicInstanceID, id);
    EXPECT_TRUE(State().comicInfoOpenToAbilitiesPage);
    EXPECT_EQ(State().characterInfoCharacterPendingRecruitId, "");
}

TEST_F(GameplayDialogs, TheFavouritesWarningIsShownOnce) {
    // The first pair is spelled out to fix the element type, and the bare braces after it are
    // converted to that type. Rarities 5 and 4 name their own stars, but 2 gives the text for 3
    // stars, so the number is not simply copied into the body.
    for (const auto& [rarity, body] :
         {std::pair(5, "favourite 5-star heroes"), {4, "favourite 4-star heroes"}, {2, "favourite 3-star heroes"}}) {
        State().noFavoriteHeroesRarity = rarity;
        // Opening marks the warning as seen. The flag is taken back in each round, so the check
        // below proves that this opening set it.
        CurrentPlayer().SetSeenNoFavoriteHeroesWarning(false);
        Open("NoFavoriteHeroes");
        EXPECT_NE(game.Text("body").find(body), std::string::npos);
        EXPECT_TRUE(CurrentPlayer().GetSeenNoFavoriteHeroesWarning());
        game.TakeTriggers();
        Click("okButton");
        EXPECT_EQ(game.TakeTriggers(), "NoFavoriteHeroesBack");
        EXPECT_EQ(Dialog(), "Empty");
        EXPECT_FALSE(State().noFavoriteHeroesRarity.has_value());
    }
    Open("NoFavoriteHeroes");
    EXPECT_EQ(Dialog(), "Empty") << "No rarity, nothing to say.";
}

TEST_F(GameplayDialogs, WhatPlayersAndServersWroteIsShownAsItStands) {
    State().UIRemotePlayerDataPlayerName = "<b>Rook</b>";
    Open("RemotePlayerDataFailed");
    EXPECT_EQ(Shown(game.Text("body")),
              "The details of \u2068<b>Rook</b>\u2069 could not be loaded. Please try again later.");
    Click("okButton");
    // Without a name the body must be a different sentence, not the same one with a gap where the
    // name would stand.
    State().UIRemotePlayerDataPlayerName.clear();
    Open("RemotePlayerDataFailed");
    EXPECT_EQ(game.Text("body"), "This player's details could not be loaded. Please try again later.");
    Click("okButton");

    // Here the title and the body are written by the server as a whole, so no isolate characters
    // are expected around them, only the tags shown as plain text.
    State().UIRemotePlayerDataErrorTitle = "<i>No</i>";
    State().UIRemotePlayerDataErrorBody = "<color=red>Rook</color> left";
    Open("AdminError");
    EXPECT_EQ(Shown(game.Text("title")), "<i>No</i>");
    EXPECT_EQ(Shown(game.Text("body")), "<color=red>Rook</color> left");
    Click("okButton");

    State().UIAllianceViewErrorBody = "<b>Ember</b> is full";
    Open("AllianceViewError");
    EXPECT_EQ(Shown(game.Text("body")), "<b>Ember</b> is full");
}

TEST_F(GameplayDialogs, AChoiceAmongComicsLeadsOnEvenWithNoneToChoose) {
    // The value 77 is a marker. With no character id there is nothing to select, so both answers
    // must fire their trigger and leave the marker as it was.
    State().upgradeManagementPreviousSelection = 77;
    State().UIRewardsCacheTooManyComicsComicCharacterID.clear();
    Open("TrainTooManyComics");
    game.TakeTriggers();
    Click("button1");
    EXPECT_EQ(game.TakeTriggers(), "Train");
    EXPECT_EQ(State().upgradeManagementPreviousSelection, 77);
    EXPECT_EQ(Dialog(), "Empty");

    Open("BankTooManyComics");
    game.TakeTriggers();
    Click("button1");
    EXPECT_EQ(game.TakeTriggers(), "Bank");
    EXPECT_EQ(State().upgradeManagementPreviousSelection, 77);
}

// The silent join has no question to click away, so the failure must already be in the list after
// the opening run. The server's request log then shows that an empty guid was caught before
// anything was sent.
TEST_F(GameplayDialogs, ASilentJoinWithoutALeaderboardSendsNothing) {
    State().UIJoinLeaderboardLeaderboardGuid.clear();
    Open("JoinLeaderboardSilently");
    EXPECT_EQ(game.TakeTriggers(), "FailedJoiningLeaderboard");
    EXPECT_NE(game.State("Popups"), "JoinLeaderboardSilently");
    EXPECT_TRUE(game.Server().Requests("/join/").empty());
}

// A versus mission of the local server's Iron Ring, whose rivals the server sends with the loading reply.
TEST(GameplayDialogsVersus, ConfirmingBreaksTheShieldOnTheServerAndTheReplySaysHowItWent) {
    TestGame game{{.story = true}};
    MissionManager& missions = Deref(MissionManager::GetInstance());
    // The mission manager is updated by hand in each poll until the leaderboard guid for this slot
    // has arrived. Breaking the shield needs that guid, as it is part of the request checked at
    // the end.
    ASSERT_TRUE(game.RunUntil([&] {
        missions._Update();
        return missions.GetMissionPVPLeaderboardGuid("V1_IronRing_Slot1") == "ironring-1";
    }));
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.gameBoardMission = "V1_IronRing_Slot1";
    game.Trigger("ConfirmBreakShield");
    game.RunFor(0.5f);
    game.TakeTriggers();
    // The team selection that waits for the reply is not open here.
    const ExpectUntakenTrigger untaken("DoneBreakingShield");
    game.Click("button1");
    std::string fired;
    // Break is fired by the click and DoneBreakingShield once the reply is in, so the wait is for
    // the second. This reads the list itself from the click onward and so misses neither.
    ASSERT_TRUE(game.RunUntil([&] { return (fired += game.TakeTriggers()).ends_with("DoneBreakingShield"); }, 10));
    EXPECT_EQ(fired, "Break DoneBreakingShield");
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_TRUE(state.UIConfirmBreakShieldConfirm);
    // The failure flag has three states: no value before a reply, false for a broken shield and
    // true for a refusal. The assertion that it has a value must come before it is dereferenced.
    ASSERT_TRUE(state.UIConfirmBreakShieldFailed.has_value());
    EXPECT_FALSE(*state.UIConfirmBreakShieldFailed);
    EXPECT_EQ(game.Server().Requests("pvp_shield/break/ironring-1").size(), 1u);
}

// As after a sign-in elsewhere: the game loads again, and then the notice that covered it may go.
TEST_F(GameplayDialogs, ASoftRebootGoesBackThroughTheLoadingStage) {
    // The condition is set before the trigger that starts the reboot, and the reload must have
    // cleared it by the time the menu is back.
    UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    game.Trigger(UITrigger::kImmediatelySoftReboot);
    // The order of these waits matters. MainMenu is the state the game starts from, so waiting for
    // it first would succeed before the reboot had begun. Seeing the game unloaded and then the
    // patcher proves that the loading stage was really entered again.
    EXPECT_TRUE(game.RunUntil([] { return !UIManager::GetCondition(UICondition::kGameLoaded); }, 5));
    EXPECT_TRUE(game.RunUntil([&] { return game.State(UIMachine::kGameScreens) == "GamePatcher"; }, 5));
    EXPECT_TRUE(game.RunUntil([&] { return game.State(UIMachine::kGameScreens) == "MainMenu"; }, 60));
    EXPECT_FALSE(UIManager::GetCondition(UICondition::kPendingSoftReboot));
}

// Whatever the player left open over the menu shows the record before the account's copy is taken: "Signed in
// elsewhere" closes every screen over the one below as it opens (a purchase's thanks there would give nothing), and
// the reload, as a link's that takes the account's copy, leaves none of them over the menu drawn from the copy played.
TEST_F(GameplayDialogs, ScreensOverTheMenuCloseWhenTheAccountsCopyIsTaken) {
    // What the player left open, and how it was opened.
    const auto trigger = [this](const char* name) { return [this, name] { Open(name); }; };
    const struct {
        const char* why;
        std::function<void()> open;
        const char* machine;
        const char* state;
    } cases[] = {
        {"the currency store", trigger("CurrencyWidgetBuy"), UIMachine::kPopups, "CurrencyPurchase"},
        {"a purchase's thanks over the store",
         [&] {
             Open("CurrencyWidgetBuy");
             // The thanks must open over a store that is already there, with the awarded amount
             // set before its trigger. If this assertion fails it leaves only the lambda, and the
             // wait for the case's state after c.open() then ends the test.
             ASSERT_TRUE(game.RunUntil([&] { return game.State(UIMachine::kPopups) == "CurrencyPurchase"; }, 10));
             State().youGotCurrencyPopupAwardedCurrencies.Overwrite(CurrencyType::Orix, 5000);
             Open(UICurrencyPurchase::kInGameCurrencyPurchaseSuccess);
         },
         UIMachine::kDialogs, "CurrencyPurchaseSummary"},
        {"a purchase's confirmation",
         [&] {
             // This popup is opened by a call and not by a trigger, so it needs its own run where
             // Open would have supplied one.
             UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::DailyBundlePurchase,
                                                   UIConfirmationPopup::Cost{{CurrencyType::HeroPoints, 120}},
                                                   "Buy the bundle?", "", nullptr);
             game.RunFor(0.5f);
         },
         UIMachine::kDialogs, "ConfirmationPopup"},
        {"the options", trigger("Options"), UIMachine::kPopups, "Options"},
        {"the player's level", trigger("PlayerXPPopup"), UIMachine::kPlayerXPUI, "PlayerXPPopup"},
        {"a message", trigger("ShowGenericTextDialogue"), UIMachine::kDialogs, "GenericTextDialogue"},
        {"the store and its tabs", trigger("CombinedStore"), UIMachine::kGameScreens, "CombinedStore"},
        {"the roster", trigger("ComicManagement"), UIMachine::kGameScreens, "ComicManagement"},
        {"a hero's screen",
         [&] {
             const auto hero = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
             ASSERT_TRUE(hero);
             State().comicInfoComicInstanceID = hero->GetInstanceID();
             Open("CharacterInfo");
         },
         UIMachine::kGameScreens, "MainMenuCharacterInfo"},
        {"the alliance", trigger("AllianceView"), UIMachine::kGameScreens, "AllianceView"},
        {"the season pass", trigger("SeasonPass"), UIMachine::kGameScreens, "SeasonPass"},
        {"VIP", trigger("VipPurchase"), UIMachine::kGameScreens, "VipPurchase"},
        {"the quests", trigger("Quests"), UIMachine::kGameScreens, "QuestManagement"},
        {"the rewards cache", trigger("RewardsCache"), UIMachine::kGameScreens, "RewardsCache"},
    };
    // The machines that lie over the menu and must be empty. GameScreens is left out because it
    // holds MainMenu when all is closed, and SystemErrors because it holds the notice itself.
    const char* above[] = {UIMachine::kHelpAndTutorial, UIMachine::kDialogs, UIMachine::kInterstitialIAP,
                           UIMachine::kPlayerXPUI,      UIMachine::kPopups,  "PlayerXPFlag"};
    // Returns an empty text when nothing is open, and otherwise names each machine with its state,
    // so a failed comparison says which screen stayed.
    const auto openAbove = [&] {
        std::string open;
        for (const char* machine : above) {
            if (const std::string state = game.State(machine); state != UIStateId::kEmpty) {
                open += fmt::format("{} {}; ", machine, state);
            }
        }
        return open;
    };
    game.AcceptConsent();
    for (const bool signedInElsewhere : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(fmt::format("{}, {}", c.why, signedInElsewhere ? "signed in elsewhere" : "a link's reload"));
            // The cases share one game, and each starts where the reload of the one before it
            // ended. Waiting for the menu keeps a slow return from spoiling the next opening.
            ASSERT_TRUE(game.RunUntil([&] { return game.State(UIMachine::kGameScreens) == "MainMenu"; }, 10));
            c.open();
            ASSERT_TRUE(game.RunUntil([&] { return game.State(c.machine) == c.state; }, 10));
            // A weak pointer, because the test must see the old player data go. A shared pointer
            // would keep that data alive, and the wait for before to expire could never succeed.
            const std::weak_ptr<PlayerData> before = Deref(PlayerDataLoader::Inst()).selectedPlayerData;
            if (signedInElsewhere) {
                game.Trigger(UITrigger::kRemoteLogin);
                ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("UIRemoteLogin/button1"); }, 5));
                game.RunFor(0.5f);
                // Checked before the button is touched: the screens have to close with the
                // notice's opening and not only with the reload that follows.
                EXPECT_EQ(openAbove(), "") << "as the notice opens";
                // Another request refused for the same reason tells it again: the notice stands, once.
                game.Trigger(UITrigger::kRemoteLogin);
                game.RunFor(0.2f);
                EXPECT_EQ(game.State(UIMachine::kSystemErrors), "RemoteLogin");
                game.Click("UIRemoteLogin/button1");
            } else {
                // This way has no notice and no button. It starts the reload directly, with the
                // same condition and trigger as the soft reboot test above.
                UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
                game.Trigger(UITrigger::kImmediatelySoftReboot);
            }
            // MainMenu alone would prove nothing, since it is already the state under a popup or a
            // dialog. The old data must be gone, new data loaded and the notice closed as well.
            ASSERT_TRUE(game.RunUntil(
                [&] {
                    return before.expired() && PlayerDataLoader::LoadedPlayerData() &&
                           game.State(UIMachine::kGameScreens) == "MainMenu" &&
                           game.State(UIMachine::kSystemErrors) == UIStateId::kEmpty;
                },
                60));
            // Runs on after the menu is back, so that a screen that opens again late is caught
            // too.
            game.RunFor(0.5f);
            EXPECT_EQ(openAbove(), "") << "after the reload";
            // Covers the cases that open a full screen in GameScreens, which openAbove does not
            // look at.
            EXPECT_NE(game.State(c.machine), c.state);
            EXPECT_FALSE(UIManager::GetCondition("PurchaseSummaryOpen")) << "nothing waits for thanks that closed";
            game.TakeTriggers();
        }
    }
}

TEST_F(GameplayDialogs, ALockedPackSaysWhyWithItsPictureWhenItHasOne) {
    const struct {
        const char* why;
        const char* token;
        const char* picture;
        const char* text;
    } cases[] = {
        {"no reason given", "", "", "This offer opens later. Keep playing to unlock it."},
        {"a pack's reason and picture", "UI_ComicStore_ZeroTokensDefault", "art/portraits/kessa",
         "You need a token for this pack. Win battles and events to earn some."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        State().boxGachaLockedDescription = c.token;
        State().boxGachaImagePath = SpriteReference(c.picture);
        Open("LockedWarning");
        EXPECT_EQ(game.Text("contentLabel"), c.text);
        // Looks at the first character of the path, so a path of any length expects the picture
        // and a terminator in first place expects none.
        EXPECT_EQ(game.Shows("bmpImage"), *c.picture != 0);
        game.Click("btnClose");
        game.RunFor(0.5f);
        EXPECT_EQ(game.State("Dialogs"), "Empty");
        EXPECT_EQ(State().boxGachaLockedDescription, "") << "Cleared for the next opener.";
        EXPECT_FALSE(State().boxGachaImagePath.IsSet());
    }
}

// The background closes it too, and a second touch while it eases out does nothing.
TEST_F(GameplayDialogs, ALockedPackClosesOnceFromAnywhere) {
    Open("LockedWarning");
    game.TakeTriggers();
    // After the half run the trigger list must hold a single Done, the same answer that the close
    // button gives below.
    game.Tap({0, 880});  // Above the panel.
    game.RunFor(0.5f);
    EXPECT_EQ(game.TakeTriggers(), "Done");
    EXPECT_EQ(game.State("Dialogs"), "Empty");

    Open("LockedWarning");
    game.TakeTriggers();
    // The centre is worked out once, while the button still stands in its place, because the
    // second tap comes when the panel may already be moving.
    const Vec2 close = game.WorldRect("btnClose").Center();
    // Tap, cancel key and tap again follow without running the game between them, so the later two
    // meet a dialog that is already closing. Only one Done may result, as a second could act on
    // whatever stands below.
    game.Tap(close);
    Deref(game.Find("UIBoxGachaLockedWarning")).OnBindingDown("UI.Cancel");
    game.Tap(close);
    game.RunFor(0.5f);
    EXPECT_EQ(game.TakeTriggers(), "Done");
}

TEST_F(GameplayDialogs, TheCreditsListTheirLinesAndGoBack) {
    // The options are opened first so that there is a popup for the credits to lie over and return
    // to.
    game.Trigger("Options");
    game.RunFor(0.5f);
    Open("Credits");
    ASSERT_EQ(game.State("Dialogs"), "Credits");
    std::string lines;
    // Builds the expected text from the same tokens that the screen uses, with a line break after
    // each, the last one included.
    for (const std::string& token : Deref(GlobalCacheManager::Data().credits).LocKeys) {
        lines += LocalizationManager::Localize(token) + "\n";
    }
    EXPECT_EQ(game.Text("txtLabel"), lines);
    // The comparison above would also pass if no token had been translated, since both sides would
    // be equally wrong. A phrase from the real text rules that out.
    EXPECT_NE(lines.find("Thank you for playing!"), std::string::npos);
    EXPECT_FALSE(game.Shows("txtLabelShadow"));

    game.Click("btnBack");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_EQ(game.State("Popups"), "Options") << "The options stay under the credits.";

    Open("Credits");
    // The lookup goes by name, so the cast relies on the window called Credits being of the class
    // Credits.
    auto& credits = static_cast<Credits&>(Deref(game.Find("Credits")));
    // Switching to the PC layout hides the back button, which leaves the cancel key as the way out
    // that is tested here.
    credits.SetUIPlatform(InternalPlatform::PC, true);
    EXPECT_FALSE(game.Shows("Credits/btnBack"));
    game.TakeTriggers();
    credits.OnBindingDown("UI.Cancel");
    game.RunFor(0.5f);
    EXPECT_EQ(game.TakeTriggers(), "Back");
    EXPECT_EQ(game.State("Dialogs"), "Empty");
}

}  // namespace
}  // namespace tsr
