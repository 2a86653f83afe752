#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "content/records/ftue_settings_position_override.h"
#include "content/records/help_popup_types.h"
#include "content/records/ui_names.h"
#include "core/values/current_window_mode.h"
#include "engine/host/script.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "screens/triggers/ui_character_dialogue_popup.h"
#include "screens/triggers/ui_ftue_overlay.h"
#include "support/test_catalogue.h"
#include "support/test_game.h"
#include "support/test_ui.h"
#include "triggers/conditions/condition_screens.h"
#include "triggers/help_popup_manager.h"
#include "triggers/sequence.h"

namespace tsr {

namespace {

// A step that places the pointer clip where no anchor holds it.
Step PointerStep(std::string_view id) {
    Step step;
    step.ID = HString::Create(id);
    step.UI = std::make_shared<StepUI>();
    step.UI->dynamicMovieClips = std::make_shared<AspectRatioDependent<std::vector<DynamicMovieClipSpec>>>();
    step.UI->dynamicMovieClips->both =
        std::make_shared<std::vector<DynamicMovieClipSpec>>(std::vector{DynamicMovieClipSpec("mcPointerTap", {})});
    return step;
}

TEST(TutorialOverlayLayout, RecordsWhereThePlacedClipsStandAndMergesItIntoACopyOfTheOverrides) {
    TestUI ui;
    auto& overlay = ui.Open<UIFTUEOverlay>("UIFTUEOverlay");
    Step step = PointerStep("S_Point");
    ASSERT_TRUE(overlay.Init(step));
    Transform& pointer = Deref(overlay.GetTransform().FindDescendant("mcPointerTap"));

    pointer.SetAnchoredPosition({10, 20});
    pointer.SetLocalScale({2, 3, 1});
    overlay.RecordPosition();
    overlay.RecordScale();
    // Recording again in landscape keeps what portrait recorded of the same clip.
    CurrentWindowMode().SetValue(WindowMode::Landscape);
    pointer.SetAnchoredPosition({30, 40});
    overlay.RecordPosition();
    CurrentWindowMode().SetValue(WindowMode::Portrait);

    // With no tutorial running, the recordings go under the empty sequence id.
    const std::vector<FTUEPositionData>* positions = overlay.GetRecordedPositions().Lookup("");
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 1u);
    EXPECT_EQ((*positions)[0].stepID, "S_Point");
    ASSERT_EQ((*positions)[0].positions.size(), 1u);
    const ElementPosition& recorded = (*positions)[0].positions[0];
    EXPECT_EQ(recorded.elementName, "mcPointerTap");
    EXPECT_EQ(recorded.positionPortrait, Vec2(10, 20));
    EXPECT_EQ(recorded.positionLandscape, Vec2(30, 40));
    const std::vector<FTUEScaleData>* scales = overlay.GetRecordedScales().Lookup("");
    ASSERT_TRUE(scales);
    EXPECT_EQ((*scales)[0].scale[0].scalePortrait, Vec2(2, 3));
    EXPECT_FALSE((*scales)[0].scale[0].scaleLandscape.has_value());

    const std::shared_ptr<FTUESettingsPositionOverride> merged = overlay.ApplyRecording();
    ASSERT_TRUE(merged);
    const std::vector<FTUEPositionData>* copied = merged->positionData.Lookup("");
    ASSERT_TRUE(copied);
    EXPECT_EQ((*copied)[0].positions[0].positionPortrait, Vec2(10, 20));
    ASSERT_TRUE(merged->scaleData.Lookup(""));
}

// The play-tester closes an overlay with nothing to press through the tutorial's state machine, so that the next
// step that needs the overlay shows it again: a sequence is never left waiting on a step that nobody sees.
TEST(TutorialOverlayAutoTest, AnOverlayWithNothingToPressClosesSoThatTheNextStepShowsItAgain) {
    TestUI ui;
    ui.Trigger("ShowFTUEOverlay");
    ui.RunFor(0.5f);
    auto* overlay = dynamic_cast<UIFTUEOverlay*>(TestUI::Find("UIFTUEOverlay"));
    ASSERT_NE(overlay, nullptr);
    const RoutineHandle drive = Routines::Run(overlay->AutoGameTestLoop());
    ui.RunFor(5);
    EXPECT_FALSE(drive.IsRunning());
    EXPECT_EQ(TestUI::Find("UIFTUEOverlay"), nullptr);
    EXPECT_NE(TestUI::State("HelpAndTutorial"), "FTUEOverlay");

    ui.Trigger("ShowFTUEOverlay");
    ui.RunFor(0.5f);
    EXPECT_NE(TestUI::Find("UIFTUEOverlay"), nullptr) << "the next step's overlay";
}

// The help popup screen, over a help popups manager whose active popup the test sets up.
struct CharacterDialogueScreen : testing::Test {
    TestCatalogue catalogue;
    void Activate(HelpPopupInfo popup) {
        help.QueuePopup(std::move(popup));
        help.ShowQueuedPopupHelp();
        ASSERT_TRUE(help.GetCurrentPopupInfo());
    }

    TestUI ui;
    HelpPopupManager& help = SceneObject::Create("help").AddComponent<HelpPopupManager>();
};

TEST_F(CharacterDialogueScreen, TellsTheLineAndEndsThePopupWhenTapped) {
    HelpPopupInfo line(HelpPopupType::CharacterDialogue);
    line.popupTitleText.SetString("Wanderer");
    line.charDialogueLines[0] = "The road is long.";
    Activate(line);
    ui.Open<UICharacterDialoguePopup>("UICharacterDialoguePopup");
    EXPECT_EQ(TestUI::Text("speakerName"), "Wanderer");
    EXPECT_EQ(TestUI::Text("dialogueText"), "The road is long.");
    ui.TakeTriggers();
    ui.Click("btnDone");
    EXPECT_EQ(ui.TakeTriggers(), "HelpPopup.Done");
    EXPECT_EQ(help.GetCurrentPopupInfo(), nullptr);
}

// Two taps in one place read two lines whoever speaks, and the box goes on from a tap anywhere on it.
TEST_F(CharacterDialogueScreen, ItsButtonKeepsItsPlaceAndATapOnTheBoxGoesOn) {
    std::optional<Vec2> place;
    for (const auto layout :
         {CharacterDialoguePortraitLayouts::PortraitLeft, CharacterDialoguePortraitLayouts::PortraitRight}) {
        HelpPopupInfo line(HelpPopupType::CharacterDialogue);
        line.charDialogueSpeaker = "knight";
        line.charDialoguePortraitLayoutType = layout;
        line.charDialogueLines[0] = "The road is long.";
        Activate(line);
        ui.Open<UICharacterDialoguePopup>("UICharacterDialoguePopup");
        ui.Step(2);
        EXPECT_TRUE(
            TestUI::Shows(layout == CharacterDialoguePortraitLayouts::PortraitLeft ? "portraitLeft" : "portraitRight"));
        const Vec2 button = Script::ScreenCentre(*Script::VisibleNodes("btnDone").back());
        EXPECT_EQ(button, place.value_or(button));
        place = button;
        ui.TakeTriggers();
        ui.Click("dialogueText");
        EXPECT_EQ(ui.TakeTriggers(), "HelpPopup.Done");
        EXPECT_EQ(help.GetCurrentPopupInfo(), nullptr);
        ui.Step(10);
    }

    HelpPopupInfo heal(HelpPopupType::Healing);
    heal.charDialogueLines[0] = "Tap to heal.";
    heal.hideDone = true;
    Activate(heal);
    ui.Open<UICharacterDialoguePopup>("UICharacterDialoguePopup");
    ui.TakeTriggers();
    ui.Click("dialogueText");
    EXPECT_EQ(ui.TakeTriggers(), "") << "a line without its button waits for what it asks";
}

TEST_F(CharacterDialogueScreen, APopupWithNothingToTellIsDoneAsItOpensAndOneTakenAwayCloses) {
    // The help popups ask the machines for the screen with "HelpPopup".
    Activate(HelpPopupInfo(HelpPopupType::TeamUpTiles));
    ui.Settle();
    ui.Step(2);
    EXPECT_EQ(help.GetCurrentPopupInfo(), nullptr);
    EXPECT_EQ(TestUI::Find("UICharacterDialoguePopup"), nullptr);

    HelpPopupInfo heal(HelpPopupType::Healing);
    heal.charDialogueLines[0] = "Tap to heal.";
    heal.hideDone = true;
    Activate(heal);
    ui.Open<UICharacterDialoguePopup>("UICharacterDialoguePopup");
    EXPECT_FALSE(TestUI::Shows("btnDone"));
    help.CloseAllHealButtonPopups();
    ui.Step(2);
    EXPECT_EQ(help.GetCurrentPopupInfo(), nullptr);
}

// A battle view whose panels the test opens and closes.
struct FakeBoardView final : BattleBoardConditionView {
    FakeBoardView() { SetLive(this); }
    ~FakeBoardView() { ClearLive(this); }
    bool IsCharacterInfoPanelVisible() const override { return card; }
    bool IsCharacterInfoPanelOnAbilitiesPage() const override { return false; }
    bool IsCharacterInfoPanelOnFriendlyCharacter() const override { return false; }
    bool IsTilePromptPanelOpen() const override { return prompt; }
    bool IsAbilitySelectionMenuOpen() const override { return menu; }
    bool IsTileInfoPanelOpen() const override { return tileInfo; }
    bool IsTileInfoHoverOpen() const override { return false; }
    std::optional<DisplayedTile> GetDisplayedTile() const override { return std::nullopt; }
    bool prompt = false, menu = false, tileInfo = false, card = false;
};

// The box shares the room beside the board with the prompt of an ability's tiles, the tile panel and a character's
// card, and gives way to them; an ability menu, which the player opens while reading, leaves it where it is.
TEST_F(CharacterDialogueScreen, StandsAsideWhileTheBoardAsksForTilesOrDescribesOne) {
    FakeBoardView board;
    HelpPopupInfo line(HelpPopupType::CharacterDialogue);
    line.charDialogueLines[0] = "Mind the embers.";
    Activate(line);
    ui.Open<UICharacterDialoguePopup>("UICharacterDialoguePopup");
    const struct {
        bool FakeBoardView::* panel;
        bool standsAside;
    } cases[] = {{&FakeBoardView::prompt, true},
                 {&FakeBoardView::tileInfo, true},
                 {&FakeBoardView::card, true},
                 {&FakeBoardView::menu, false}};
    for (const auto& c : cases) {
        EXPECT_TRUE(TestUI::Shows("dialogueBox"));
        board.*c.panel = true;
        ui.Step(2);
        EXPECT_EQ(TestUI::Shows("dialogueBox"), !c.standsAside);
        board.*c.panel = false;
        ui.Step(2);
    }
    EXPECT_TRUE(TestUI::Shows("dialogueBox"));
    EXPECT_NE(help.GetCurrentPopupInfo(), nullptr) << "standing aside ends no line";
}

// The first battle's lesson lifts the board's gems above its dimmer. A board that closed under the lesson left the
// lifted gems' pointers behind, and the overlay's next frame reached into the destroyed board; it now lets them go.
TEST(TutorialOverlayLifts, ABoardClosedUnderTheLessonTakesItsLiftedElementsWithIt) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "PreBattleDialogue"; }, 20));
    game.GoTo(UIMachine::kGameScreens, "GameBoard");
    ASSERT_TRUE(game.RunUntilShown("infoTapToContinue", 20)) << "the lesson's first panel";
    game.Click("infoTapToContinue");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Find("UIFTUEOverlay") != nullptr; }, 10));
    game.RunFor(1);
    game.GoTo(UIMachine::kGameScreens, "Empty");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
}

}  // namespace

}  // namespace tsr
