#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <memory>
#include <optional>

#include "app/ui/auto_game_test.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/window.h"
#include "content/records/ftue_settings_position_override.h"
#include "core/dictionary/serializable_dictionary.h"
#include "triggers/dynamic_clip_spec.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/sequence.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class FTUESettingsData;
class SimpleAnimator;
class TSRButton;

// Marks a copy of a dialogue box that the overlay lays out at one of the placement tables' positions, for the
// developer who arranges them.
class FTUEScreenPositionTest : public Component {
public:
    std::optional<StepDialog::ScreenPosition> screenPosition;
};

// Draws the newer tutorial's running step over whatever screen is open: a dialogue box in one of its styles, a popup
// panel, the dimmer with the highlighted elements above it, a tap-anywhere button, and pointers placed at elements of
// other windows or at board tiles. The machines open it on "ShowFTUEOverlay" and close it on "HideFTUEOverlay".
class UIFTUEOverlay : public Window,
                      public IFTUEOverlay,
                      public IAutoGameTestController,
                      public IOverlayBindingHandler {
public:
    // Null while none is loaded.
    static inline UIFTUEOverlay* Instance = nullptr;

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;
    // Return, Space and Escape go on as a tap would, while the step waits for one.
    bool TakeOverlayBinding(std::string_view bindingName) override;

    bool Init(Step& stepConfig) override;
    void CleanupAnchoredDynamicMovieClips() override;
    void OnMouseUpFullScreenButton();
    void OnMouseUpContinueButton();

    // Developer layout tools: they act on the step shown and the active sequence, and leave what they edit to the
    // tooling to store.
    void EnablePositionOverrides() { positionOverrideEnabled = true; }
    void DisablePositionOverrides() { positionOverrideEnabled = false; }
    // Notes where the placed clips stand, and how large they are, in the current window mode.
    void RecordPosition();
    void RecordScale();
    // A copy of the layout overrides with what was recorded merged in.
    std::shared_ptr<FTUESettingsPositionOverride> ApplyRecording() const;
    // Lays out a copy of the style's box at each position of the placement table of the current window mode.
    void DisplayPositionsForStype(StepDialog::Style style);
    // A copy of the tutorial settings with the table set to where the laid-out copies stand now; removes the copies.
    std::shared_ptr<FTUESettingsData> SaveDisplayPositionsForStype();
    const SerializableDictionary<std::string, std::vector<FTUEPositionData>>& GetRecordedPositions() const {
        return tempPosition;
    }
    const SerializableDictionary<std::string, std::vector<FTUEScaleData>>& GetRecordedScales() const {
        return tempScale;
    }

    // The play-tester presses the step's buttons until the overlay closes, and then lets the tutorial go.
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return _recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return _recordData; }
    Routine AutoGameTestLoop() override;
    const Weights& GetMenuWeightingDictionary();

    const std::string& GetStepID() const { return stepID; }
    // The elements of other windows that the running step lifts above the dimmer.
    const std::vector<Ref<SceneObject>>& GetLiftedElements() const { return liftedElements; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    TSR_REFLECTED(UIFTUEOverlay);

    void Reset();
    bool SetupDialogue(const StepDialog& dialog);
    void SetDialogueFrameLabel(const StepDialog& dialog, SimpleAnimator& box);
    bool PositionDialogue(const StepDialog& dialog, Transform& mcToPosition);
    void SetupPopup(const StepUI& uiConfig);
    void LiftHighlightedElements(const StepUI& uiConfig);
    void DropHighlightedElements();
    void OnCoreLoopAnimComplete();
    // Moves and sizes the placed clips as the layout overrides of the step want them; true when one was moved.
    bool ApplyPositionOverrides(std::string_view sequenceId);
    void ApplyScaleOverrides(std::string_view sequenceId);
    std::vector<const DynamicMovieClipSpec::DynamicClipData*> PlacedClips() const;
    SimpleAnimator* BoxOfStyle(StepDialog::Style style) const;

    AutoGameTestRecordData_Empty _recordData;
    std::optional<Weights> _cachedWeightingItems;
    ClipDictionary dynamicMovieClips;
    Ref<TSRButton> fullScreenButton;
    Ref<SceneObject> inputBlocker;
    Ref<SceneObject> backgroundDimmer;
    Ref<SimpleAnimator> narrativeDialogue;
    Ref<TSRButton> narrativeTapToContinue;
    Ref<SimpleAnimator> infoDialogue;
    Ref<TSRButton> infoTapToContinue;
    Ref<SimpleAnimator> infoWithArtDialogue;
    Ref<TSRButton> infoWithArtTapToContinue;
    Ref<SimpleAnimator> tooltipDialogue;
    Ref<SimpleAnimator> featureUnlock;
    Ref<SceneObject> textPanel;
    Ref<SceneObject> coreLoop;
    Ref<SimpleAnimator> coreLoopAnim;
    std::vector<DynamicMovieClipSpec::DynamicClipData> dynamicMovieClipsWithAnchors;
    std::vector<DynamicMovieClipSpec::DynamicClipData> dynamicMovieClipsWithNoAnchors;
    Ref<Label> infoDialogueText;
    Ref<Label> infoWithArtDialogueText;
    Ref<SceneObject> infoWithArtCharacterBox;
    Ref<Image> infoWithArtCharacterPortraitAnchor;
    Ref<Label> narrativeDialogueText;
    Ref<Image> narrativeCharacterArtAnchor;
    Ref<Label> tooltipDialogueText;
    Ref<Label> featureUnlockText;
    Ref<SceneObject> featureUnlockVFXAnchor;
    Ref<Label> textPanelTitle;
    Ref<Label> textPanelBody;

    const FTUESettingsPositionOverride* dynamicMoviePositionsInstance = nullptr;
    std::string stepID;
    SerializableDictionary<StepDialog::ScreenPosition, Ref<FTUEScreenPositionTest>> newPositions;
    StepDialog::Style currentStyle = StepDialog::Style::Info;
    SerializableDictionary<std::string, std::vector<FTUEPositionData>> tempPosition;
    SerializableDictionary<std::string, std::vector<FTUEScaleData>> tempScale;
    bool positionOverrideEnabled = true;
    // Weak, since a screen may close under the overlay and take them with it.
    std::vector<Ref<SceneObject>> liftedElements;
};

}  // namespace tsr
