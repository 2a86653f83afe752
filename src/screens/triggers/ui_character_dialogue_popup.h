#pragma once

#include <optional>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/window.h"
#include "engine/base/math.h"
#include "triggers/help_popup_manager.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class TSRButton;

// The help popup screen that tells a character's dialogue: who speaks, their portrait on their side, and the lines,
// in a box that leaves the board below free to play; a help without a dialogue shows its title and body there. A
// popup that has nothing to say is done as the screen loads.
// The machines open it on "HelpPopup"; it closes on "HelpPopup.Done", which tells the help popups the popup is over.
class UICharacterDialoguePopup : public Window, public IHelpPopupScreen, public IOverlayBindingHandler {
public:
    // Return, Space and Escape press the button while it shows and takes a tap.
    bool TakeOverlayBinding(std::string_view bindingName) override;
    void OnLoad() override;
    void OnReleasedToPool() override;
    void BlockInputUntilClosed() override;
    void OnDonePressed();
    void OnBoxPressed();

private:
    TSR_REFLECTED(UICharacterDialoguePopup);

    void Update() override;
    // Shows the help popups' active popup, or ends it when it has nothing to tell.
    void ShowCurrentPopup();
    // Closes without ending a popup: the one shown has gone already.
    void CloseQuietly();
    // What the layout of the window mode shows: landscape leaves the portrait out. In portrait the box stands beside
    // the board while a battle is on, and in the middle of the width on a screen without one.
    void Layout();

    Ref<SceneObject> dialogueBox;
    Ref<SceneObject> portraitLeft;
    Ref<Image> portraitLeftImage;
    Ref<SceneObject> portraitRight;
    Ref<Image> portraitRightImage;
    Ref<Label> speakerName;
    Ref<Label> dialogueText;
    Ref<TSRButton> btnDone;

    // What it shows, to tell when the help popups have moved on without it.
    std::optional<HelpPopupInfo> shown;
    // The box's place beside the board, as the template gives it.
    struct Place {
        Vec2 anchorMin, anchorMax, pivot, position;
    };
    std::optional<Place> boardPlace;
    bool hasPortrait = false;
    bool portraitOnRight = false;
    bool closing = false;
    // Asked to close by the help popups; it does so in its next frame, unless they have moved on meanwhile.
    bool closeRequested = false;
};

}  // namespace tsr
