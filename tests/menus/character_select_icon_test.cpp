/*
 * Checks how a hero's icon in the character select turns its flags into looks. The setters change
 * the icon, and the tests read the outcome from the scene: animator labels for the backgrounds,
 * bar, rarity and level plate, and visibility for the rest. Several flags can hold at once, so the
 * tests fix which one wins. The icon is shared by the steps of a test and keeps what earlier calls
 * set, which makes the order of the calls matter.
 */
#include <gtest/gtest.h>

#include "core/clips/simple_animator.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "screens/comics/character_select_icon.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class CharacterSelectIconTest : public testing::Test {
protected:
    TestUI ui;
    // Built under the root of ui, which therefore has to be declared first.
    CharacterSelectIcon& icon =
        *Templates::Instantiate("popups/character_select_icon", &ui.Root()).GetComponent<CharacterSelectIcon>();

    static std::string LabelOf(std::string_view path) {
        // Finds visible nodes alone, so a hidden part gives the marker text and not the label it
        // last had. Where several nodes match, the first one counts.
        const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
        return nodes.empty() ? std::string("(hidden)") : nodes.front()->GetComponent<SimpleAnimator>()->Label();
    }
};

TEST_F(CharacterSelectIconTest, TheFirstMatchingRowGivesTheStatusLooks) {
    // The rows with more than one flag settle the order: being in the team beats the lock, the
    // patrol beats being downed, and a loaned hero in the team looks different from an owned copy
    // of one. A hero who is loaned and free gets his own background but no bar.
    const struct {
        const char* why;
        bool locked, loaned, downed, inTeam, onPatrol, injured, copyOfLoaned;
        const char* background;
        const char* bar;  // "(hidden)" when no bar shows.
        const char* text;
        bool plate;
    } cases[] = {
        {"loaned in team", false, true, false, true, false, false, false, "LoanActive", "LoanActive", "In team", true},
        {"copy of a loaned hero in team", false, false, false, true, false, false, true, "LoanOwnedActive",
         "LoanActive", "In team", true},
        {"locked but in team", true, false, false, true, false, false, false, "Active", "Active", "In team", true},
        {"locked", true, false, false, false, false, false, false, "Locked", "Locked", "Locked", false},
        {"downed on patrol", false, false, true, false, true, false, false, "Patrol", "Patrol", "", false},
        {"downed", false, false, true, false, false, false, false, "Downed", "Downed", "", false},
        {"injured", false, false, false, false, false, true, false, "Injured", "Injured", "", false},
        {"loaned, free", false, true, false, false, false, false, false, "LoanAvailable", "(hidden)", "", true},
        {"plain", false, false, false, false, false, false, false, "Normal", "(hidden)", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The text stays from one row to the next unless a row sets it: start each case with none.
        icon.SetCharInfo(0, "comic5", "Hero", 12, false, false, false, false, false);
        // Writes the status text and a full bar of 1 out of 1, so neither comes from the case
        // before.
        icon.UpdateCharacterStatusInfo(1, 1, "", 0, 0);
        // These two flags are no arguments of SetCharInfo. They are set before it, so they are
        // known when that call settles the looks.
        icon.SetCopyOfLoaned(c.copyOfLoaned);
        icon.SetInjured(c.injured);
        icon.SetCharInfo(0, "comic5", "Hero", 12, c.locked, c.loaned, c.downed, c.inTeam, c.onPatrol);
        EXPECT_EQ(LabelOf("statusBG"), c.background);
        EXPECT_EQ(LabelOf("statusBar"), c.bar);
        EXPECT_EQ(TestUI::Text("status"), c.text);
        // The level plate and the rarity go together: a case shows both or neither.
        EXPECT_EQ(TestUI::Shows("levelTagTop"), c.plate);
        EXPECT_EQ(TestUI::Shows("cRarity"), c.plate);
        EXPECT_EQ(icon.Level(), 12);
    }
}

TEST_F(CharacterSelectIconTest, RarityZeroHidesThePlateAndTheStarsAndTheLabelsNameTheKind) {
    icon.SetCharInfo(0, "comic5", "Hero", 3, false, false, false, false, false);
    icon.SetRarity(0);
    EXPECT_FALSE(TestUI::Shows("levelTagTop"));
    EXPECT_FALSE(TestUI::Shows("cRarity"));
    icon.SetRarity(4);
    EXPECT_EQ(LabelOf("cRarity"), "4star");
    EXPECT_EQ(LabelOf("levelTagTop"), "default");
    // The rarity of 4 stays set from here on; the kind is added to its label, so 4star becomes
    // 4starChampion.
    icon.SetChampion(true);
    EXPECT_EQ(LabelOf("cRarity"), "4starChampion");
    EXPECT_EQ(LabelOf("levelTagTop"), "ChampionLevel");
    // The champion flag is still on, so this also shows that ascended wins over champion in both
    // labels.
    icon.SetAscended(true);
    EXPECT_EQ(LabelOf("cRarity"), "4starAscended");
    EXPECT_EQ(LabelOf("levelTagTop"), "AscensionLevelExalted");
    // The mission bonus adds Buffed to the level plate's label, keeps the ascended part and brings
    // in a border.
    icon.SetMissionBonusInfo(true, "");
    EXPECT_EQ(LabelOf("levelTagTop"), "AscensionLevelExaltedBuffed");
    EXPECT_TRUE(TestUI::Shows("statusBGBuffedBorder"));
}

TEST_F(CharacterSelectIconTest, HealthReadsNothingWhileDownedAndAFullBarClearsTheInjury) {
    icon.SetCharInfo(0, "comic5", "Hero", 3, false, false, false, false, false);
    icon.SetInjured(true);
    // 40 out of 100 is below full, so the injury stays and the health reads as given.
    icon.UpdateCharacterStatusInfo(40, 100, "", 0, 0);
    EXPECT_TRUE(icon.injured());
    EXPECT_EQ(icon.health(), 40);
    icon.UpdateCharacterStatusInfo(100, 100, "", 0, 0);
    EXPECT_FALSE(icon.injured());
    // No new health is sent here. The 100 from the last update must read as 0 merely because the
    // hero is down.
    icon.SetDowned(true);
    EXPECT_EQ(icon.health(), 0);
}

TEST_F(CharacterSelectIconTest, TheTrainableArrowShowsOnlyWhereTheRowAllowsIt) {
    icon.SetCharInfo(0, "comic5", "Hero", 3, false, false, false, false, false);
    icon.SetTrainable(true);
    EXPECT_TRUE(TestUI::Shows("cTrainable"));
    // Setting the same value a second time must not switch it off.
    icon.SetTrainable(true);
    EXPECT_TRUE(icon.trainable());
    icon.SetDowned(true);
    EXPECT_FALSE(TestUI::Shows("cTrainable"));
    icon.SetDowned(false);
    // The hero is up again before the flag is taken away, so the arrow is missing because of the
    // flag and not because of the row.
    icon.SetTrainable(false);
    EXPECT_FALSE(TestUI::Shows("cTrainable"));
}

}  // namespace
}  // namespace tsr
