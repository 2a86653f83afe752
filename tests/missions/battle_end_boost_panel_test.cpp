#include <gtest/gtest.h>

#include <string>

#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/window_manager.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "content/records/earned_from_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "save/game_state_data.h"
#include "screens/missions/battle_end/battle_end_sp.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The results of a battle that won a boost, with a comic after it that keeps them open, in both layouts.
class BattleEndBoostPanel : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.LaunchInLayout(GetParam());
        game.Settle();
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        ComicManager& comics = Deref(ComicManager::GetInstance());
        const ComicClaim claim = comics.ClaimComic("Maelis", EarnedFromData(EarnedFrom::MissionReward));
        Deref(comics.GetComic(claim.comicInstanceID).get()).SetAwardNotification(true);
        Deref(GameStateData::GetInstance()).battleEndSPBoostAwarded0 = "DuskWard";
        game.GoTo("GameScreens", "BattleEndSP");
        view = &CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
        ASSERT_TRUE(game.RunUntil([&] { return view->CurrentPage() == "Boost"; }, 10)) << view->CurrentPage();
        game.RunFor(0.5f);
    }

    // Where the touch at that point of the screen lands.
    static const SceneObject* HitAt(Vec2 world) {
        return CanvasSystem::TopHitAt(Camera::Main().WorldToScreenPoint(world)).object;
    }
    static bool Within(const SceneObject* object, std::string_view path) {
        return object && object->GetTransform().IsChildOf(&Deref(SceneObject::Find(path)).GetTransform());
    }

    TestGame game{{.load = false}};
    BattleEndSP* view = nullptr;
};

// The boost's panel opens over its page and takes its touches; a dialog that opens over the results then stands over
// the panel and takes every touch; once both have closed, the page's action answers again.
TEST_P(BattleEndBoostPanel, ADialogOverTheResultsTakesTheTouchesOverTheBoostPanel) {
    game.Click("boostSlots0/m_mcBoostInfoButton");
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Shows("infoBuyPanel/top")) << "the boost's panel does not open";
    EXPECT_EQ(TestUI::Text("infoBuyPanel/txtTitle"), "Dusk Ward");
    const Rect panel = TestUI::WorldRect("infoBuyPanel/top");
    const Rect ok = TestUI::WorldRect("btnBoostAwardTutorialDismiss");
    EXPECT_TRUE(Within(HitAt(ok.Center()), "infoBuyPanel")) << "the lesson's OK answers under the panel";

    UIGenericTextDialogue::ShowMessage("A notice", "It came over the results.", "UI_OK");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Dialogs"), "GenericTextDialogue");
    const Rect screen = TestUI::WorldRect("UIBattleEndSP");
    int missed = 0;
    for (int column = 0; column < 9 && missed < 3; ++column) {
        for (int row = 0; row < 16 && missed < 3; ++row) {
            const Vec2 point{screen.x + (column + 0.5f) * screen.width / 9,
                             screen.y + (row + 0.5f) * screen.height / 16};
            const SceneObject* hit = HitAt(point);
            if (!Within(hit, "UIGenericTextDialogue")) {
                ++missed;
                ADD_FAILURE() << "a touch at " << point.x << ", " << point.y << " reaches "
                              << (hit ? hit->Path() : "nothing") << (panel.Contains(point) ? ", over the panel" : "");
            }
        }
    }
    game.Click("UIGenericTextDialogue/button1");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_TRUE(TestUI::Shows("infoBuyPanel/top")) << "the panel stays for the player to close";

    game.Click("infoBuyPanel/m_btnDismiss");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Shows("infoBuyPanel"));
    EXPECT_TRUE(Within(HitAt(ok.Center()), "btnBoostAwardTutorialDismiss")) << "the closed panel still covers OK";
    EXPECT_EQ(view->CurrentPage(), "Boost");
}

// One action at a time: the first boost's lesson with its OK alone, then Claim in the place of Next, which comes back
// on the page after.
TEST_P(BattleEndBoostPanel, TheBoostPageOffersOneActionAtATime) {
    EXPECT_TRUE(TestUI::Shows("btnBoostAwardTutorialDismiss"));
    EXPECT_FALSE(TestUI::Shows("btnClaimButton"));
    EXPECT_FALSE(TestUI::Shows("btnNext"));
    game.Click("btnBoostAwardTutorialDismiss");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Shows("btnBoostAwardTutorialDismiss"));
    EXPECT_TRUE(TestUI::Shows("btnClaimButton"));
    EXPECT_FALSE(TestUI::Shows("btnNext"));
    game.Click("btnClaimButton");
    ASSERT_TRUE(game.RunUntil([&] { return view->CurrentPage() != "Boost"; }, 5));
    game.RunFor(1);
    EXPECT_TRUE(TestUI::Shows("btnNext")) << view->CurrentPage();
}

INSTANTIATE_TEST_SUITE_P(Layouts, BattleEndBoostPanel, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
