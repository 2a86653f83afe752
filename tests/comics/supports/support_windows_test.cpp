/*
 * Plays through the perk window and the unlock window in a loaded game: equipping, swapping,
 * levelling and ranking up a support, and showing newly claimed ones. The tests pass input through
 * GameStateData, then raise a trigger and wait for the named state machine to reach the expected
 * state. They then click, press or call handlers and compare the window, the player's support
 * record and the triggers. Because an open window is not told of every change made behind it, some
 * tests ask for a redraw after altering points, levels or shards. Handlers that raise a trigger
 * are checked after TakeTriggers() has dropped the older ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_progress_data.h"
#include "comics/comic_support.h"
#include "comics/economy_records.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/shard_type.h"
#include "engine/base/checked.h"
#include "engine/base/ordered_set.h"
#include "engine/ui/input/key_code.h"
#include "heroes/character_manager.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "screens/comics/supports/support_managment.h"
#include "screens/comics/supports/support_perk_info.h"
#include "screens/comics/supports/support_unlock.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The support windows over a loaded game, through their real state machines. Brannoch is a Warden, who may carry the
// Mason's Hammer.
class SupportWindows : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        game.GoToMainMenu();
    }
    // Grants or takes away support points until the player holds that many.
    static void HoldPoints(int64_t amount) {
        PlayerData& player = CurrentPlayer();
        const int64_t held = player.GetCurrency(CurrencyType::SupportPoints);
        if (amount > held) {
            player.GrantCurrency(CurrencyType::SupportPoints, amount - held, {});
        } else if (amount < held) {
            // A fatal assertion needs a function that returns void, and on failure it leaves this
            // function but not the test that called it.
            ASSERT_TRUE(player.SpendCurrency(CurrencyType::SupportPoints, held - amount, {}));
        }
    }
    // SetUp() adds this record, which is why the tests dereference the result without a check.
    static std::shared_ptr<SupportProgressData> Hammer() {
        return CurrentPlayer().GetSupportProgressData("MasonsHammer");
    }
    SupportPerkInfo& OpenPerks(std::string_view support) {
        // The trigger carries no support, so the ID has to be in the state before the window
        // opens.
        state.supportInfoSupportId = support;
        game.Trigger("SupportDetailsSelected");
        game.RunFor(0.5f);
        return CheckedCast<SupportPerkInfo>(TestUI::Find("SupportPerkInfo"));
    }
    bool RunUntilState(std::string_view machine, std::string_view wanted) {
        return game.RunUntil([&] { return TestUI::State(machine) == wanted; }, 10);
    }

    TestGame game;
    GameStateData& state = *GameStateData::GetInstance();
    std::shared_ptr<ComicCharacter> hero;
};

TEST_F(SupportWindows, ThePerkWindowOffersWhatTheSupportAllows) {
    const struct {
        const char* why;
        const char* support;
        bool equipped;
        bool fromCharacterInfo;
        const char* layout;
        const char* swapLabel;
    } cases[] = {
        {"not owned", "EmberStandard", false, false, "NoButtons", ""},
        {"owned and free", "MasonsHammer", false, false, "TwoButtons", "Equip"},
        {"owned and carried", "MasonsHammer", true, false, "ThreeButtons", "Swap"},
        {"carried, seen from the hero", "MasonsHammer", true, true, "TwoButtons_NoSwap", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row starts with a free hammer, whatever the row before equipped.
        Hammer()->UnequipSupport();
        if (c.equipped) {
            ASSERT_TRUE(Hammer()->EquipSupport(hero->GetInstanceID()));
        }
        // Has to be set before the window opens, because the window takes it then and clears it.
        // This flag alone separates the last two rows: the hammer is carried in both, but seen
        // from the hero there is no swap.
        state.supportInfoFromCharacterInfo = c.fromCharacterInfo;
        SupportPerkInfo& window = OpenPerks(c.support);
        EXPECT_EQ(window.ActionLayout(), c.layout);
        if (*c.swapLabel) {
            EXPECT_EQ(game.Text("swapButton/label"), c.swapLabel);
        }
        EXPECT_FALSE(state.supportInfoFromCharacterInfo) << "read once";
        game.Click("SupportPerkInfo/btnBack");
        // The closing has to finish before the next row opens the window again; by then the
        // support's ID is cleared as well.
        ASSERT_TRUE(RunUntilState("Popups", "Empty"));
        EXPECT_TRUE(state.supportInfoSupportId.empty());
    }
}

// The support's window shows the player's Orix beside the support points that level a support: alone, the points'
// red gem read as the player's Orix, and the Orix as none.
TEST_F(SupportWindows, ThePerkWindowsBalancesShowThePlayersOrixAndTheSupportPoints) {
    PlayerData& player = CurrentPlayer();
    // Grants what is missing up to 600, which presumes that the player does not hold more than
    // that already.
    player.GrantCurrency(CurrencyType::Orix, 600 - player.GetCurrency(CurrencyType::Orix), {});
    HoldPoints(35);
    OpenPerks("MasonsHammer");
    const std::string bar = game.Text("SupportPerkInfo/topBar/currency/currencyWidgetButtonHorizontal");
    // The icon and the amount are matched as one piece, so the 600 has to stand beside the Orix
    // icon and not just somewhere in the bar.
    EXPECT_NE(bar.find("OrixIcon\"/><color=#f4b2fe>600<"), std::string::npos) << bar;
    // The brackets on both sides keep a number such as 350 or 135 from matching.
    EXPECT_NE(bar.find(">35<"), std::string::npos) << bar;
}

TEST_F(SupportWindows, UnequippingFromTheHerosScreenClosesAndOtherwiseRedraws) {
    ASSERT_TRUE(Hammer()->EquipSupport(hero->GetInstanceID()));
    SupportPerkInfo& window = OpenPerks("MasonsHammer");
    window.OnUnequipClicked();
    EXPECT_FALSE(Hammer()->IsEquippedToAnyCharacter());
    // With the hammer carried this window has three buttons; two show that the same window has
    // redrawn itself without being reopened.
    EXPECT_EQ(window.ActionLayout(), "TwoButtons");
    EXPECT_TRUE(state.supportManagementModifiedSupportList);
    EXPECT_EQ(TestUI::State("Popups"), "SupportPerkInfo");

    ASSERT_TRUE(Hammer()->EquipSupport(hero->GetInstanceID()));
    game.Click("SupportPerkInfo/btnBack");
    ASSERT_TRUE(RunUntilState("Popups", "Empty"));
    state.supportInfoFromCharacterInfo = true;
    SupportPerkInfo& again = OpenPerks("MasonsHammer");
    // Lowered after the window has opened, so that finding it raised below is the work of the
    // unequip.
    state.comicManagementModifiedCharacter = false;
    again.OnUnequipClicked();
    EXPECT_FALSE(Hammer()->IsEquippedToAnyCharacter());
    EXPECT_TRUE(state.comicManagementModifiedCharacter);
    ASSERT_TRUE(RunUntilState("Popups", "Empty")) << "the hero's screen shows again";
}

TEST_F(SupportWindows, SwapStartsTheFlowThatFitsWhereThePlayerIs) {
    const struct {
        const char* why;
        std::optional<SupportEquipFlowType> flow;
        const char* trigger;
        std::optional<SupportEquipFlowType> after;
    } cases[] = {
        {"no flow: pick a hero next", std::nullopt, "SupportEquipFromSupportToCharacter",
         SupportEquipFlowType::FromSupportToCharacter},
        {"a hero's flow: compare at once", SupportEquipFlowType::FromCharacterToSupport, "SupportEquipConfirmSelected",
         SupportEquipFlowType::FromCharacterToSupport},
        {"already picking a hero", SupportEquipFlowType::FromSupportToCharacter, "",
         SupportEquipFlowType::FromSupportToCharacter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The window opens without a flow in each row, and the flow is written in afterwards. The
        // handler thus has to read the state at the moment of the click.
        state.supportEquipFlowType.reset();
        state.supportEquipFlowSupportId.clear();
        SupportPerkInfo& window = OpenPerks("MasonsHammer");
        // Drops the trigger that opened the window.
        game.TakeTriggers();
        state.supportEquipFlowType = c.flow;
        state.supportEquipFlowCharacterComicInstanceId = hero->GetInstanceID();
        window.OnSwapClicked();
        EXPECT_EQ(game.TakeTriggers(), c.trigger);
        EXPECT_EQ(state.supportEquipFlowType, c.after);
        if (*c.trigger) {
            EXPECT_EQ(state.supportEquipFlowSupportId, "MasonsHammer");
        }
        // The first row leaves a flow running that it started itself; it is ended before the popup
        // is closed.
        state.supportEquipFlowType.reset();
        game.GoTo("Popups", "Empty");
    }
}

TEST_F(SupportWindows, ALockedLevelUpSaysWhyAndAJumpWaitsForItsAnswer) {
    HoldPoints(0);
    SupportPerkInfo& window = OpenPerks("MasonsHammer");
    game.TakeTriggers();
    window.OnDisabledLevelUpClicked();
    EXPECT_EQ(game.TakeTriggers(), "SupportInfo_CantLevelCantAfford");
    game.GoTo("Dialogs", "Empty");

    HoldPoints(1000000);
    // The points changed while the window was open, so it has to take them in before the jump is
    // asked for.
    window.InitializeFromSupportData();
    const int level = Hammer()->GetLevel();
    // The jump aims at the top of the present rank: for the hammer at rank 1 that is level 10.
    const int target = CharacterManager::GetSupportMaxLevelForRank(Hammer()->GetRank());
    window.OnJumpLevelClicked();
    ASSERT_TRUE(RunUntilState("Dialogs", "ConfirmationPopup"));
    game.RunFor(1);
    EXPECT_EQ(state.confirmationPopupType, ConfirmationType::SupportLevelJump);
    EXPECT_EQ(state.confirmationPopupNumberSubstitution, std::optional<int64_t>(target));
    // The price covers the whole way from the present level to the target, not just the next
    // level.
    EXPECT_EQ(state.confirmationPopupCost[CurrencyType::SupportPoints],
              CharacterManager::GetCostToLevelUpSupport("MasonsHammer", level, target)[CurrencyType::SupportPoints]);
    // Escape answers the question with no.
    game.Key(KeyCode::Escape);
    ASSERT_TRUE(RunUntilState("Dialogs", "Empty"));
    // The window needs time after the popup has gone to pick up the answer and clear it; the
    // checks below look at the result of that.
    game.RunFor(0.5f);
    EXPECT_FALSE(state.confirmationPopupConfirmed.has_value()) << "the answer is taken";
    EXPECT_EQ(Hammer()->GetLevel(), level) << "a no leaves the support as it was";

    window.OnJumpLevelClicked();
    ASSERT_TRUE(RunUntilState("Dialogs", "ConfirmationPopup"));
    game.RunFor(1);
    game.Click("currencyConfirmButton");
    ASSERT_TRUE(RunUntilState("Dialogs", "Empty"));
    game.RunFor(0.5f);
    EXPECT_FALSE(state.confirmationPopupConfirmed.has_value());
    EXPECT_TRUE(Hammer()->IsAtMaxLevelForRank()) << "the jump goes to the highest level that is paid for";
    game.TakeTriggers();
    // The same handler gave the "can't afford" trigger at the start. Now the reason is the level.
    window.OnDisabledLevelUpClicked();
    EXPECT_EQ(game.TakeTriggers(), "SupportInfo_CantLevelMaxLevel") << "the hammer has a second rank to go";
}

TEST_F(SupportWindows, HoldingLevelUpGivesALevelEachDelayUntilThePointsRunOut) {
    // Enough for exactly three levels.
    const CharacterManager::Currencies threeLevels = CharacterManager::GetCostToLevelUpSupport("MasonsHammer", 1, 4);
    HoldPoints(threeLevels[CurrencyType::SupportPoints]);
    OpenPerks("MasonsHammer");
    game.Click("openLevelUpButton");
    game.RunFor(0.5f);
    const Vec2 button = TestUI::WorldRect("levelUpButton").Center();
    // Stays pressed until the Release() at the end; the game's own time brings the further levels,
    // without another click.
    game.Press(button);
    game.Step(2);
    EXPECT_EQ(Hammer()->GetLevel(), 2) << "the first level comes at once";
    // Too short for the next level. The 0.4 that follow bring the hold to about 0.6, which is
    // enough for level 3 but not yet for level 4.
    game.RunFor(0.2f);
    EXPECT_EQ(Hammer()->GetLevel(), 2);
    game.RunFor(0.4f);
    EXPECT_EQ(Hammer()->GetLevel(), 3);
    game.RunFor(0.5f);
    EXPECT_EQ(Hammer()->GetLevel(), 4);
    EXPECT_FALSE(TestUI::Shows("levelUpButton")) << "nothing is left to pay with";
    EXPECT_TRUE(TestUI::Shows("levelUpDisabled"));
    // The button is still held here, so the level stays at 4 for want of points and not because
    // the press has ended.
    game.RunFor(1);
    EXPECT_EQ(Hammer()->GetLevel(), 4);
    game.Release(button);
}

TEST_F(SupportWindows, ClaimedSupportsShowOneByOneAndDuplicatesEndInTheirCurrencies) {
    const std::shared_ptr<Comic> fresh = Deref(ComicManager::GetInstance()).MakeNewComic("TideCharm", false);
    // The order matters: the first Tide Charm goes to the roster, which makes this second one a
    // duplicate that is broken down into currencies.
    const std::shared_ptr<Comic> duplicate = Deref(ComicManager::GetInstance()).MakeNewComic("TideCharm", false);
    // A bare pointer that owns nothing: the record has to stay alive through duplicate until the
    // last use below. The cast gives null for a record of another kind, hence the assertion.
    const auto* sold = dynamic_cast<const ComicProgressDataSupport*>(duplicate->GetProgressData().get());
    ASSERT_TRUE(sold);
    ASSERT_EQ(sold->GetClaimType(), SupportClaimType::DuplicateSupportBrokenDown);
    // The middle ID belongs to no comic. One click on continue therefore has to lead from the
    // first entry straight to the third.
    state.supportUnlockSupportIds = {fresh->GetInstanceID(), 999999, duplicate->GetInstanceID()};
    game.Trigger("SupportAcquire");
    ASSERT_TRUE(RunUntilState("Popups", "SupportUnlock"));
    auto& window = CheckedCast<SupportUnlock>(TestUI::Find("UISupportUnlock"));
    EXPECT_TRUE(window.showFastForwardButton) << "two more wait";
    EXPECT_EQ(window.claimType, SupportClaimType::NewSupportSentToRoster);
    // Gives the entrance time to play before the texts are read and the button is clicked.
    game.RunFor(2);
    EXPECT_EQ(game.Text("supportCoverWidgetLG/txtName"), "<b>Tide Charm</b>");

    game.TakeTriggers();
    game.Click("UISupportUnlock/btnContinue");
    EXPECT_EQ(window.claimType, SupportClaimType::DuplicateSupportBrokenDown) << "an id without a comic is passed over";
    game.RunFor(2);
    EXPECT_TRUE(TestUI::Shows("supportCoverWidgetLG/duplicateSupport"));
    EXPECT_TRUE(TestUI::Shows("supportCoverWidgetLG/redOrixEarned"));

    game.Click("UISupportUnlock/btnContinue");
    // The triggers were last taken before the first continue, so this also shows that moving on to
    // the next support raises none.
    EXPECT_EQ(game.TakeTriggers(), "UISupportUnlock_ShowYouGot");
    // The popup is given exactly what the duplicate was sold for; the new support adds nothing to
    // it.
    EXPECT_EQ(state.youGotCurrencyPopupAwardedCurrencies, sold->GetSoldForCurrencies());
    ASSERT_TRUE(RunUntilState("Popups", "YouGotCurrency"));
}

TEST_F(SupportWindows, FastForwardRunsThroughTheRestWithoutAContinue) {
    state.supportUnlockSupportIds.clear();
    for (const char* support : {"TideCharm", "SeersLens", "EmberStandard"}) {
        state.supportUnlockSupportIds.push_back(
            Deref(ComicManager::GetInstance()).MakeNewComic(support, false)->GetInstanceID());
    }
    game.Trigger("SupportAcquire");
    ASSERT_TRUE(RunUntilState("Popups", "SupportUnlock"));
    game.RunFor(2);
    game.Click("btnFastForward");
    EXPECT_TRUE(state.supportUnlockFastForwarding);
    // No continue is clicked in this test, so the window can reach the end through fast forward
    // alone.
    ASSERT_TRUE(RunUntilState("Popups", "Empty")) << "each entrance goes on by itself";
    EXPECT_FALSE(state.supportUnlockFastForwarding) << "it ends with the window";
}

TEST_F(SupportWindows, ARankUpShowsTheIconsOfThePerksThatItUnlocked) {
    // In this order, so that the icons placed before never stand for the ones expected.
    const struct {
        const char* why;
        OrderedSet<int> slots;
        int icons;
        const char* label;
    } cases[] = {
        {"none", {}, 0, "<b>Support ranked up</b>"},
        {"one", {1}, 1, "<b>Perk unlocked</b>"},
        {"both", {0, 1}, 2, "<b>Perks unlocked</b>"},
    };
    // This comic serves just to open the window. The rows then show supports built by hand, which
    // lets them choose the claim type and the unlocked slots.
    const std::shared_ptr<Comic> first = Deref(ComicManager::GetInstance()).MakeNewComic("SeersLens", false);
    state.supportUnlockSupportIds = {first->GetInstanceID()};
    game.Trigger("SupportAcquire");
    ASSERT_TRUE(RunUntilState("Popups", "SupportUnlock"));
    auto& window = CheckedCast<SupportUnlock>(TestUI::Find("UISupportUnlock"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Lets the entrance of the support shown before play out before the next one replaces it.
        game.RunFor(2);
        auto record = std::make_shared<ComicProgressDataSupport>();
        record->SetClaimType(SupportClaimType::BetterSupportRankUp);
        record->SetUnlockedPerkSlots(c.slots);
        // A local object, passed by name: it lives to the end of the row, past the RunFor() in
        // which the window shows it.
        ComicSupport comic(ComicManager::GetComicBaseData("SeersLens", true), record);
        window.ShowNextSupport(comic);
        game.RunFor(0.2f);
        EXPECT_EQ(window.claimType, SupportClaimType::BetterSupportRankUp);
        for (int icon = 0; icon < 2; ++icon) {
            // Icons fill up from the first placeholder, whatever the slot: in the row "one", slot
            // 1 is unlocked, yet placeholder 0 shows and placeholder 1 does not.
            EXPECT_EQ(TestUI::Shows("perkIconPlaceholders" + std::to_string(icon)), icon < c.icons) << icon;
        }
        EXPECT_EQ(game.Text("rankUpPerkLabel"), c.label);
    }
}

// The Mason's Hammer has a second rank. At the last level of the first, the perk window's level-up still opens, and
// with the shards that a rank costs its rank-up makes the hammer the Tempered Hammer: the shards are spent, the level
// stays and the rank's levels reach further.
TEST_F(SupportWindows, AtTheLastLevelOfItsRankTheHammerRanksUpForItsShards) {
    ASSERT_EQ(SupportProgressData::GetMaxRankOfGroup("MasonsHammer"), 2);
    ASSERT_TRUE(Hammer()->LevelUpToLevel(Hammer()->GetMaxLevel()));
    ASSERT_EQ(Hammer()->level, 10);
    CurrentPlayer().AddShards(ShardType::Support, "MasonsHammer", 60, {}, ShardOrigin::Character);
    OpenPerks("MasonsHammer");
    ASSERT_TRUE(TestUI::Shows("openLevelUpDisabled"));
    // Although its name says disabled, this button reacts to a click and opens the overlay that
    // holds the rank-up.
    game.Click("openLevelUpDisabled");
    game.RunFor(0.5f);
    EXPECT_TRUE(TestUI::Shows("btnRankUpButtonDisabled")) << "60 shards of the 100 that the rank costs";
    EXPECT_FALSE(TestUI::Shows("btnRankUpButton"));

    // Adds to the 60 from before, which makes 150. The rank costs 100, so 50 are left at the end.
    CurrentPlayer().AddShards(ShardType::Support, "MasonsHammer", 90, {}, ShardOrigin::Character);
    // The shards were added while the window was open; the refresh makes it look at them again.
    SupportPerkInfo::StaticRefresh();
    game.RunFor(0.2f);
    ASSERT_TRUE(TestUI::Shows("btnRankUpButton")) << "the rank-up waits in the overlay";
    game.Click("btnRankUpButton");
    game.RunFor(0.5f);
    EXPECT_EQ(Hammer()->rank, 2);
    // The identifier changes with the rank, but the group's name does not: Hammer() and
    // GetShards() still find everything under "MasonsHammer".
    EXPECT_EQ(Hammer()->GetIdentifier(), "MasonsHammerTempered");
    EXPECT_EQ(game.Text("supportWidget/txtName"), "<b>Tempered Hammer</b>") << "the card shows the new rank";
    EXPECT_EQ(Hammer()->level, 10);
    EXPECT_EQ(Hammer()->GetMaxLevel(), 20);
    EXPECT_EQ(CurrentPlayer().GetShards(ShardType::Support, "MasonsHammer"), 50);
    EXPECT_TRUE(TestUI::Shows("levelUpButton") || TestUI::Shows("levelUpDisabled")) << "levels follow again";
    EXPECT_FALSE(TestUI::Shows("btnRankUpButton")) << "no rank is left";

    // Level 20 is the top of the last rank. With neither a level nor a rank to go, the handler
    // raises a different trigger from the one for a support that can still rank up.
    ASSERT_TRUE(Hammer()->LevelUpToLevel(20));
    auto& window = CheckedCast<SupportPerkInfo>(TestUI::Find("SupportPerkInfo"));
    // The level was raised on the record directly, so the open window is made to read it again
    // before its handler is called.
    window.InitializeFromSupportData();
    game.TakeTriggers();
    window.OnDisabledLevelUpClicked();
    EXPECT_EQ(game.TakeTriggers(), "SupportInfo_CantLevelMaxLevelAndRank");
}

}  // namespace
}  // namespace tsr
