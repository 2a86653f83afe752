/*
 * Drives the team-up and boost widgets through their real templates and checks what they show:
 * state labels, texts, visible buttons and the callbacks they make. Each test gets its own running
 * game from the fixture, makes a widget in its scene, gives it callbacks through Init and then
 * fills it from an item or a config. Handlers are called directly instead of through simulated
 * input, so a test can also reach one whose button is hidden or disabled. The last test covers the
 * step before, where configs are populated from a token and from a boost.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/typography/rich_text.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/teamups/boost_selection_widget.h"
#include "screens/comics/teamups/team_ups_slots_widget.h"
#include "screens/comics/teamups/team_ups_util.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class TeamUpWidgets : public testing::Test {
protected:
    // Puts the template under the game's root and runs one step before handing the widget out, so
    // tests see it after a frame has passed. The scene owns the widget, so the reference is good
    // only while the fixture's game lives.
    template <class T>
    T& Make(std::string_view templateName) {
        T& widget = Deref(Templates::Instantiate(templateName, &game.Root()).GetComponent<T>());
        game.Step();
        return widget;
    }

    TestGame game;
};

// Several flags may be set at once, and the rows pin which one wins. The first row sets all four
// and still gives "remove"; the second is both equipped and locked and gives "equipped"; the third
// is locked and basic and gives "locked". The last two share the label "default", but a basic
// entry can be neither pressed nor asked for its info.
TEST_F(TeamUpWidgets, AnEntryPicksItsStateEmptyFirstThenEquippedLockedBasic) {
    const struct {
        bool empty, equipped, locked, basic;
        const char* state;
        bool mainInteractable, infoShown;
    } cases[] = {
        {true, true, true, true, "remove", true, false},     {false, true, true, false, "equipped", false, true},
        {false, false, true, true, "locked", true, true},    {false, false, false, true, "default", false, false},
        {false, false, false, false, "default", true, true},
    };
    for (const auto& c : cases) {
        // A new entry for each row keeps the state of one case from leaking into the next.
        TeamUpSelectionWidget& entry = Make<TeamUpSelectionWidget>("missions/team_up_entry");
        entry.Init({}, {}, {}, {});
        TeamUpItem item;
        item.m_sID = "4";
        item.m_bEmpty = c.empty;
        item.m_bEquipped = c.equipped;
        item.m_bLocked = c.locked;
        item.m_bBasic = c.basic;
        entry.UpdateInternal(item);
        EXPECT_EQ(entry.id, "4");
        EXPECT_EQ(entry.mcContent->Label(), c.state) << c.state;
        EXPECT_EQ(entry.GetButtonManager()->Interactable(), c.mainInteractable) << c.state;
        EXPECT_EQ(entry.btnInfoButton->Object().ActiveSelf(), c.infoShown) << c.state;
    }
}

TEST_F(TeamUpWidgets, AnEntryShowsTheGiverAsTypedAndItsBonusFrameOnlyWhenNamed) {
    TeamUpSelectionWidget& entry = Make<TeamUpSelectionWidget>("missions/team_up_entry");
    std::vector<std::string> removed;
    // The fourth callback is the one for deletion; it is given the id of the item the entry was
    // last filled with.
    entry.Init({}, {}, {}, [&](const std::string& id) { removed.push_back(id); });
    TeamUpItem item;
    item.m_sID = "2";
    item.m_sGiftedOwner = "<b>Quill</b>";
    item.m_sMissionBonusFrame = "Buff";
    entry.UpdateInternal(item);
    EXPECT_TRUE(entry.mcGiftedOwnerInfoContainer->ActiveSelf());
    EXPECT_EQ(entry.mcGiftedOwnerInfoContainerPlayerNameTxtLabel->Text(), RichText::Escape("<b>Quill</b>"));
    // The line above would also pass if Escape returned its input unchanged; this one makes sure
    // that the tags really were altered, so they appear as typed and are not read as formatting.
    EXPECT_NE(entry.mcGiftedOwnerInfoContainerPlayerNameTxtLabel->Text(), "<b>Quill</b>");
    EXPECT_EQ(entry.mcLevelMC->Label(), "buffed");
    EXPECT_TRUE(entry.mcLevelMCBuffLevel->Object().ActiveSelf());
    EXPECT_EQ(entry.mcLevelMCBuffLevel->Label(), "Buff");

    // The same entry is filled again, because a refill has to hide what the previous item showed
    // and not merely leave it alone.
    item.m_sGiftedOwner.clear();
    item.m_sMissionBonusFrame.clear();
    entry.UpdateInternal(item);
    EXPECT_FALSE(entry.mcGiftedOwnerInfoContainer->ActiveSelf());
    EXPECT_EQ(entry.mcLevelMC->Label(), "default");
    EXPECT_FALSE(entry.mcLevelMCBuffLevel->Object().ActiveSelf());

    entry.OnDelete();
    EXPECT_EQ(removed, std::vector<std::string>{"2"});
}

TEST_F(TeamUpWidgets, ARecordPrintsTenLinesAndKeepsItsPicture) {
    TeamUpItem item;
    // Checked before SetBitmapInfo, since that call replaces the default opacity.
    EXPECT_EQ(item.m_fAlpha, 1);
    item.m_sID = "7";
    item.m_nAbilityFrame = 3;
    item.m_bLocked = true;
    item.SetBitmapInfo("TeamUp_7", 300, 400, 5, -6, true, 12, 0.5f);
    // Unset texts leave their label with nothing after it, flags print as True or False, and the
    // locked reason prints as its number. The picture's fields are not part of the text.
    EXPECT_EQ(item.ToString(),
              "ID: 7\nCharacter level: \nAbility name: \nAbility frame: 3\nAbility level: \nGifted owner: \n"
              "Equipped: False\nLocked: True\nLocked reason: 0\nEmpty: False\n");
    EXPECT_TRUE(item.m_bBitmapSet);
    EXPECT_EQ(item.m_nImgHeight, 400);
    EXPECT_EQ(item.m_nOffsetY, -6);
    EXPECT_EQ(item.m_fAlpha, 0.5f);
}

TEST_F(TeamUpWidgets, SlotsCallBackOnlyWhenInteractiveAndNeverNameAFourthSlot) {
    TeamUpsSlotsWidget& slots = Make<TeamUpsSlotsWidget>("missions/team_up_slots");
    // Valid slots are 0 to 2; an index just outside either end gives null, not a neighbouring
    // slot.
    EXPECT_EQ(slots.GetSlot(-1), nullptr);
    EXPECT_EQ(slots.GetSlot(3), nullptr);
    std::vector<int> selected;
    std::vector<int> info;
    slots.Init([&](TeamUpsPopupSlot& slot) { selected.push_back(slot.SlotIndex); },
               [&](TeamUpsPopupSlot& slot) { info.push_back(slot.SlotIndex); });
    TeamUpsPopupSlot& last = Deref(slots.GetSlot(2));
    BoostWidgetConfig boost;
    boost.stackSize = 2;
    // A slot holds either a boost or a team-up. Showing one sets its index and puts the other back
    // to -1, as the checks here and after ShowTeamUp confirm in both directions.
    last.ShowBoost(5, boost);
    EXPECT_EQ(last.BoostIndex, 5);
    EXPECT_EQ(last.TeamUpIndex, -1);
    EXPECT_TRUE(last.infoButton->ActiveSelf());
    EXPECT_EQ(last.txtBoostStackSize->Text(), "x2");
    last._OnMouseDown();
    last.OnInfoClicked();
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(info, std::vector<int>{2});

    // Switching to read-only after Init must silence the callbacks given earlier. The info button
    // is hidden for what is shown from then on.
    slots.InitReadOnly();
    TeamUpWidgetConfig teamUp;
    teamUp.characterIdentifier = "Kessa";
    teamUp.displayLevel = 42;
    last.ShowTeamUp(1, teamUp);
    EXPECT_EQ(last.txtTeamUpLevel->Text(), "Lv 42");
    EXPECT_EQ(last.TeamUpIndex, 1);
    EXPECT_EQ(last.BoostIndex, -1);
    EXPECT_FALSE(last.infoButton->ActiveSelf());
    // Both handlers are called although the info button is hidden, so they must hold back by
    // themselves: the lists stay at the one entry each that they gained before.
    last._OnMouseDown();
    last.OnInfoClicked();
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_EQ(info.size(), 1u);
    last.ShowEmpty();
    EXPECT_TRUE(last.emptyBG->ActiveSelf());
    EXPECT_EQ(last.TeamUpIndex, -1);
}

// The cost of 250 is passed in every row but written only for "add", the case of a boost that is
// neither locked nor retired and of which the player has none. A retired boost with a count of 0
// goes to "selection" with no price, so it is not offered for sale.
TEST_F(TeamUpWidgets, ABoostEntryChoosesItsStateAndWritesOnlyRealCosts) {
    const struct {
        bool empty, locked, retired;
        int count;
        const char* state;
        const char* orix;
    } cases[] = {
        {true, true, false, 0, "remove", ""},      {false, true, false, 0, "locked", ""},
        {false, false, true, 0, "selection", ""},  {false, false, false, 0, "add", "250"},
        {false, false, false, 4, "selection", ""},
    };
    for (const auto& c : cases) {
        BoostSelectionWidget& entry = Make<BoostSelectionWidget>("missions/boost_entry");
        entry.Init({}, {}, {}, {});
        entry.UpdateInternal(BoostItem{.m_sID = "DawnDraught",
                                       .m_sName = "Dawn Draught",
                                       .m_nCount = c.count,
                                       .m_bLocked = c.locked,
                                       .m_bRetired = c.retired,
                                       .m_bEmpty = c.empty,
                                       .m_nOrixCost = 250});
        EXPECT_EQ(entry.GetCurrentState(), c.state);
        EXPECT_EQ(entry.txtOrixCost->Text(), c.orix) << c.state;
        EXPECT_EQ(entry.GetRetired(), c.retired);
        EXPECT_EQ(entry.GetTitle(), "Dawn Draught");
        // The state is a plain char pointer, so it is wrapped in a string_view to compare the text
        // and not the address.
        EXPECT_EQ(entry.m_mcBoostInfoButton->Object().ActiveSelf(), std::string_view(c.state) != "remove");
    }
    BoostSelectionWidget& entry = Make<BoostSelectionWidget>("missions/boost_entry");
    entry.Init({}, {}, {}, {});
    // A hero point cost of 0 leaves its text blank instead of printing "0".
    entry.SetHeroPointCost(0);
    entry.SetOrixCost(250);
    EXPECT_EQ(entry.boostButtonBoostStateBoostPanelCost->Label(), "Orix");
    EXPECT_EQ(entry.txtHeroPointCost->Text(), "");
    entry.SetHeroPointCost(30);
    entry.SetOrixCost(250);
    EXPECT_EQ(entry.txtHeroPointCost->Text(), "30");
    // With both costs present the hero point text is filled, yet the cost panel stays on "Orix".
    EXPECT_EQ(entry.boostButtonBoostStateBoostPanelCost->Label(), "Orix");
    entry.SetBuyPackCount(3);
    EXPECT_EQ(entry.txtPackCount->Text(), "Pack of 3");
    entry.SetChapterRestrictionDesc("Chapters 1-3");
    EXPECT_TRUE(entry.m_mcChapterBanner->ActiveSelf());
    // An empty description takes the banner away again, so a reused entry does not keep the last
    // boost's restriction.
    entry.SetChapterRestrictionDesc("");
    EXPECT_FALSE(entry.m_mcChapterBanner->ActiveSelf());
    EXPECT_EQ(entry.GetChapterRestrictionDesc(), "");
}

// SetCount gives the total after the purchase, and QueueAddAnim counts back from it: 7 less 3 is
// 4, so the first animation already shows 5, followed by 6 and 7. The count must therefore be set
// before the animations are queued. The state set at the start is the one that must return at the
// end.
TEST_F(TeamUpWidgets, BoughtPacksCountUpOneAnimationAtATimeThenTheStateReturns) {
    BoostSelectionWidget& entry = Make<BoostSelectionWidget>("missions/boost_entry");
    entry.Init({}, {}, {}, {});
    entry.SetCurrentState("equipped");
    entry.SetCount(7);
    entry.QueueAddAnim(3);
    std::vector<std::string> shown{entry.txtCount->Text()};
    // The limit of 600 frames, ten seconds of game time, makes an animation that never ends fail
    // the checks below instead of hanging the test.
    for (int frame = 0; frame < 600 && entry.boostButtonBoostStateBoostCountAnim->ActiveSelf(); ++frame) {
        game.RunFor(1.0 / 60);
        // A number stays up for many frames, so a text is recorded only when it differs from the
        // last one.
        if (shown.back() != entry.txtCount->Text()) {
            shown.push_back(entry.txtCount->Text());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_FALSE(entry.boostButtonBoostStateBoostCountAnim->ActiveSelf());
    EXPECT_EQ(entry.boostButtonBoostState->Label(), "equipped");
}

TEST_F(TeamUpWidgets, TheInfoPanelSellsOnlyWhatItOffers) {
    BoostInfoBuyPanel& panel = Make<BoostInfoBuyPanel>("missions/boost_info_panel");
    std::vector<std::string> bought;
    int dismissed = 0;
    panel.Init([&] { ++dismissed; }, [&](const std::string& id) { bought.push_back(id); }, {});
    // The panel keeps one widget for all its openings, so each opening below must overwrite what
    // the one before it left.
    BoostSelectionWidget& widget = Deref(panel.GetWidget());

    panel.OpenForItem(BoostItem{.m_sID = "DuskWard", .m_nCount = 2, .m_nOrixCost = 250}, false);
    EXPECT_EQ(widget.GetCurrentState(), "selection");
    EXPECT_FALSE(widget.GetButtonManager()->Interactable());
    // The purchase handler is called past the disabled button: the panel itself must refuse when
    // it was opened without an offer.
    panel.OnPurchase("DuskWard");
    EXPECT_TRUE(bought.empty());

    BoostWidgetConfig config;
    config.count = 2;
    config.orixCost = 250;
    config.packCount = 3;
    config.description = "Wards the team at dusk.";
    // The last argument puts the boost on offer. The player still has 2 of them, but the state is
    // now "addBuyPanel" and not "selection", with price and pack size filled in.
    panel.Open("DuskWard", config, true);
    EXPECT_EQ(widget.GetCurrentState(), "addBuyPanel");
    EXPECT_TRUE(widget.GetButtonManager()->Interactable());
    EXPECT_EQ(widget.txtOrixCost->Text(), "250");
    EXPECT_EQ(widget.txtPackCount->Text(), "Pack of 3");
    EXPECT_EQ(panel.subheadingText->Text(), "Wards the team at dusk.");
    panel.OnPurchase("DuskWard");
    EXPECT_EQ(bought, std::vector<std::string>{"DuskWard"});

    // For a locked boost the subheading tells when it unlocks, replacing the description from the
    // previous opening.
    panel.OpenForItem(BoostItem{.m_sID = "DuskWard", .m_bLocked = true}, false);
    EXPECT_EQ(widget.GetCurrentState(), "locked");
    EXPECT_EQ(panel.subheadingText->Text(), "Unlocks later in the story");
    // No frame runs between this call and the checks, so the callback, the closing animation and
    // the disabled button must all take effect at once.
    panel.Dismiss();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(panel.top->Label(), "startClose");
    EXPECT_FALSE(widget.GetButtonManager()->Interactable());
}

TEST_F(TeamUpWidgets, ConfiguringPutsALockAboveEquippingAndCapsTheStack) {
    TeamUpSelectionWidget& entry = Make<TeamUpSelectionWidget>("missions/team_up_entry");
    entry.Init({}, {}, {}, {});
    TeamUpWidgetConfig teamUp;
    teamUp.displayLevel = 120;
    teamUp.giverName = "Aurelle";
    // Any reason other than Unknown serves as a lock here, and it wins over the equipped flag
    // passed as true. TeamUpItem's flags rank the other way round, with equipped above locked, so
    // the configuring step has to settle this before the entry is filled.
    teamUp.lockedReason = CharacterLockedReason::OnSameTeam;
    TeamUpsUtil::ConfigureTeamUpsWidget(&entry, &teamUp, true);
    EXPECT_EQ(entry.mcContent->Label(), "locked");
    EXPECT_TRUE(entry.btnDeleteButton->Object().ActiveSelf());
    EXPECT_EQ(entry.txtCharacterLevel->Text(), "120");
    EXPECT_TRUE(entry.mcGiftedOwnerInfoContainer->ActiveSelf());
    // Unknown stands for not locked, so the same call now gives "equipped" and hides the delete
    // button that the lock had shown.
    teamUp.lockedReason = CharacterLockedReason::Unknown;
    TeamUpsUtil::ConfigureTeamUpsWidget(&entry, &teamUp, true);
    EXPECT_EQ(entry.mcContent->Label(), "equipped");
    EXPECT_FALSE(entry.btnDeleteButton->Object().ActiveSelf());
    TeamUpsUtil::ConfigureTeamUpsWidget(nullptr, &teamUp, true);  // Nothing to fill.

    BoostSelectionWidget& boost = Make<BoostSelectionWidget>("missions/boost_entry");
    boost.Init({}, {}, {}, {});
    BoostWidgetConfig config;
    config.orixCost = 250;
    config.stackSize = 2;
    config.maxStackSize = 3;
    // A stack of 2 out of 3 still has room, so the button for adding to it is shown. At 3 out of
    // 3, below, it goes away.
    TeamUpsUtil::ConfigureBoostWidget(&boost, &config, true);
    EXPECT_EQ(boost.GetCurrentState(), "equipped");
    EXPECT_EQ(boost.txtOrixCost->Text(), "250");
    EXPECT_TRUE(boost.m_mcAddBoostStackButton->Object().ActiveSelf());
    EXPECT_EQ(boost.thisAnimator->Label(), "2Stack");
    EXPECT_EQ(boost.m_cStackSize, 2);
    config.stackSize = 3;
    TeamUpsUtil::ConfigureBoostWidget(&boost, &config, true);
    EXPECT_FALSE(boost.m_mcAddBoostStackButton->Object().ActiveSelf());
    config.count = 1;
    // When the boost is not equipped the config's stack size of 3 is not shown: the animator falls
    // back to "1Stack", and the count of 1 gives "selection".
    TeamUpsUtil::ConfigureBoostWidget(&boost, &config, false);
    EXPECT_EQ(boost.GetCurrentState(), "selection");
    EXPECT_EQ(boost.thisAnimator->Label(), "1Stack");
}

TEST_F(TeamUpWidgets, ConfigsComeFromTheTokenAndTheBoostWithoutAMission) {
    const CharacterBaseData& kessa = Deref(CharacterManager::GetData("Kessa"));
    const TeamUpToken token("Kessa", 1, 30, 2, "Aurelle", "guid-1", true);
    TeamUpWidgetConfig config;
    // Without a mission there is no bonus, so the frame name stays empty; everything else comes
    // from the token and the character's data.
    config.Populate(nullptr, token);
    EXPECT_EQ(config.characterIdentifier, "Kessa");
    EXPECT_EQ(config.originalToken, token);
    EXPECT_TRUE(config.missionBonusFrameName.empty());
    // The expected level, ability name and colour are asked of the character itself, so the test
    // checks the mapping from the token (ability slot 1, effective level 30) and survives changes
    // to the content.
    EXPECT_EQ(config.displayLevel, kessa.GetDisplayLevelForEffectiveLevel(30));
    EXPECT_EQ(config.localizedAbilityName, kessa.GetNthAbilitySlotDefaultLocName(1));
    EXPECT_EQ(config.abilityColor, kessa.GetNthAbilitySlotColor(1));
    EXPECT_EQ(config.giverName, "Aurelle");
    EXPECT_TRUE(config.champion);
    EXPECT_EQ(config.lockedReason, CharacterLockedReason::Unknown);
    // A character with a substitute pose for tokens brings its own picture, so the default width,
    // offset and portrait are expected only when it has none.
    if (!kessa.GetTeamUpTokenPoseSubstitution().IsValid()) {
        EXPECT_EQ(config.widgetTextureWidth, GameSettingsManager::settings().GetDefaultComicInfoPoseTextureWidth());
        EXPECT_EQ(config.widgetTextureOffsetX, 0);
        EXPECT_EQ(config.widgetTextureFilePath, kessa.GetFullBodyPortraitFilePath(HString(), false));
    }

    // The owned count lives in the player's save, not in the boost, so it must be set before
    // Populate reads it.
    CurrentPlayer().SetBoostCount("DawnDraught", 2);
    BoostWidgetConfig boost;
    boost.Populate(Deref(GameBoostManager::GetBoost("DawnDraught")), 2);
    EXPECT_EQ(boost.identifier, "DawnDraught");
    EXPECT_EQ(boost.count, 2);
    EXPECT_EQ(boost.stackSize, 2);
    EXPECT_EQ(boost.maxStackSize, 3);
    EXPECT_EQ(boost.orixCost, 250);
    EXPECT_EQ(boost.packCount, 3);
    EXPECT_FALSE(boost.name.empty());
}

}  // namespace
}  // namespace tsr
