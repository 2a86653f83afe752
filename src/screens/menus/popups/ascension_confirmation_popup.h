#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class SimpleAnimator;
class TextDialogueAscension;
class TSRButton;

// Confirms a hero's ascension with the sacrifice chosen, or sends the player to choose one. It raises flags in
// `GameStateData` for the character screen, which does the ascension.
class UIAscensionConfirmationPopup : public GenericWindow<TextDialogueAscension, UIAscensionConfirmationPopup> {
public:
    void OnCreate() override;
    void OnLoad() override;

    void OnConfirmAscension();
    void OnSelectSacrifice();
    void GoBack();

private:
    TSR_REFLECTED(UIAscensionConfirmationPopup);

    bool confirmed = false;
};

// The ascension popup's view: the sacrifice's slot, the three buttons and the ascension's effect.
class TextDialogueAscension : public UIAscensionConfirmationPopup {
public:
    void OnBindingDown(std::string_view bindingName) override;

    void SetSelectedComic(const ComicWidgetSmallConfig& config);
    void ClearSelectedComic();
    void AddIgnorableBinding(std::string binding) { ignorableBindings.push_back(std::move(binding)); }
    void OnCloseClicked();
    void OnAscendClicked();
    void OnSacrificeClicked();

    std::string UITrigger = "Back";
    std::string UIAscensionTrigger = "Ascend";
    std::string UISacrificeTrigger = "Sacrifice";

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    TSR_REFLECTED(TextDialogueAscension);

    void OnAnimOutComplete();
    void OnEffectHalfway();
    void OnEffectComplete();

    Ref<engine::Label> title;
    Ref<engine::Label> confirmButtonLabel;
    Ref<TSRButton> btnClose;
    Ref<TSRButton> btnOption1;
    Ref<TSRButton> btnSacrifice;
    Ref<SceneObject> noComic;
    Ref<ComicCoverWidget> selectedComic;
    Ref<ComicCoverWidget> ascensionVFXComic;
    Ref<SimpleAnimator> top;
    std::vector<std::string> ignorableBindings;
    bool closing = false;
};

}  // namespace tsr
