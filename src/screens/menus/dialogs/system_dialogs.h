#pragma once

#include "app/ui/dialogs/ui_text_dialog.h"

namespace tsr {

// Shows the two tokens that its opener left in the game state.
class UISystemMessage : public UITextDialog {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;
};

// Says why an ability could not be used.
class UIAbilityActivationErrorMessage : public UITextDialog {
public:
    std::string GetTitle() override;
    std::string GetBody() override;
    void OnReleasedToPool() override;
};

// Says why the game could not be saved or loaded.
class UILoadSaveError : public UITextDialog {
public:
    void OnLoad() override;
    std::string GetBody() override;
    void OnReleasedToPool() override;
};

// Stays up, whatever the player does, while there is no connection.
class UINetworkConnectionWarning : public UITextDialog {
public:
    void OnLoad() override;
};

// Sends the player to the store page; this version can go no further.
class UIRequiredUpdate : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// Offers a newer version.
class UIRecommendedUpdate : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// Asks for a rating, now or later.
class UIRateMe : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// Asks before the tutorials are skipped.
class UIConfirmSkipTutorials : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

}  // namespace tsr
