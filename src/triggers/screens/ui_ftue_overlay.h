#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/window.h"
#include "triggers/dynamic_clip_spec.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/sequence.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class FTUESettingsPositionOverride;
class SimpleAnimator;
class TSRButton;

// Draws the newer tutorial's running step over whatever screen is open: a dialogue box in one of its styles, a popup
// panel, the dimmer with the highlighted elements above it, a tap-anywhere button, and pointers placed at elements of
// other windows or at board tiles. The machines open it on "ShowFTUEOverlay" and close it on "HideFTUEOverlay".
class UIFTUEOverlay : public Window, public IFTUEOverlay {
public:
    // Null while none is loaded.
    static inline UIFTUEOverlay* Instance = nullptr;

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

    bool Init(Step& stepConfig) override;
    void CleanupAnchoredDynamicMovieClips() override;
    void OnMouseUpFullScreenButton();
    void OnMouseUpContinueButton();
    void EnablePositionOverrides() { positionOverrideEnabled = true; }
    void DisablePositionOverrides() { positionOverrideEnabled = false; }

    const std::string& GetStepID() const { return stepID; }
    // The elements of other windows that the running step lifts above the dimmer.
    const std::vector<SceneObject*>& GetLiftedElements() const { return liftedElements; }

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
    bool positionOverrideEnabled = true;
    std::vector<SceneObject*> liftedElements;
};

}  // namespace tsr
