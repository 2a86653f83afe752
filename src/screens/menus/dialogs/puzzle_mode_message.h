#pragma once

#include "app/ui/window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The help popup that opens a puzzle mission by stating what wins it. The machines open it on
// "PuzzleModeMessagePopup" and close it on its "Done", which also tells the help popups that it is over.
class UIPuzzleModeMessagePopup : public Window {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // Continue, and the controller's action and cancel: the box leaves, then the popup is done.
    void DoneClicked();

private:
    TSR_REFLECTED(UIPuzzleModeMessagePopup);

    void OnCreate() override;
    void AddClipEvents();
    void OnEntryComplete();
    void OnClosingComplete();
    // Fires "Done" and tells the help popups, once.
    void Finish();

    Ref<SimpleAnimator> topBox;
    Ref<TSRButton> btnContinue;
    Ref<Label> txtTitleText;
    bool closing = false;
    bool finished = false;
};

}  // namespace tsr
