#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/boosts/game_boost.h"
#include "content/boosts/game_boost_manager.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/team_up_token.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/saved_teams/saved_teams_popup.h"
#include "screens/comics/teamups/boost_selection_widget.h"
#include "screens/comics/teamups/ui_team_ups_popup.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// As long as the game lets a player's or a team's name be, in the widest letter.
const std::string kLongestName(16, 'W');

// The team-up, boost and saved-team windows in both layouts and in English and French, over a loaded game whose
// player has a hero on patrol and a saved team of the longest name.
class TeamUpLayout : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        State().gameBoardMission = "C1_Cutpurse";
    }
    void TearDown() override { SavedTeamRemovalConfirmation::ResetPending(); }

    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }
    void Show(std::string_view window) {
        game.Open(window);
        game.RunFor(1);
        ASSERT_TRUE(TestUI::Find(window)) << window << " stays open";
    }
    // The node lies whole inside the other one, as a list's viewport or a panel holds what it shows.
    static void ExpectInside(const Transform& node, const Transform& frame) {
        const Rect inner = node.WorldRect();
        EXPECT_EQ(frame.WorldRect().Intersection(inner), inner)
            << node.Object().Path() << " runs out of " << frame.Object().Path();
    }
    static void ExpectApart(const Transform& one, const Transform& other) {
        EXPECT_FALSE(one.WorldRect().Overlaps(other.WorldRect()))
            << one.Object().Path() << " lies over " << other.Object().Path();
    }
    static const Transform& Part(const SceneItem& widget, std::string_view name) {
        return Deref(widget.GetTransform().FindDescendant(name));
    }
    static const Transform& Viewport() {
        return Deref(Deref(SceneObject::Find("m_mcScrollContainer")).GetTransform().FindDescendant("viewport"));
    }
    // The row that shows the boost in the list, or null.
    static BoostSelectionWidget* BoostRow(std::string_view id) {
        for (BoostSelectionWidget* row : Viewport().Object().GetComponentsInChildren<BoostSelectionWidget>()) {
            if (row->id == id && row->Object().ActiveInHierarchy()) {
                return row;
            }
        }
        return nullptr;
    }

    TestGame game{{.story = true, .layout = std::get<WindowMode>(GetParam())}};
    std::shared_ptr<ComicCharacter> hero;
};

// The count stands at its size beside the balances, a giver's name reads whole, and each boost's badges lie inside the
// list that shows them.
TEST_P(TeamUpLayout, TheTeamUpsAndBoostsPopupReadsWholeInBothTabs) {
    ASSERT_TRUE(CurrentPlayer().AddTeamUps(2, "Vesper", 0, 5, 1));
    // An ally's gift names its giver, here by a name of the longest length in ordinary letters.
    ASSERT_TRUE(CurrentPlayer().AddTeamUp(
        std::make_shared<TeamUpToken>("Vesper", 0, 5, 1, "Ysolde Marchbank", "guid-ysolde", false)));
    CurrentPlayer().UnlockFeature(KelmFeature::Boosts);
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpsPopup"));
    ExpectEveryTextReadable("UITeamUpsPopup");
    TestUI::ExpectTextAtItsSizeInside("m_txtCount", "counts");
    game.Click("m_btnBoostsTab");
    game.RunFor(1);
    ExpectEveryTextReadable("UITeamUpsPopup");
    const Transform& viewport = Viewport();
    int boosts = 0;
    for (BoostSelectionWidget* boost : viewport.Object().GetComponentsInChildren<BoostSelectionWidget>()) {
        ++boosts;
        for (const char* badge : {"stackBadge", "m_mcBoostInfoButton"}) {
            const Transform& node = Deref(boost->GetTransform().FindDescendant(badge));
            if (node.Object().ActiveInHierarchy()) {
                ExpectInside(node, viewport);
            }
        }
    }
    EXPECT_GT(boosts, 0) << "no boost shows its badges";
}

// A mission's bonus marks a team-up's level with a plus, which stood over the level's last digit: it now follows the
// level inside the plate, also for a level of three digits.
TEST_P(TeamUpLayout, ATeamUpsBonusMarkFollowsItsLevelInsideThePlate) {
    ASSERT_TRUE(CurrentPlayer().AddTeamUps(1, "Vesper", 0, 5, 1));
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpsPopup"));
    const auto rows = Viewport().Object().GetComponentsInChildren<TeamUpSelectionWidget>();
    ASSERT_FALSE(rows.empty());
    TeamUpSelectionWidget& row = Deref(rows.front());
    row.SetCharacterLevel("888");
    row.SetMissionBonusFrame("Chapter");
    game.RunFor(0.2f);
    const Transform& plate = Part(row, "mcLevelMC");
    const Transform& mark = Part(row, "mcLevelMCBuffLevel");
    const Transform& level = Part(row, "txtCharacterLevel");
    ASSERT_TRUE(mark.Object().ActiveInHierarchy());
    ExpectApart(mark, level);
    ExpectInside(mark, plate);
    ExpectInside(level, plate);
    EXPECT_FALSE(Deref(level.Object().GetComponent<engine::Label>()).Arranged().Overflows()) << "the level is cut off";
    ExpectEveryTextReadable("UITeamUpsPopup");
}

// The button that adds a stack to a boost in a slot stood over the pill that counts the boosts owned: the pill now
// makes room for it, and a count of two digits reads whole beside it. Every boost of the list wore a badge "x1": only
// a stack of more than one is badged now.
TEST_P(TeamUpLayout, ABoostsAddStackButtonStandsBesideItsCount) {
    constexpr char kBoost[] = "DawnDraught";
    CurrentPlayer().UnlockFeature(KelmFeature::Boosts);
    CurrentPlayer().SetBoostCount(kBoost, 3);
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpsPopup"));
    game.Click("m_btnBoostsTab");
    game.RunFor(1);
    BoostSelectionWidget* found = BoostRow(kBoost);
    ASSERT_TRUE(found) << kBoost << " is not listed";
    const Transform& badge = Part(*found, "stackBadge");
    EXPECT_FALSE(badge.Object().ActiveInHierarchy()) << "a boost out of the slots is badged as a stack of one";
    game.Click(Part(*found, "m_mcBoostButton").Object().Path());
    game.RunFor(1);
    const Transform& add = Part(*found, "m_mcAddBoostStackButton");
    ASSERT_TRUE(add.Object().ActiveInHierarchy()) << "the boost in a slot offers another stack";
    EXPECT_FALSE(badge.Object().ActiveInHierarchy()) << "a single boost in a slot is badged";
    game.Click(add.Object().Path());
    game.RunFor(1);
    ASSERT_TRUE(badge.Object().ActiveInHierarchy()) << "a stack of two shows its size";
    EXPECT_EQ(Deref(badge.Object().GetComponent<engine::Label>()).Text(), "×2");
    ExpectInside(badge, Viewport());
    const Transform& count = Part(*found, "mcBoostCount");
    // Wider than any count the inventory holds, as the pill must allow for.
    found->SetCount(88);
    game.RunFor(0.2f);
    ExpectApart(add, count);
    ExpectInside(add, Part(*found, "m_mcBoostButton"));
    ExpectInside(count, Part(*found, "m_mcBoostButton"));
    ExpectEveryTextReadable("UITeamUpsPopup");
}

// A bought pack counts up on its row under a plus mark; a boost put in a slot before the count had run out kept the
// mark over its picture and the count where it stopped. The slot's look now ends the count at the whole amount.
TEST_P(TeamUpLayout, ABoostPutInASlotWhileItsPackCountsUpShowsItsWholeCount) {
    constexpr char kBoost[] = "DawnDraught";
    const GameBoost& boost = Deref(GameBoostManager::GetBoost(HString(kBoost)));
    ASSERT_GT(boost.GetPurchasePackCount(), 1) << "a pack that counts up over more than one step";
    CurrentPlayer().UnlockFeature(KelmFeature::Boosts);
    CurrentPlayer().SetBoostCount(kBoost, 0);
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, boost.GetOrixPackCost(), true);
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpsPopup"));
    auto& popup = CheckedCast<TeamUpsPopup>(TestUI::Find("UITeamUpsPopup"));
    game.Click("m_btnBoostsTab");
    game.RunFor(1);
    popup.OnShowBoostInfo(kBoost);
    game.RunFor(0.5f);
    popup.OnBoostPurchase(kBoost);
    ASSERT_EQ(CurrentPlayer().GetBoostCount(kBoost), boost.GetPurchasePackCount());
    BoostSelectionWidget* row = BoostRow(kBoost);
    ASSERT_TRUE(row) << kBoost << " is not listed";
    const Transform& mark = Part(*row, "boostButtonBoostStateBoostCountAnim");
    ASSERT_TRUE(mark.Object().ActiveInHierarchy()) << "the pack counts up";

    // The list answers again as soon as the pack is bought, while its panel still eases out over it.
    popup.OnSelectBoost(kBoost);
    game.RunFor(3);
    EXPECT_FALSE(mark.Object().ActiveInHierarchy()) << "the count-up's mark stays over the boost";
    EXPECT_EQ(Deref(Part(*row, "txtCount").Object().GetComponent<engine::Label>()).Text(),
              std::to_string(boost.GetPurchasePackCount()));
    EXPECT_TRUE(Part(*row, "equippedMark").Object().ActiveInHierarchy()) << "the row shows its boost in a slot";
}

// A team-up chosen before comes back into its slot when the popup opens again, before the list has given its rows
// their views: its row showed it free, with the button that sells it, beside the slot that holds it. The row now
// shows it in the slot, and the slot shows its ability's colour as the row does.
TEST_P(TeamUpLayout, ATeamUpBackInItsSlotShowsAsChosenInTheList) {
    ASSERT_TRUE(CurrentPlayer().AddTeamUps(1, "Vesper", 0, 5, 1));
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpsPopup"));
    const auto rows = Viewport().Object().GetComponentsInChildren<TeamUpSelectionWidget>();
    ASSERT_FALSE(rows.empty());
    game.Click(Part(Deref(rows.front()), "btnMgr").Object().Path());
    game.RunFor(0.5f);
    game.Click("UITeamUpsPopup/btnClose");
    ASSERT_TRUE(game.RunUntil([] { return !TestUI::Find("UITeamUpsPopup"); }, 5));

    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpsPopup"));
    ASSERT_TRUE(TestUI::Shows("m_SlotsWidget/itemSlots0/m_mcTeamUp")) << "the slot takes its team-up back";
    const auto shown = Viewport().Object().GetComponentsInChildren<TeamUpSelectionWidget>();
    ASSERT_FALSE(shown.empty());
    const TeamUpSelectionWidget& row = Deref(shown.front());
    EXPECT_TRUE(Part(row, "equippedMark").Object().ActiveInHierarchy()) << "the row shows its team-up as free";
    EXPECT_FALSE(Part(row, "btnDeleteButton").Object().ActiveInHierarchy())
        << "a team-up in a slot is offered for sale";
}

TEST_P(TeamUpLayout, TheRecallPopupShowsItsHeadingAtItsSize) {
    hero->GetCharacterProgressData()->MarkRosterPatrolled(true);
    State().teamUpRecallComicInstanceID = hero->GetInstanceID();
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpRecallPopup"));
    ExpectEveryTextReadable("UITeamUpRecallPopup");
    TestUI::ExpectTextAtItsSizeInside("recallHeadingTextLabel", "heading");
}

TEST_P(TeamUpLayout, TheDonationPopupShowsTheLongestAskersName) {
    State().teamUpDonatePlayerName = kLongestName;
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpDonatePopup"));
    ExpectEveryTextReadable("UITeamUpDonatePopup");
    EXPECT_NE(TestUI::Text("txtPlayerName").find(kLongestName), std::string::npos);
}

// The roster's page was laid out at its full size and drawn smaller, so that the row squeezed it and the arrows
// beside it covered the edges of its first and last heroes. Every hero of a full page now stands clear of both.
TEST_P(TeamUpLayout, TheDonationPopupsArrowsStandClearOfTheHeroes) {
    for (const char* id : {"Ilyra", "Maelis", "Vesper", "Kessa", "Haldric", "Rowan", "Oswin"}) {
        Deref(ComicManager::GetInstance()).MakeNewComic(id, false);
    }
    ASSERT_NO_FATAL_FAILURE(Show("UITeamUpDonatePopup"));
    const Transform& panel = Deref(Deref(SceneObject::Find("portraitPanel")).GetTransform().FindDescendant("grid"));
    int heroes = 0;
    for (const Transform* icon : panel.Children()) {
        if (!icon->Object().ActiveInHierarchy()) {
            continue;
        }
        ++heroes;
        for (const char* arrow : {"btnLeftScrollButton", "btnRightScrollButton"}) {
            EXPECT_FALSE(icon->WorldRect().Overlaps(TestUI::WorldRect(arrow))) << icon->Name() << " under " << arrow;
        }
        ExpectInside(*icon, Deref(SceneObject::Find("pages")).GetTransform());
    }
    EXPECT_EQ(heroes, 8) << "a full page";
    ExpectEveryTextReadable("UITeamUpDonatePopup");
}

TEST_P(TeamUpLayout, TheSavedTeamsAndTheirRemovalShowTheLongestName) {
    SavedTeamView team;
    team.AddMember(hero->GetInstanceID());
    team.team->name = kLongestName;
    const int teamId = SavedTeamsManager::AddTeam(team);
    ASSERT_NE(teamId, 0);
    ASSERT_NO_FATAL_FAILURE(Show("UISavedTeamsPopup"));
    ExpectEveryTextReadable("UISavedTeamsPopup");
    SavedTeamRemovalConfirmation::ConfirmTeamRemoval(teamId, kLongestName);
    game.RunFor(1);
    ExpectEveryTextReadable("SavedTeamRemovalConfirmation");
}

// The notice of a removed team stood over the popup's title, or over its top edge: it now has its own line under the
// count of slots, clear of the title, the count and the list.
TEST_P(TeamUpLayout, TheRemovedTeamsNoticeCoversNeitherTitleNorList) {
    SavedTeamView team;
    team.AddMember(hero->GetInstanceID());
    const int teamId = SavedTeamsManager::AddTeam(team);
    ASSERT_NE(teamId, 0);
    ASSERT_NO_FATAL_FAILURE(Show("UISavedTeamsPopup"));
    SavedTeamRemovalConfirmation::ConfirmTeamRemoval(teamId, "Team 1");
    game.RunFor(1);
    game.Click("button1");
    game.RunFor(0.5f);
    ASSERT_EQ(SavedTeamsManager::NumTeams(), 0) << "the team is removed";
    const Rect notice = TestUI::WorldRect("topContentTeamRemovedPopup");
    for (const char* part : {"UISavedTeamsPopup/title", "topContentSlotCountTxtSlotCount", "listArea"}) {
        EXPECT_FALSE(notice.Overlaps(TestUI::WorldRect(part))) << "the notice lies over " << part;
    }
    ExpectInside(Deref(SceneObject::Find("topContentTeamRemovedPopup")).GetTransform(),
                 Deref(Deref(SceneObject::Find("UISavedTeamsPopup")).GetTransform().FindDescendant("panel")));
    ExpectEveryTextReadable("UISavedTeamsPopup");
}

TEST_P(TeamUpLayout, TheWarningForAHeroOnASavedTeamReadsWhole) {
    SavedTeamView team;
    team.AddMember(hero->GetInstanceID());
    team.team->name = kLongestName;
    ASSERT_NE(SavedTeamsManager::AddTeam(team), 0);
    State().comicInfoComicInstanceID = hero->GetInstanceID();
    ASSERT_NO_FATAL_FAILURE(Show("UIConsumeUsedCharacterWarning"));
    ExpectEveryTextReadable("UIConsumeUsedCharacterWarning");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, TeamUpLayout, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
