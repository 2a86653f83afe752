/*
 * Puts up a message or question whose texts come from the caller. ShowMessage leaves the title and
 * body in the game state and the rest in one request for the whole file, then fires the trigger,
 * and the dialog reads both back as it loads. The request must last beyond OnLoad, because its
 * callback is called when an option is chosen.
 */
#include "app/ui/dialogs/ui_generic_text_dialogue.h"

#include "app/ui/ui_manager.h"
#include "engine/reflect/describe.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// What the next showing is asked for, beside the texts in the game state.
struct Request {
    std::string cachedButton1Text;
    std::string cachedButton2Text;
    // Empty means that the caller did not say, which OnLoad takes as shown.
    std::optional<bool> cachedShowDismissButton;
    Delegate<void(int)> cachedOnSelectedOptionCallback;
};

Request request;

void StoreTexts(std::string_view title, std::string_view body) {
    GameStateData::Inst()->genericTextDialogueTitle = title;
    GameStateData::Inst()->genericTextDialogueBody = body;
}

}  // namespace

TSR_TYPE(UIGenericTextDialogue, UITextDialog) {}

void UIGenericTextDialogue::ShowMessage(std::string_view localizedTitle, std::string_view localizedBody,
                                        std::string_view button1Text, std::string_view button2Text,
                                        Delegate<void(int)> onSelectedOptionCallback,
                                        std::optional<bool> showDismissButton) {
    StoreTexts(localizedTitle, localizedBody);
    // The texts are copied, since the caller's views need not last until the dialog loads.
    request = {std::string(button1Text), std::string(button2Text), showDismissButton,
               std::move(onSelectedOptionCallback)};
    UIManager::TriggerTransition(UITrigger::kShowGenericTextDialogue);
}

std::string UIGenericTextDialogue::GetTitle() {
    return GameStateData::Inst()->genericTextDialogueTitle;
}

std::string UIGenericTextDialogue::GetBody() {
    return GameStateData::Inst()->genericTextDialogueBody;
}

void UIGenericTextDialogue::OnLoad() {
    // The base goes first: it clears the modes and hides both options, which would undo a mode set
    // before it.
    UITextDialog::OnLoad();
    const bool showDismiss = request.cachedShowDismissButton.value_or(true);
    if (request.cachedButton1Text.empty()) {
        SetDoneButtonVisibility(showDismiss);
    } else if (request.cachedButton2Text.empty()) {
        SetSingleButtonMode(request.cachedButton1Text, showDismiss);
    } else {
        SetTwoButtonMode(request.cachedButton1Text, request.cachedButton2Text, showDismiss);
    }
}

void UIGenericTextDialogue::OnOptionSelected(int buttonIndex) {
    // The dialog has faded by now, so it must close whatever the callback does.
    Guarded("a dialog's callback", [&] { request.cachedOnSelectedOptionCallback(buttonIndex); });
    // The base fires nothing itself after an option.
    UIManager::TriggerTransition(uiTrigger);
}

void UIGenericTextDialogue::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    StoreTexts({}, {});
    request = {};
}

}  // namespace tsr
