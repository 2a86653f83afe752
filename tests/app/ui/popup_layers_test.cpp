/*
 * Opens popups one after another over the main menu and then over a hero's screen, and probes each
 * with a grid of touches and a check of what covers what. Game state is filled in first where a
 * popup needs to know its comic, then the popup is opened, checked while it eases in and again
 * once it has settled, and closed. The cases share one game, so each relies on the state that the
 * one before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/window_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "support/character_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The popups that the road and the roster open, each over the screen that opens it, in both layouts.
class PopupLayers : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 10);
        hero->GetCharacterProgressData()->MarkRosterPatrolled(true);
        game.GoToMainMenu();
        game.RunFor(1);
    }

    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function.
    void OpenCharacterScreen() { tsr::OpenCharacterScreen(game, *hero, 1.5f); }

    // Every touch on the screen lands on the popup, whatever of the screen lies under it; every control of the screen
    // outside the popup is covered by something drawn over it; and nothing covers the popup's panel.
    static void ExpectOverTheScreen(const SceneObject& popup, const SceneObject& panel, const SceneObject& screen) {
        const Vec2 size = Camera::Main().ScreenSize();
        constexpr int kColumns = 9;
        constexpr int kRows = 16;
        int missed = 0;
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                // Takes the middle of each cell, so no point falls on the screen's edge. On a
                // screen 1080 wide, the columns lie at 60, 180 and so on up to 1020.
                const Vec2 point{(column + 0.5f) * size.x / kColumns, (row + 0.5f) * size.y / kRows};
                const engine::Hit hit = CanvasSystem::TopHitAt(point);
                if (!hit.object || !hit.object->GetTransform().IsChildOf(&popup.GetTransform())) {
                    ADD_FAILURE() << "a touch at " << point.x << ", " << point.y << " reaches "
                                  << (hit.object ? hit.object->Path() : "nothing");
                    // Three misses are enough to show the fault. Leaving here also skips the
                    // checks of the controls and the panel.
                    if (++missed == 3) {
                        return;
                    }
                }
            }
        }
        for (const Selectable* control : screen.GetComponentsInChildren<Selectable>()) {
            const SceneObject& object = control->Object();
            // A popup may be a node inside the screen, so its own controls turn up in this search
            // and have to be left out. Hidden controls are passed over too.
            if (!object.GetTransform().IsChildOf(&popup.GetTransform()) && CanvasSystem::IsShown(object)) {
                EXPECT_TRUE(CanvasSystem::IsCovered(object)) << object.Path() << " is drawn over the popup";
            }
        }
        EXPECT_FALSE(CanvasSystem::IsCovered(panel)) << "the screen draws over the popup's panel";
    }

    static SceneObject& Node(std::string_view path) { return Deref(SceneObject::Find(path)); }
    static SceneObject& WindowNode(std::string_view window) { return Deref(TestUI::Find(window)).Object(); }

    // The test framework sets the parameter before it builds the fixture, so the layout can be
    // read here and holds from the game's start.
    TestGame game{{.layout = GetParam()}};
    std::shared_ptr<ComicCharacter> hero;
};

TEST_P(PopupLayers, APopupStandsOverTheScreenThatOpenedItAndTakesEveryTouch) {
    GameStateData& state = *GameStateData::GetInstance();
    const struct {
        const char* why;
        bool overCharacterScreen;
        std::function<void()> open;
        const char* popup;  // A window, or a node of the screen for a popup of its own.
        const char* panel;
        const char* screen;
        const char* close;
    } cases[] = {
        {"the player's level", false, [&] { game.Trigger("PlayerXPPopup"); }, "UIPlayerXPPopup",
         "UIPlayerXPPopup/panel", "UIMainMenu", "UIPlayerXPPopup/btnDismiss"},
        {"a sale's confirmation", false,
         [&] {
             // The trigger carries only a name, so the comic's id has to be in the game state
             // before it is pulled.
             state.comicInfoComicInstanceID = hero->GetInstanceID();
             game.Trigger("Sell");
         },
         "UIComicConfirmation", "UIComicConfirmation/panel", "UIMainMenu", "UIComicConfirmation/btnCancel"},
        {"a comic's information", false,
         [&] {
             state.UIComicInfoPreviewComicId = "HealthPack";
             game.Trigger("ComicInfoPreview");
         },
         "UIComicInfoPreview", "UIComicInfoPreview/content/btnBack", "UIMainMenu",
         "UIComicInfoPreview/content/btnBack"},
        {"the hero's level-up", true, [&] { game.Click("btnLevelUp"); }, "levelButtonsPopup", "levelButtonsPopup/panel",
         "UICharacterInfo", "levelButtonsPopup/btnClose"},
        {"the level jump", true,
         [&] {
             state.comicInfoComicInstanceID = hero->GetInstanceID();
             game.Trigger("JumpLevelDialog");
         },
         "UIJumpLevelDialog", "UIJumpLevelDialog/panel", "UICharacterInfo", "UIJumpLevelDialog/btnClose"},
        {"the team-up recall", true,
         [&] {
             state.teamUpRecallComicInstanceID = hero->GetInstanceID();
             game.Trigger("TeamUpRecallPopup");
         },
         "UITeamUpRecallPopup", "UITeamUpRecallPopup/panel", "UICharacterInfo", "UITeamUpRecallPopup/btnClose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The first case that needs the hero's screen opens it, and the later ones find it open.
        // Nothing here goes back to the main menu, so the cases over the main menu have to stay
        // ahead of these.
        if (c.overCharacterScreen && TestUI::State("GameScreens") != "MainMenuCharacterInfo") {
            OpenCharacterScreen();
        }
        c.open();
        // Also while the popup eases in.
        game.RunFor(0.1f);
        // Tells a window of its own from a node within the screen, since the two are looked up in
        // different ways.
        const bool window = TestUI::Find(c.popup) != nullptr;
        ASSERT_TRUE(window || SceneObject::Find(c.popup)) << c.popup << " is not open";
        ASSERT_TRUE(SceneObject::Find(c.panel)) << c.panel << " is not there";
        const SceneObject& popup = window ? WindowNode(c.popup) : Node(c.popup);
        ExpectOverTheScreen(popup, Node(c.panel), WindowNode(c.screen));
        // The second look comes about 0.6 s after opening, to catch a popup whose layer changes
        // once it has eased in.
        game.RunFor(0.5f);
        ExpectOverTheScreen(popup, Node(c.panel), WindowNode(c.screen));
        game.Click(c.close);
        game.RunFor(1);
        // A popup left open would lie over the next case's screen and spoil its checks.
        EXPECT_FALSE(TestUI::Shows(c.panel)) << "closed";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PopupLayers, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             // Names the runs by layout; without this they would be told apart by
                             // the numbers 0 and 1.
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
