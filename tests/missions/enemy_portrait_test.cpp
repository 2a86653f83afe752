/*
 * Builds the enemy portrait from its template in a bare test UI, calls its setters, and reads the
 * result back from the scene: animator labels, texts and whether nodes show. State set by one call
 * stays for the next, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <vector>
#include "core/clips/simple_animator.h"
#include "engine/templates/templates.h"
#include "screens/missions/enemy_portrait.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class EnemyPortraitView : public testing::Test {
protected:
    // Looks the node up by name in the scene and gives the label its animator stands at, which is
    // how the portrait's looks can be told apart.
    static std::string LabelOf(std::string_view node) {
        return Deref(Deref(SceneObject::Find(node)).GetComponent<SimpleAnimator>()).Label();
    }

    // Must stay declared before the portrait, whose initialiser uses this UI's root: members are
    // initialised in the order of declaration.
    TestUI ui;
    EnemyPortrait& enemy =
        Deref(Templates::Instantiate("missions/enemy_portrait", &ui.Root()).GetComponent<EnemyPortrait>());
};

TEST_F(EnemyPortraitView, TheStarsTakeOnlyRaritiesOneToSixAndAscensionWinsOverTheOtherLooks) {
    enemy.SetRarityValue(4);
    // Values outside 1 to 6 are ignored, not clamped: after 0 and 7 the rarity is still 4.
    enemy.SetRarityValue(0);
    enemy.SetRarityValue(7);
    EXPECT_EQ(enemy.RarityValue(), 4);
    EXPECT_EQ(LabelOf("PIPRarityValueTop"), "4star");

    // The flags add up, none being cleared in between, so each label also shows which look wins:
    // special edition over champion, and ascended over both.
    enemy.SetChampion(true);
    EXPECT_EQ(LabelOf("PIPRarityValueTop"), "4starChampion");
    enemy.SetSpecialEdition(true);
    EXPECT_EQ(LabelOf("PIPRarityValueTop"), "4starSpecial");
    enemy.SetAscended(true);
    EXPECT_EQ(LabelOf("PIPRarityValueTop"), "4starAscended");

    enemy.SetMissionBonusDisplay(true, "Event");
    EXPECT_EQ(LabelOf("portraitFrame"), "AscensionLevelExaltedBuffed");
    EXPECT_EQ(LabelOf("missionBonusDisplay"), "Event");
    EXPECT_TRUE(enemy.ShowsMissionBonus());
    EXPECT_EQ(enemy.MissionBonusFrameName(), "Event");
    // Champion and special edition are still set here, so without ascension the frame falls back
    // to the champion look, and without the bonus it loses its "Buffed" form.
    enemy.SetAscended(false);
    enemy.SetMissionBonusDisplay(false, "");
    EXPECT_EQ(LabelOf("portraitFrame"), "ChampionLevel");
    EXPECT_FALSE(TestUI::Shows("missionBonusDisplay"));
}

TEST_F(EnemyPortraitView, TheNameShowsOnItsShadowTooAndTheHealthShowsAndHidesWithItsNumberAndIcon) {
    enemy.SetText("Marrow Hound");
    EXPECT_EQ(TestUI::Text("textMCName"), "Marrow Hound");
    EXPECT_EQ(TestUI::Text("textMCShadowName"), "Marrow Hound");

    enemy.SetHealth(450, 900);
    EXPECT_EQ(TestUI::Text("txtPIPPVPHealthNumber"), "450/900");
    for (const char* part :
         {"healthStatus", "txtPIPPVPHealthNumber", "PIPMissionEnemyPanelPortraitFrameHealthNumberBG", "healthIcon"}) {
        EXPECT_TRUE(TestUI::Shows(part)) << part;
    }
    enemy.HideHealth();
    for (const char* part :
         {"healthStatus", "txtPIPPVPHealthNumber", "PIPMissionEnemyPanelPortraitFrameHealthNumberBG", "healthIcon"}) {
        EXPECT_FALSE(TestUI::Shows(part)) << part;
    }
}

TEST_F(EnemyPortraitView, TheSupportShowsWithALevelAndItsFlagsOnlyWhereBothListsGiveALevel) {
    enemy.SetSupportLevel(12);
    EXPECT_EQ(TestUI::Text("m_txtPIPSupportLevel"), "<b>12</b>");
    for (const char* part :
         {"m_mcSupportCover", "m_mcSupportLevelContainer", "m_mcSupportLevelBG", "m_mcSupportRarity"}) {
        EXPECT_TRUE(TestUI::Shows(part)) << part;
    }
    enemy.SetSupportRarity(3);
    EXPECT_EQ(LabelOf("m_mcSupportRarity"), "3Star");
    // Level 0 means no support: it hides the rarity too, although that was set to 3 just before.
    enemy.SetSupportLevel(0);
    for (const char* part :
         {"m_mcSupportCover", "m_mcSupportLevelContainer", "m_mcSupportLevelBG", "m_mcSupportRarity"}) {
        EXPECT_FALSE(TestUI::Shows(part)) << part;
    }

    // The lists are paired by index and differ in length on purpose: index 0 has a level and a
    // colour, index 1 has level 0, and index 2 has a level but no colour.
    const std::vector<int> levels = {2, 0, 5};
    const std::vector<ColorType> colors = {ColorType::Red, ColorType::Blue};
    enemy.SetAbilityLevelInfo(levels, colors);
    EXPECT_TRUE(TestUI::Shows("abilityFlagMovieClips0/flag"));
    EXPECT_EQ(TestUI::Text("abilityFlagMovieClips0/txtLevelLabel"), "2");
    EXPECT_FALSE(TestUI::Shows("abilityFlagMovieClips1/flag")) << "Level 0.";
    EXPECT_FALSE(TestUI::Shows("abilityFlagMovieClips2/flag")) << "Past the colours.";
    enemy.Reset();
    EXPECT_FALSE(TestUI::Shows("abilityFlagMovieClips0/flag"));
}

TEST_F(EnemyPortraitView, TheLevelCountsInEqualStepsToExactlyItsEnd) {
    // With nothing to count, the number is written at once and the container does not animate in.
    enemy.AnimateLevelCounter(10, 10);
    EXPECT_EQ(TestUI::Text("txtPIPXPLevel"), "<b>10</b>");
    EXPECT_FALSE(enemy.IsCountingLevels());
    EXPECT_NE(LabelOf("levelContainer"), "AnimIn");

    enemy.AnimateLevelCounter(1, 1000);
    EXPECT_EQ(LabelOf("levelContainer"), "AnimIn");
    // The extra 0.01 s carries the clock past the first tick, yet must stay short of the second,
    // which would show 23.
    ui.RunFor(1.0f / EnemyPortrait::kLevelCounterTicksPerSecond + 0.01f);
    EXPECT_EQ(TestUI::Text("txtPIPXPLevel"), "<b>12</b>") << "(1000 - 1) / 90 = 11 a tick.";
    // Ninety steps of 11 only reach 991, and one more would make 1002, so the last step has to be
    // cut to land on 1000.
    ui.RunFor(20);
    EXPECT_EQ(TestUI::Text("txtPIPXPLevel"), "<b>1000</b>");
    EXPECT_EQ(LabelOf("levelContainer"), "AnimOut");
    EXPECT_FALSE(enemy.IsCountingLevels());

    enemy.AnimateLevelCounter(5, 8);
    // A span of 2 divided by 90 is 0 in whole numbers, so reaching 22 also shows that a short
    // count still moves. Had the first count gone on, its 8 could overwrite the result.
    enemy.AnimateLevelCounter(20, 22);  // replaces the first
    ui.RunFor(5);
    EXPECT_EQ(TestUI::Text("txtPIPXPLevel"), "<b>22</b>");
}

}  // namespace
}  // namespace tsr
