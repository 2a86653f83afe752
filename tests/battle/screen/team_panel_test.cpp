#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/clips/simple_animator.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/character_selection_panel.h"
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

// In landscape a long name of a back bust ran past its room and over the front bust's picture. The longest heroes'
// names of both languages read whole in their room, on either side, and the room keeps clear of the front bust's ring;
// at the front they read whole too.
TEST(TeamPanelInLandscape, ALongNameOfABackBustStaysClearOfTheFrontBust) {
    Device::Get().platform = PlatformKind::Desktop;
    Camera::Main().SetScreenSize({1280, 720});
    TestUI ui;
    Templates::Instantiate("battle/game_status", &ui.Root());
    ui.RunFor(0.1f);
    for (const char* side : {"charSelectLeftH", "charSelectRightH"}) {
        const std::string panel = side;
        const Rect ring = TestUI::WorldRect(panel + "/portraitActive");
        for (const char* name : {"Grandmother Rowan", "Grand-mère Rowan"}) {
            for (const std::string bust : {"/portraitTop1/bars1", "/portraitTop2/bars2"}) {
                SCOPED_TRACE(panel + bust + " " + name);
                Label& label = Deref(Deref(SceneObject::Find(panel + bust + "/hpName/charName")).GetComponent<Label>());
                label.SetText(name);
                EXPECT_FALSE(label.Arranged().Overflows()) << "runs past its room";
                const Rect room = TestUI::WorldRect(panel + bust + "/hpName");
                // The point of the room nearest the ring's middle lies outside the ring.
                const Vec2 middle{ring.x + ring.width / 2, ring.y + ring.height / 2};
                const float nearX = std::clamp(middle.x, room.x, room.x + room.width);
                const float nearY = std::clamp(middle.y, room.y, room.y + room.height);
                EXPECT_GT(std::hypot(middle.x - nearX, middle.y - nearY), ring.width / 2) << "reaches the front bust";
            }
            // Brought to the front, the same name reads whole under its bust.
            SCOPED_TRACE(panel + " front " + name);
            Label& front =
                Deref(Deref(SceneObject::Find(panel + "/portraitTop0/bars0/hpName/charName")).GetComponent<Label>());
            front.SetText(name);
            EXPECT_FALSE(front.Arranged().Overflows()) << "runs past its room";
        }
    }
}

}  // namespace
}  // namespace tsr
