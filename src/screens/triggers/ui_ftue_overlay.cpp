/*
 * Puts the current step of the active tutorial sequence on screen: OnLoad hides the parts,
 * registers the overlay as the instance and hands the step to Init. Init first resets what an
 * earlier step left, then builds up the dimmer, the dialogue box, the popup, the clips and
 * effects, and last the buttons that wait for a tap. A step that can't be laid out makes Init
 * return false, which OnLoad reports as a failure of the sequence. LateUpdate then keeps the
 * pointers on their targets and lifts highlighted elements as they turn up. Taps go out as script
 * events, and the overlay doesn't move the sequence on by itself. Elements lifted here belong to
 * other windows, so each way out of a step has to drop them again.
 */
#include "screens/triggers/ui_ftue_overlay.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/fx/fx_flags.h"
#include "app/fx/fx_manager.h"
#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "content/records/script_events.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/ids/global_texture_cacher.h"
#include "core/routines/run_delayed.h"
#include "core/values/current_window_mode.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/event_system.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

// The elements that a step lifts above the dimmer are drawn, and touched, before everything of the screens, and the
// overlay's own boxes before them.
constexpr int kLiftedOrder = 1000;
constexpr int kOverlayBoxOrder = 1001;

WindowMode Mode() {
    return CurrentWindowMode().Value();
}

// A reference that is not set is skipped, so an optional part of the template needs no check at
// the call.
void Show(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

template <class C>
void Show(const Ref<C>& component, bool show) {
    if (component) {
        component->Object().SetActive(show);
    }
}

// Asks for the state in the hierarchy, so a button that is active itself but sits in a hidden box
// counts as not shown.
template <class C>
bool IsShown(const Ref<C>& component) {
    return component && component->Object().ActiveInHierarchy();
}

void SetText(const Ref<Label>& label, HString token) {
    if (label) {
        label->SetText(LocalizationManager::Localize(token));
    }
}

}  // namespace

// Sets up what lasts for the overlay's whole life; what belongs to one step is done in Init. The
// template has to fill the seven box fields used in the loop below, while the core loop's animator
// and the clips may be left empty.
void UIFTUEOverlay::OnCreate() {
    Window::OnCreate();
    // Not owned here. While it is null, LateUpdate leaves out the layout overrides.
    dynamicMoviePositionsInstance = GlobalCacheManager::Data().ftueOverlaySettingsDynamicMoviePositions;
    // The template binds the buttons to their handlers; the core loop's panel repeats its animation.
    if (coreLoopAnim) {
        coreLoopAnim->AddAnimationEvent("LoopStart", [this] { OnCoreLoopAnimComplete(); }, 0.9f);
    }
    for (SceneObject* box : {&infoDialogue->Object(), &infoWithArtDialogue->Object(), &narrativeDialogue->Object(),
                             &tooltipDialogue->Object(), &featureUnlock->Object(), textPanel.Get(), coreLoop.Get()}) {
        box->GetOrAddComponent<DrawOrder>().order = kOverlayBoxOrder;
    }
    // A pointer or a ring marks a lifted element, so it stands in front of it.
    for (const auto& [name, clip] : dynamicMovieClips) {
        if (clip) {
            clip->GetOrAddComponent<DrawOrder>().order = kOverlayBoxOrder;
        }
    }
}

// Instance is cleared only if it still points here, since another overlay may have loaded and
// taken it over in the meantime.
void UIFTUEOverlay::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        IFTUEOverlay::SetInstance(nullptr);
    }
    // The lifted elements outlive the overlay, and without this they would keep a draw order above
    // their own screens.
    DropHighlightedElements();
    Window::OnDestroy();
}

void UIFTUEOverlay::OnLoad() {
    Window::OnLoad();
    Instance = this;
    IFTUEOverlay::SetInstance(this);
    // The tap-to-continue buttons must be hidden here, as Reset doesn't touch them; later the box
    // of the step's style sets its own button.
    Show(fullScreenButton, false);
    Show(inputBlocker, false);
    Show(backgroundDimmer, false);
    Show(narrativeTapToContinue, false);
    Show(infoTapToContinue, false);
    Show(infoWithArtTapToContinue, false);
    Show(tooltipDialogue, false);
    Show(featureUnlock, false);
    Show(textPanel, false);
    Show(coreLoop, false);
    const Sequence* active = FTUESettingsManager::GetActiveSequence();
    // Without an active sequence or a current step, Init is not called and the overlay stays
    // empty.
    if (Step* step = active ? active->GetCurrentStep() : nullptr) {
        if (!Init(*step)) {
            FTUESettingsManager::ActiveSequenceDelayedFailure();
        }
    }
}

// The same object may be loaded again, so it gives up its placed clips, its lifted elements and
// its place as the instance, as far as it still holds that.
void UIFTUEOverlay::OnReleasedToPool() {
    Window::OnReleasedToPool();
    CleanupAnchoredDynamicMovieClips();
    DropHighlightedElements();
    if (Instance == this) {
        Instance = nullptr;
        IFTUEOverlay::SetInstance(nullptr);
    }
}

void UIFTUEOverlay::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    // Only the two popup panels answer here, with the event of an ordinary button click. Dialogues
    // that wait for a tap are served by TakeOverlayBinding.
    if (bindingName == "UI.Cancel" && (IsShown(coreLoop) || IsShown(textPanel))) {
        StartSoundEvent("Back");
        UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnButtonClickedScriptEvent);
    }
}

// Clicks the first button in the list that is shown and interactable, and no more than one. The
// full-screen button comes last, so a box's own continue button goes first when both are there.
// False means that the key was not used here.
bool UIFTUEOverlay::TakeOverlayBinding(std::string_view bindingName) {
    namespace InputBinding = KelmConstants::InputBinding;
    if (bindingName != InputBinding::kAction && bindingName != InputBinding::kCancel) {
        return false;
    }
    for (const Ref<TSRButton>& button :
         {narrativeTapToContinue, infoTapToContinue, infoWithArtTapToContinue, fullScreenButton}) {
        if (IsShown(button) && button->IsInteractable()) {
            EventSystem::SimulateClick(button->Object());
            return true;
        }
    }
    return false;
}

// The order matters: Reset has to come before anything is shown, or it would hide the new step's
// parts. On false, what was set up so far stays until the next Reset.
bool UIFTUEOverlay::Init(Step& stepConfig) {
    stepID = stepConfig.ID.ToString();
    Reset();
    if (stepConfig.UI && stepConfig.UI->dimBackground) {
        Show(backgroundDimmer, true);
    }
    if (stepConfig.dialog && !SetupDialogue(*stepConfig.dialog)) {
        return false;
    }
    if (const std::shared_ptr<StepUI>& ui = stepConfig.UI) {
        if (ui->popup) {
            SetupPopup(*ui);
        }
        if (ui->dynamicMovieClips) {
            // An empty list for the window mode counts as none, and the list for both modes is
            // used instead. For example, with no entries for landscape and two in "both", the two
            // are placed. If "both" exists but is empty, nothing is placed and the step still
            // succeeds.
            const std::vector<DynamicMovieClipSpec>* specs = ui->dynamicMovieClips->GetForAspectRatio(Mode());
            if (!specs || specs->empty()) {
                specs = ui->dynamicMovieClips->both.get();
            }
            if (!specs) {
                Log::Error("No DynamicMovieClips entry for the current aspect ratio.");
                return false;
            }
            for (const DynamicMovieClipSpec& spec : *specs) {
                std::optional<DynamicMovieClipSpec::DynamicClipData> placed =
                    spec.SetupDynamicMovieClip(Object(), dynamicMovieClips);
                // A placed clip goes into one of two lists: LateUpdate moves the anchored ones
                // along with their parent, and the others are not followed there.
                if (!placed) {
                    return false;
                }
                (spec.GetAddToAnchored() ? dynamicMovieClipsWithAnchors : dynamicMovieClipsWithNoAnchors)
                    .push_back(*placed);
            }
        }
        if (ui->dynamicFX) {
            // Unlike the clips, effects have no second try with another list here: null fails the
            // step, while an empty list passes.
            const std::vector<DynamicFXSpec>* effects = ui->dynamicFX->GetForAspectRatio(Mode());
            if (!effects) {
                return false;
            }
            for (const DynamicFXSpec& effect : *effects) {
                if (!effect.SetupDynamicFX(Object())) {
                    return false;
                }
            }
        }
        // Lifts the elements that are known already, so they don't wait for the next LateUpdate.
        LiftHighlightedElements(*ui);
    }
    if (const std::shared_ptr<StepInput>& input = stepConfig.input) {
        if (input->fullScreenButton && fullScreenButton) {
            fullScreenButton->GetTransform().SetParent(&GetTransform(), Keep::Local);
            fullScreenButton->Object().SetActive(true);
            fullScreenButton->SetInteractable(true);
        }
        // This only makes the buttons take taps. Whether one is seen was decided in SetupDialogue
        // by showTapToContinue, so all three can be enabled without knowing the style.
        if (input->continueButton) {
            for (const Ref<TSRButton>& button : {narrativeTapToContinue, infoTapToContinue, infoWithArtTapToContinue}) {
                if (button) {
                    button->SetInteractable(true);
                }
            }
        }
    }
    return true;
}

// Clears the whole overlay, whatever the last step used, so Init needn't know which step came
// before.
void UIFTUEOverlay::Reset() {
    Show(fullScreenButton, false);
    Show(backgroundDimmer, false);
    Show(narrativeDialogue, false);
    Show(infoDialogue, false);
    Show(infoWithArtDialogue, false);
    Show(tooltipDialogue, false);
    Show(featureUnlock, false);
    Show(textPanel, false);
    Show(coreLoop, false);
    Show(inputBlocker, false);
    for (const auto& [name, clip] : dynamicMovieClips) {
        Show(clip, false);
    }
    CleanupAnchoredDynamicMovieClips();
    DropHighlightedElements();
}

// Destroys the objects of the anchored clips, but only forgets the others, whose objects are left
// alone. It can be called twice in a row, since the lists are empty after the first call.
void UIFTUEOverlay::CleanupAnchoredDynamicMovieClips() {
    for (const DynamicMovieClipSpec::DynamicClipData& placed : dynamicMovieClipsWithAnchors) {
        if (placed.clip) {
            Destroy(&placed.clip->Object());
        }
    }
    dynamicMovieClipsWithAnchors.clear();
    dynamicMovieClipsWithNoAnchors.clear();
}

// Fills the box of the step's style, places it and shows it only if a place was found. The result
// goes back through Init, so a box without a place fails the whole step.
bool UIFTUEOverlay::SetupDialogue(const StepDialog& dialog) {
    using Style = StepDialog::Style;
    const auto boxed = [&](const Ref<SimpleAnimator>& box, const Ref<Label>& text,
                           const Ref<TSRButton>& tapToContinue) {
        SetText(text, dialog.dialogueToken);
        SetDialogueFrameLabel(dialog, *box);
        Show(tapToContinue, dialog.showTapToContinue);
        const bool placed = PositionDialogue(dialog, box->GetTransform());
        if (placed) {
            Show(box, true);
        }
        return placed;
    };
    // Art whose path names no asset hides its frame.
    const auto showArt = [&](Image* art, SceneObject& frame) {
        const SpriteReference& sprite = GlobalTextureCacher::Instance().Get(dialog.characterArtFilePath);
        frame.SetActive(sprite.IsSet());
        if (sprite.IsSet()) {
            AssetReferenceLoader::SetSprite(art, sprite);
        }
    };
    switch (dialog.selectedStyle) {
        case Style::Info: return boxed(infoDialogue, infoDialogueText, infoTapToContinue);
        case Style::InfoWithArt:
            showArt(infoWithArtCharacterPortraitAnchor.Get(), *infoWithArtCharacterBox);
            return boxed(infoWithArtDialogue, infoWithArtDialogueText, infoWithArtTapToContinue);
        case Style::Narrative:
            // Here the image's own object is the frame to hide, whereas the info style with art
            // hides the box around the portrait.
            showArt(narrativeCharacterArtAnchor.Get(), narrativeCharacterArtAnchor->Object());
            return boxed(narrativeDialogue, narrativeDialogueText, narrativeTapToContinue);
        case Style::Tooltip: {
            SetText(tooltipDialogueText, dialog.dialogueToken);
            // The tooltip has one pair of labels for both sides, so the step's flip setting has no
            // effect on it.
            if (dialog.skipIntroAnimation) {
                tooltipDialogue->GotoAndStopByLabel("End", 0);
            } else {
                tooltipDialogue->GotoAndPlayByLabel("Start", 1);
            }
            const bool placed = PositionDialogue(dialog, tooltipDialogue->GetTransform());
            if (placed) {
                Show(tooltipDialogue, true);
            }
            return placed;
        }
        case Style::FeatureUnlockLarge:
        case Style::FeatureUnlockSmall: {
            SetText(featureUnlockText, dialog.dialogueToken);
            const bool large = dialog.selectedStyle == Style::FeatureUnlockLarge;
            if (large && FXManager::InstExists()) {
                Transform* anchor = &featureUnlockVFXAnchor->GetTransform();
                // The effect is queued for a late update instead of being added here, because the
                // box is placed and shown only further down.
                RunDelayed::OnLateUpdate(
                    {this,
                     [anchor] { FXManager::Inst()->AddChildFx(anchor, "onFeatureUnlockLarge", 0, 0, FxFlags::None); }},
                    1);
            }
            // Set for both sizes, because a large unlock before this one may have left the anchor
            // switched on.
            Show(featureUnlockVFXAnchor, large);
            const bool placed = PositionDialogue(dialog, featureUnlock->GetTransform());
            if (placed) {
                SetDialogueFrameLabel(dialog, *featureUnlock);
                Show(featureUnlock, true);
            }
            return placed;
        }
    }
    return false;
}

// Picks one of four labels from two settings: with flip and skipIntroAnimation the box stands
// still at "EndRight", with flip alone it plays from "Right". The animator of each box that uses
// this needs all four labels.
void UIFTUEOverlay::SetDialogueFrameLabel(const StepDialog& dialog, SimpleAnimator& box) {
    if (dialog.skipIntroAnimation) {
        box.GotoAndStopByLabel(dialog.flip ? "EndRight" : "EndLeft", 0);
    } else {
        box.GotoAndPlayByLabel(dialog.flip ? "Right" : "Left", 1);
    }
}

// Takes a position from the placement table, from an anchor clip, or from both. With both, the
// anchor wins because it is set last, yet the table entry must still exist. With neither, the box
// stays where it is and the call succeeds.
bool UIFTUEOverlay::PositionDialogue(const StepDialog& dialog, Transform& mcToPosition) {
    const WindowMode mode = Mode();
    const StepDialog::PositionData* position = dialog.positioning.GetForAspectRatio(mode);
    if (!position) {
        return false;
    }
    if (position->screenPosition) {
        // Each table belongs to one window mode, so a named screen position can't be looked up for
        // "Both".
        if (mode == WindowMode::Both) {
            return false;
        }
        const FTUESettingsData& settings = FTUESettingsData::Current();
        const FTUESettingsData::Placements& table = mode == WindowMode::Landscape
                                                        ? settings.widescreenDialoguePlacementSettings
                                                        : settings.mobileDialoguePlacementSettings;
        // Looks up the style first and then the position within it; if either is missing, the step
        // fails and the log gives both as their enum numbers.
        const auto* byPosition = table.Lookup(dialog.selectedStyle);
        const Vec2i* place = byPosition ? byPosition->Lookup(*position->screenPosition) : nullptr;
        if (!place) {
            Log::Error("The tutorial's placements have no {} for the dialogue style {}.",
                       static_cast<int>(*position->screenPosition), static_cast<int>(dialog.selectedStyle));
            return false;
        }
        mcToPosition.SetAnchoredPosition(Vec2(*place));
    }
    if (position->anchorMovieClip.IsValid()) {
        // An anchor that is named but not found fails the step, so the box is not shown away from
        // its target.
        SceneObject* anchor = position->anchorMovieClip.GetClip(true);
        if (!anchor) {
            return false;
        }
        mcToPosition.SetPosition(anchor->GetTransform().Position());
    }
    return true;
}

// The caller must have checked that popup is set, as it is read here without a test. The blocker
// goes on for either type and stays until the next Reset.
void UIFTUEOverlay::SetupPopup(const StepUI& uiConfig) {
    Show(inputBlocker, true);
    switch (*uiConfig.popup) {
        case StepUI::PopupType::TextPanel:
            SetText(textPanelTitle, uiConfig.textPanelHeader);
            // An empty token hides its label, so a panel may have only a header or only a body.
            Show(textPanelTitle, !uiConfig.textPanelHeader.IsEmpty());
            SetText(textPanelBody, uiConfig.textPanelBody);
            Show(textPanelBody, !uiConfig.textPanelBody.IsEmpty());
            Show(textPanel, true);
            break;
        case StepUI::PopupType::CoreLoop: Show(coreLoop, true); break;
    }
}

void UIFTUEOverlay::LiftHighlightedElements(const StepUI& uiConfig) {
    for (const Ref<SceneObject>& element : uiConfig.movieClipsSetToDeferDraw) {
        // The check makes it harmless to call this every frame. It also passes over elements that
        // have a draw order of their own, so liftedElements holds only those whose order was added
        // here. An element still unset is tried again on the next call.
        if (element && !element->GetComponent<DrawOrder>()) {
            element->AddComponent<DrawOrder>().order = kLiftedOrder;
            liftedElements.push_back(element);
        }
    }
}

void UIFTUEOverlay::DropHighlightedElements() {
    for (const Ref<SceneObject>& element : liftedElements) {
        if (DrawOrder* lift = element ? element->GetComponent<DrawOrder>() : nullptr) {
            // The order has to be gone at once: Init resets and lifts in the same call, and an
            // element highlighted by two steps in a row would be skipped if it still carried the
            // old one.
            DestroyImmediate(lift);
        }
    }
    liftedElements.clear();
}

void UIFTUEOverlay::OnMouseUpFullScreenButton() {
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnFTUEFullScreenButtonClickedScriptEvent);
}

// Sends the same event as the full-screen button, so listeners can't tell from it which of the two
// was tapped.
void UIFTUEOverlay::OnMouseUpContinueButton() {
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnFTUEFullScreenButtonClickedScriptEvent);
}

// Goes back to the label whose event called it, which keeps the panel looping.
void UIFTUEOverlay::OnCoreLoopAnimComplete() {
    coreLoopAnim->GotoAndPlayByLabel("LoopStart", 1);
}

void UIFTUEOverlay::LateUpdate() {
    const Sequence* active = FTUESettingsManager::GetActiveSequence();
    // A step resolves the elements it highlights only after it has set this overlay up, so they are lifted as they
    // come; a lifted element stays lifted until the overlay is reset for the next step or closes.
    if (const Step* step = active ? active->GetCurrentStep() : nullptr; step && step->UI) {
        LiftHighlightedElements(*step->UI);
    }
    if (positionOverrideEnabled && dynamicMoviePositionsInstance && active) {
        const std::string& sequenceId = active->ID.ToString();
        // A clip moved by the step's layout stays where it was put this frame, at the size it had.
        if (ApplyPositionOverrides(sequenceId)) {
            return;
        }
        ApplyScaleOverrides(sequenceId);
    }
    for (const DynamicMovieClipSpec::DynamicClipData& placed : dynamicMovieClipsWithAnchors) {
        // The pointer takes its target's visibility as well as its position: when the window
        // around the target is hidden, the pointer goes too, and it comes back with it. If either
        // of the two is gone, the pair is skipped.
        if (placed.parent && placed.clip) {
            placed.clip->SetPosition(placed.parent->GetTransform().Position());
            placed.clip->Object().SetActive(placed.parent->ActiveInHierarchy());
        }
    }
}

// Lists the parts that the template fills and the two button handlers it binds. What a step builds
// up while running, such as stepID, the placed clips and liftedElements, is not listed.
TSR_TYPE(UIFTUEOverlay, Window) {
    TSR_FIELD(dynamicMovieClips);
    TSR_FIELD(fullScreenButton);
    TSR_FIELD(inputBlocker);
    TSR_FIELD(backgroundDimmer);
    TSR_FIELD(narrativeDialogue);
    TSR_FIELD(narrativeTapToContinue);
    TSR_FIELD(infoDialogue);
    TSR_FIELD(infoTapToContinue);
    TSR_FIELD(infoWithArtDialogue);
    TSR_FIELD(infoWithArtTapToContinue);
    TSR_FIELD(tooltipDialogue);
    TSR_FIELD(featureUnlock);
    TSR_FIELD(textPanel);
    TSR_FIELD(coreLoop);
    // OnCreate and OnCoreLoopAnimComplete use the same label, so a new name has to be changed in
    // all three places.
    TSR_FIELD(coreLoopAnim).Clips("LoopStart");
    TSR_FIELD(infoDialogueText);
    TSR_FIELD(infoWithArtDialogueText);
    TSR_FIELD(infoWithArtCharacterBox);
    TSR_FIELD(infoWithArtCharacterPortraitAnchor);
    TSR_FIELD(narrativeDialogueText);
    TSR_FIELD(narrativeCharacterArtAnchor);
    TSR_FIELD(tooltipDialogueText);
    TSR_FIELD(featureUnlockText);
    TSR_FIELD(featureUnlockVFXAnchor);
    TSR_FIELD(textPanelTitle);
    TSR_FIELD(textPanelBody);
    TSR_METHOD(OnMouseUpFullScreenButton);
    TSR_METHOD(OnMouseUpContinueButton);
}

}  // namespace tsr
