#include <gtest/gtest.h>

#include <string>
#include "battle/screen/hud/character_selection_panel.h"
#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class TeamPanel : public testing::Test {
protected:
    TeamPanel() { panel.SetNumChars(3); }

    // The bonus mark of a slot, or null when it is hidden.
    const SimpleAnimator* BonusMark(int slot) const {
        const Transform& mark =
            Deref(panel.GetTransform().FindDescendant("missionBonusDisplay" + std::to_string(slot)));
        return mark.Object().ActiveInHierarchy() ? mark.Object().GetComponent<SimpleAnimator>() : nullptr;
    }

    TestUI ui;
    CharacterSelectionPanelBase& panel =
        Deref(Templates::Instantiate("battle/team_panel", &ui.Root()).GetComponent<CharacterSelectionPanelBase>());
};

TEST_F(TeamPanel, EachBonusMarkWearsTheLookOfItsCharactersBonusAndFollowsItIntoAnotherSlot) {
    panel.SetCharacterMissionBonus(1, true, "Chapter");
    panel.SetCharacterMissionBonus(2, true, "Season");
    panel.UpdateSlotFrames();
    EXPECT_EQ(BonusMark(panel.GetSlotForChar(0)), nullptr);
    ASSERT_NE(BonusMark(panel.GetSlotForChar(1)), nullptr);
    EXPECT_EQ(BonusMark(panel.GetSlotForChar(1))->Label(), "Chapter");
    ASSERT_NE(BonusMark(panel.GetSlotForChar(2)), nullptr);
    EXPECT_EQ(BonusMark(panel.GetSlotForChar(2))->Label(), "Season");

    panel.SetActiveChar(2);
    ui.RunFor(1);
    ASSERT_EQ(panel.GetCharInSlot(0), 2);
    ASSERT_NE(BonusMark(0), nullptr);
    EXPECT_EQ(BonusMark(0)->Label(), "Season");
    EXPECT_EQ(BonusMark(panel.GetSlotForChar(1))->Label(), "Chapter");
    EXPECT_EQ(BonusMark(panel.GetSlotForChar(0)), nullptr);

    panel.SetCharacterMissionBonus(2, false, "");
    panel.UpdateSlotFrames();
    EXPECT_EQ(BonusMark(0), nullptr);
}

}  // namespace
}  // namespace tsr
