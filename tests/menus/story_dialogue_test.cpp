#include <gtest/gtest.h>

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/dialogue/animating_text.h"
#include "screens/menus/dialogue/map_dialogue.h"
#include "support/auto_battle.h"
#include "support/engine/test_engine.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/mission_dialogue_manager.h"

namespace tsr {
namespace {

// The shipped story. A new player's first mission opens with four lines: a narration, then Brannoch on the left,
// Ilyra on the right and Pim on the left.
struct StoryDialogue : testing::Test {
    StoryDialogue() {
        EXPECT_TRUE(game.RunUntilLoaded());
        // Consent given, so that nothing but the dialogue holds the battles back.
        game.SetCondition("GDPRCheckAccepted", true);
    }

    GameStateData& State() { return Deref(GameStateData::GetInstance()); }
    MapDialogue& View() { return CheckedCast<MapDialogue>(TestUI::Find("MapDialogue")); }

    [[nodiscard]] bool RunUntilState(std::string_view state, float seconds = 10) {
        return game.RunUntil([&] { return game.State("GameScreens") == state; }, seconds);
    }
    // Touches the middle of the node, as a finger would, and lets one frame pass.
    void Touch(std::string_view name) {
        const Transform& node = Deref(View().GetTransform().FindDescendant(name));
        game.Tap(node.WorldRect().Center());
        game.Step();
    }
    // How often the trigger was fired since the last look.
    int Fired(std::string_view trigger) {
        int count = 0;
        for (const std::string_view word :
             std::views::split(game.TakeTriggers(), ' ') |
                 std::views::transform([](auto r) { return std::string_view(r.begin(), r.end()); })) {
            count += word == trigger;
        }
        return count;
    }
    std::string ShownText(bool left) {
        const AnimatingText& text =
            Deref(Deref(View().GetTransform().FindDescendant(left ? "leftAnimatingText" : "rightAnimatingText"))
                      .Object()
                      .GetComponent<AnimatingText>());
        return text.GetCurrentFullString().substr(0, static_cast<size_t>(text.GetCurrentDisplayedStringLen()));
    }

    TestGame game{{.story = true}};
};

TEST_F(StoryDialogue, TellsTheFirstMissionBeforeItsBattleAndTheFirstTapInAnEntranceSkipsTheRest) {
    ASSERT_TRUE(RunUntilState("PreBattleDialogue"));
    ASSERT_TRUE(game.RunUntilShown("narrativeTextLarge", 5));
    game.TakeTriggers();
    EXPECT_EQ(TestUI::Text("narrativeTextLarge"),
              "The lowlands are losing their colour. Where the Grey King's shadow passes, meadows fade to ash.");
    EXPECT_EQ(View().GetCharacters(), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim"}));

    // A narration is complete as it shows; the next line's speaker comes in on the left.
    Touch("btnNext");
    EXPECT_EQ(View().GetCurrentDialogLine(), 1);
    EXPECT_TRUE(View().IsInPreTextAnimation());
    EXPECT_EQ(View().GetCurrentSideAsString(), "Left");
    EXPECT_EQ(View().GetCurrentCharacterPortrait(), 0);
    // A tap on the bubble, during the entrance, shows the whole line at once: the same line stays.
    Touch("textBubbleLeft");
    EXPECT_EQ(View().GetCurrentDialogLine(), 1);
    EXPECT_FALSE(View().IsInPreTextAnimation());
    EXPECT_TRUE(View().HasSkippedAnimationsOnce());
    EXPECT_EQ(ShownText(true),
              "Steady, friend. That Gloomling eats colour, and the gems on this board are all the colour "
              "we have left.");

    // From now on each line comes in at once, fully shown: one tap a line, wherever it lands.
    Touch("btnNextFullscreen");
    EXPECT_EQ(View().GetCurrentDialogLine(), 2);
    EXPECT_EQ(View().GetCurrentSideAsString(), "Right");
    EXPECT_EQ(View().GetCurrentCharacterPortrait(), 1);
    EXPECT_FALSE(View().IsInPreTextAnimation());
    EXPECT_EQ(ShownText(false), View().GetCurrentAnimationText());
    Touch("btnNext");
    EXPECT_EQ(View().GetCurrentDialogLine(), 3);
    EXPECT_EQ(View().GetCurrentCharacterPortrait(), 2);
    EXPECT_EQ(game.TakeTriggers(), "");

    // Past the last line the window plays its way out, and the battle follows once.
    Touch("btnNext");
    EXPECT_TRUE(View().HasStartedEndDialog());
    ASSERT_TRUE(RunUntilState("GameBoard", 5));
    EXPECT_EQ(Fired("StartBattleDone"), 1);
    EXPECT_TRUE(CurrentPlayer().tutorialAnalyticsTrackingData.seenDialogScreen);
}

// Each spoken line names its speaker on a tag over his bubble, from his record, in the language of the game; a
// narration names nobody.
TEST_F(StoryDialogue, EachSpokenLineNamesItsSpeaker) {
    ASSERT_TRUE(RunUntilState("PreBattleDialogue"));
    ASSERT_TRUE(game.RunUntilShown("narrativeTextLarge", 5));
    EXPECT_FALSE(game.Shows("speakerTagLeft") || game.Shows("speakerTagRight"));
    const struct {
        const char *tag, *name, *hero;
    } lines[] = {{"speakerTagLeft", "speakerNameLeft", "Brannoch"},
                 {"speakerTagRight", "speakerNameRight", "Ilyra"},
                 {"speakerTagLeft", "speakerNameLeft", "Pim"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.hero);
        Touch("btnNext");
        game.RunFor(1);
        ASSERT_TRUE(game.Shows(line.tag));
        EXPECT_EQ(TestUI::Text(line.name),
                  Deref(CharacterManager::TryGetData(std::string_view(line.hero))).GetLocalizedName());
    }
}

TEST_F(StoryDialogue, AnAdvanceDuringTheWayOutClosesAtOnceAndNothingFiresTwice) {
    ASSERT_TRUE(RunUntilState("PreBattleDialogue"));
    ASSERT_TRUE(game.RunUntilShown("narrativeTextLarge", 5));
    // Read through: an entrance's tap, then one a line.
    for (int tap = 0; tap < 5; ++tap) {
        Touch("btnNextFullscreen");
    }
    ASSERT_TRUE(View().HasStartedEndDialog());
    game.TakeTriggers();
    // A key during the way out closes without waiting for it; the machines go on to the battle.
    View().OnBindingDown("UI.Action");
    View().OnBindingDown("UI.Cancel");
    game.Settle();
    EXPECT_EQ(game.State("GameScreens"), "GameBoard");
    EXPECT_EQ(Fired("StartBattleDone"), 1);
}

TEST_F(StoryDialogue, SkipClosesAtOnceAndAMissionWithoutADialogueGoesStraightOn) {
    ASSERT_TRUE(RunUntilState("PreBattleDialogue"));
    ASSERT_TRUE(game.RunUntilShown("btnSkip", 5));
    game.TakeTriggers();
    game.Click("btnSkip");
    EXPECT_EQ(game.State("GameScreens"), "GameBoard");
    EXPECT_EQ(Fired("StartBattleDone"), 1);
}

TEST_F(StoryDialogue, OpensAfreshEachTimeAndLeavesNothingBehind) {
    ASSERT_TRUE(RunUntilState("PreBattleDialogue"));
    ASSERT_TRUE(game.RunUntilShown("narrativeTextLarge", 5));
    game.GoTo("GameScreens", "Empty");
    game.Step(2);
    const int before = TestUI::LiveObjects();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        game.GoTo("GameScreens", "PreBattleDialogue");
        ASSERT_TRUE(game.RunUntilShown("narrativeTextLarge", 5));
        // Each showing starts with its entrances, even after one that was skipped through to its end.
        EXPECT_FALSE(View().HasSkippedAnimationsOnce());
        EXPECT_FALSE(View().HasStartedEndDialog());
        EXPECT_EQ(View().GetCurrentDialogLine(), 0);
        Touch("btnNext");
        Touch("btnNext");
        EXPECT_TRUE(View().HasSkippedAnimationsOnce());
        game.GoTo("GameScreens", "Empty");
        game.Step(2);
        EXPECT_EQ(TestUI::LiveObjects(), before);
    }
}

TEST_F(StoryDialogue, AForcedDialogueReplacesTheMissionsAndOneThatIsMissingClosesAtOnce) {
    ASSERT_TRUE(RunUntilState("PreBattleDialogue"));
    ASSERT_TRUE(game.RunUntilShown("btnSkip", 5));
    View().debugForcedDialogueIdentifier = "DLG_C1_Cutpurse";
    View().OnLoad();
    ASSERT_TRUE(game.RunUntil([&] { return !View().IsInPreTextAnimation(); }, 5));
    EXPECT_EQ(View().GetCurrentAnimationText(), "Someone's been in the supply cart. All our blue shards are gone.");
    EXPECT_EQ(View().GetCharacters(), (std::vector<std::string>{"Ilyra", "ShardThief", "Brannoch", "Pim"}));
    game.TakeTriggers();

    View().debugForcedDialogueIdentifier = "DLG_Nowhere";
    View().OnLoad();
    game.Settle();
    EXPECT_EQ(game.State("GameScreens"), "GameBoard");
    EXPECT_EQ(Fired("StartBattleDone"), 1);
}

TEST_F(StoryDialogue, AWinTellsTheMissionsEndingOnceBeforeTheScreenThatFollows) {
    ASSERT_TRUE(RunUntilState("PreBattleDialogue"));
    ASSERT_TRUE(game.RunUntilShown("btnSkip", 5));
    game.Click("btnSkip");
    const AutoBattleOutcome outcome = PlayHintedSwaps(game, "C1_FirstLight");
    ASSERT_TRUE(outcome.ended && outcome.won);
    FTUESettingsManager::ForceExitCurrentFTUESequence(false);
    ASSERT_TRUE(State().dialogIsShowingPostBattleDialog);
    game.Trigger("PostBattleDialog");
    ASSERT_EQ(game.State("GameScreens"), "PostBattleDialogue");
    EXPECT_EQ(Mission::GetLastCompletedMission(), "C1_FirstLight");
    ASSERT_TRUE(game.RunUntil([&] { return !View().IsInPreTextAnimation(); }, 5));
    ASSERT_TRUE(game.RunUntil(
        [&] { return ShownText(View().GetCurrentSideAsString() == "Left") == View().GetCurrentAnimationText(); }, 5));
    EXPECT_EQ(View().GetCurrentAnimationText(), "It popped! Did everyone see it pop? I'm writing that down.");
    game.TakeTriggers();
    for (int tap = 0; tap < 6 && game.State("GameScreens") == "PostBattleDialogue"; ++tap) {
        Touch("btnNextFullscreen");
        game.RunFor(0.5f);
    }
    // The screen after the battle follows the ending, once.
    EXPECT_NE(game.State("GameScreens"), "PostBattleDialogue");
    EXPECT_NE(game.State("GameScreens"), "GameBoard");
    EXPECT_EQ(Fired("EndBattleDone"), 1);
    EXPECT_FALSE(State().dialogIsShowingPostBattleDialog) << "the ending is told once for the win";
}

TEST_F(StoryDialogue, EveryStoryMissionHasAnOpeningAndAnEndingWithTextAndKnownSpeakers) {
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    const MissionDialogueManager& dialogues = Deref(MissionDialogueManager::GetInstance());
    for (const char* id :
         {"C1_FirstLight", "C1_Cutpurse", "C1_CinderTrail", "C1_UnderTheBoughs", "C1_LastWatch", "C1_GreyThrone",
          "C2_DrownedSteps", "C2_GlassTide", "C2_LanternLocks", "C2_Undertow", "C2_FloodGate", "C2_VeilOfTides"}) {
        SCOPED_TRACE(id);
        const Mission& mission = Deref(missions.GetMission(id));
        for (const HString dialogueId : {mission.preBattleDialogueIdentifier, mission.postBattleDialogueIdentifier}) {
            const MapDialog* dialogue = dialogues.GetDialogue(dialogueId.ToString());
            ASSERT_NE(dialogue, nullptr) << dialogueId.ToString();
            EXPECT_TRUE(dialogue->GetBackgroundImagePath().Get().IsSet());
            EXPECT_GE(dialogue->NumLines(), 1);
            for (const MapDialog::DialogLine& line : dialogue->dialogLines) {
                EXPECT_TRUE(LocalizationManager::IsValidToken(HString(line.GetDialogLineToken())));
                EXPECT_TRUE(line.IsNarrative() || CharacterManager::IsCharacterIdentifierValid(line.GetCharacter()));
            }
        }
    }
}

// The first mission's opening replaced by one in which a speaker says two lines in a row.
constexpr char kTwoLinesOfOneSpeaker[] = R"({"dialogueTable": {"DLG_C1_FirstLight": {"DialogLines": [
    {"DialogToken": "STORY_C1_FirstLight_2", "Character": "Brannoch", "IsLeftSide": true},
    {"DialogToken": "STORY_C1_FirstLight_4", "Character": "Brannoch", "IsLeftSide": true},
    {"DialogToken": "STORY_C1_FirstLight_3", "Character": "Ilyra", "IsLeftSide": true}]}}})";

TEST(StoryDialogueSpeakers, TheSameSpeakerOnTheSameSideOnlyFadesTheBubbleAnotherGoesOutAndComesIn) {
    TestGame game{{.files = {{"missions/dialogues.json", kTwoLinesOfOneSpeaker}}, .story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "PreBattleDialogue"; }, 10));
    MapDialogue& view = CheckedCast<MapDialogue>(TestUI::Find("MapDialogue"));
    const auto animator = [&](std::string_view name) -> SimpleAnimator& {
        return Deref(Deref(view.GetTransform().FindDescendant(name)).Object().GetComponent<SimpleAnimator>());
    };
    // Let the first line come in and be read to its end.
    game.RunFor(2);
    ASSERT_FALSE(view.IsInPreTextAnimation());
    EXPECT_EQ(animator("characterLeft").GetCurrentLabel(), "CharacterIn");

    view.OnNextPressed();
    game.Step();
    EXPECT_EQ(view.GetCurrentCharacterPortrait(), 0);
    EXPECT_EQ(animator("textBubbleLeft").GetCurrentLabel(), "BubbleFadeOut");
    EXPECT_EQ(animator("characterLeft").GetCurrentLabel(), "CharacterIn") << "the speaker stays";
    game.RunFor(2);
    EXPECT_EQ(animator("textBubbleLeft").GetCurrentLabel(), "BubbleFadeIn");
    EXPECT_FALSE(view.IsInPreTextAnimation());
    EXPECT_EQ(view.GetCurrentAnimationText(), "And if it all goes wrong, I have a device for that. Probably.");

    // Another speaker on the same side: the first goes out, and the next comes in once he has.
    view.OnNextPressed();
    game.Step();
    EXPECT_EQ(view.GetCurrentCharacterPortrait(), 1);
    EXPECT_EQ(animator("characterLeft").GetCurrentLabel(), "CharacterOut");
    game.RunFor(2);
    EXPECT_EQ(animator("characterLeft").GetCurrentLabel(), "CharacterIn");
    EXPECT_FALSE(view.IsInPreTextAnimation());
}

// A bubble's text: ten letters a step, one step as it starts and one every 0.03 s, tabs left out.
TEST(AnimatingText, RevealsTenLettersAStepAndShowsAllWhenForced) {
    TestEngine engine;
    SceneObject& bubble = SceneObject::Create("bubble");
    Label& label = SceneObject::Create("label").AddComponent<Label>();
    label.GetTransform().SetParent(&bubble.GetTransform());
    AnimatingText& text = bubble.AddComponent<AnimatingText>();
    text.txtTextBoxes = {&label};

    text.StartAnimating("\t\tTwenty-five\tletters here");
    EXPECT_EQ(text.GetCurrentFullString(), "Twenty-fiveletters here");
    EXPECT_EQ(label.Text(), "Twenty-five\tletters here");
    const int full = 23;
    EXPECT_TRUE(text.animating());
    EXPECT_EQ(label.MaxVisibleCharacters(), 10);
    engine.RunFor(0.034f);
    EXPECT_EQ(label.MaxVisibleCharacters(), 20);
    engine.RunFor(0.034f);
    EXPECT_GE(label.MaxVisibleCharacters(), full);
    EXPECT_FALSE(text.animating());

    text.StartAnimating("A second, longer line that takes a while to show");
    EXPECT_EQ(label.MaxVisibleCharacters(), 10);
    text.ForceFinishAnimation();
    EXPECT_EQ(label.MaxVisibleCharacters(), 48);
    EXPECT_FALSE(text.animating());

    text.StartAnimating("\t");
    EXPECT_FALSE(text.animating()) << "nothing to reveal";
    text.Clear();
    EXPECT_EQ(label.Text(), "");
}

}  // namespace
}  // namespace tsr
