#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "core/clips/simple_animator.h"
#include "engine/ui/input/events.h"
#include "screens/menus/dialogue/ui_dialog.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AnimatingText;
class TSRButton;

// The dialogue as the player sees it: the background, a speaker on each side with a bubble whose text is revealed,
// and the narration boxes. A tap anywhere on the window, Next, or the keys move on; the first tap during an entrance
// jumps to its end and makes every later line skip its own.
class MapDialogue : public UIDialog, public IAutoGameTestController, public IPressHandler {
public:
    static constexpr std::string_view ksTextureNamePrefix = "DialogChar";
    static constexpr std::string_view ksAnimInDefaultSoundEventName = "onStartLine";
    static constexpr std::string_view ksAnimOutDefaultSoundEventName = "onEndLine";

    void Update() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnBindingUp(std::string_view bindingName) override;
    void OnPointerUp(PointerEvent& event) override;
    void SetUIPlatform(bool isControllerDriven) { controllerDriven = isControllerDriven; }

    // The first line. `speakerSlot` is -1 for narration.
    void StartDialog(std::string_view text, int speakerSlot, bool leftSide, std::string_view inSoundOverride,
                     std::string_view outSoundOverride, bool narrative, bool smallNarrativeBox, bool postBattle,
                     bool hideBubble, const SpriteReference& background);
    void SetNextDialogLine(std::string_view text, int speakerSlot, bool leftSide, std::string_view inSoundOverride,
                           std::string_view outSoundOverride, bool narrative, bool smallNarrativeBox, bool hideBubble);
    // Finishes the line's entrance or text, or goes on to the next line when it is complete.
    void FinishOrGotoNextLine();
    // True when the line is complete; otherwise jumps to the end of what is running.
    bool FinishAnimations();
    // Plays the way out and closes at 0.9 of it; a second call closes at once.
    void EndDialog();
    void CloseDialogScreen(SimpleAnimator& animator);
    void CloseDialogScreen(bool postBattle);
    void OnNextPressed();
    void OnSkipDialogScreen();
    void OnAnimatedTextComplete() { OnNextPressed(); }

    const std::string& GetCurrentAnimationText() const { return currentDialogLine; }
    int GetCurrentCharacterPortrait() const { return currentChar; }
    std::string_view GetCurrentSideAsString() const { return GetSideAsString(currentSideIsLeft); }
    static std::string_view GetSideAsString(bool left) { return left ? "Left" : "Right"; }
    bool IsInPreTextAnimation() const { return inPreTextAnimation; }
    // The line has been shown whole: the next tap goes on rather than finish it.
    bool IsLineComplete() const;
    bool HasSkippedAnimationsOnce() const { return alreadySkippedAnimationsOnce; }
    bool HasStartedEndDialog() const { return startedEndDialog; }

    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *_recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *_recordData; }
    Routine AutoGameTestLoop() override;
    const Weights& GetMenuWeightingDictionary();

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(MapDialogue);

    // Of one side of the window.
    struct Side {
        Ref<AnimatingText>& text;
        Ref<Image>& portrait;
        Ref<SimpleAnimator>& character;
        Ref<SimpleAnimator>& bubble;
    };
    Side SideOf(bool left);

    void StoreLineText(std::string_view text, std::string_view inSoundOverride, std::string_view outSoundOverride);
    void StartCharacterAnimIn();
    void PlayCharacterAndTextBubbleAnims(bool left, std::string_view action, bool bubbleOnly);
    void BubbleIn(bool left);
    // The side's tag names the present speaker when he is a hero or a foe of the game, and is hidden otherwise.
    void ShowSpeakerName(bool left);
    void StartTextAnimation();
    void SetNextPressable(bool pressable);
    // Calls `then` once, the first time the animator's clip passes that share of its length.
    void Once(SimpleAnimator& animator, std::string_view clip, float time, std::function<void()> then);
    void HideWhenEnding(const Ref<SceneObject>& object);

    Ref<TSRButton> btnSkip, btnNext, btnNextFullscreen;
    Ref<AnimatingText> leftAnimatingText, rightAnimatingText;
    Ref<Image> bmpPortraitLeft, bmpPortraitRight, bmpDialogBackground;
    Ref<SceneObject> bmpPortraitLeftParent, bmpPortraitRightParent;
    Ref<SimpleAnimator> dialogueBackgroundColors, characterLeft, characterRight, textBubbleLeft, textBubbleRight;
    Ref<SceneObject> narrativeBoxMC, narrativeBoxSmall, narrativeBoxLarge;
    Ref<Label> narrativeTextSmall, narrativeTextLarge;
    // Who speaks, on a tag over each side's bubble.
    Ref<Label> speakerNameLeft, speakerNameRight;

    bool currentSideIsLeft = true;
    int currentChar = -1;
    std::string currentDialogLine;
    bool currentLineIsNarrative = false;
    bool useSmallNarrativeBox = false;
    bool hidingTextBox = false;
    std::string currentInSoundEventName, currentOutSoundEventName;
    bool inPreTextAnimation = false;
    bool alreadySkippedAnimationsOnce = false;
    bool startedEndDialog = false;
    bool isPostBattleDialog = false;
    bool controllerDriven = false;
    // Raised with each line and each jump to an entrance's end, so that a one-shot of what went before does nothing.
    int lineSerial = 0;
    // The trigger has been fired; nothing more is taken.
    bool closed = false;
    struct OnceEvent;
    std::vector<std::shared_ptr<OnceEvent>> onceEvents;

    std::unique_ptr<AutoGameTestRecordData> _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
    std::optional<Weights> _cachedWeightingItems;
};

}  // namespace tsr
