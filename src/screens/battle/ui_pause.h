#pragma once

#include "app/ui/window.h"

namespace tsr {

class SimpleAnimator;

// Holds the game still while it is open, and offers the options or a retreat.
class UIPause : public Window {
public:
    static constexpr char retreatEvent[] = "RetreatEvent";

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

private:
    TSR_REFLECTED(UIPause);

    void OnClose();
    void OnOptionsClicked();
    void OnRetreatClicked();
    void OnRetreatConfirmClick();
    void OnRetreatCancelClick();
    // The button that Return presses, drawn selected; the arrows move from it to the others.
    static void SelectForKeys(const Ref<SceneObject>& button);

    Ref<SimpleAnimator> top;
    Ref<SceneObject> resumeButton, retreatButton, optionsButton, retreatCloseButton;
    Ref<SceneObject> txtPrompt, btnPromptYes, btnPromptNo;
    bool hasPaused = false;
};

}  // namespace tsr
