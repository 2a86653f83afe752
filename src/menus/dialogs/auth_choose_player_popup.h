#pragma once

#include <string>
#include <string_view>

#include "app/ui/window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// Shows two saves of the game, the server's and the device's, in two steps, and lets the player keep the device's or
// replace it with the server's. The first step shows the server's save; the second the device's, which would be
// replaced.
class AuthChoosePlayerPopup : public Window {
public:
    static constexpr char authMethodFacebook[] = "Facebook";
    static constexpr char authMethodGoogle[] = "GoogleSignIn";
    static constexpr char authMethodEmail[] = "Email";

    void SetInfo(std::string_view sAuthMethod, std::string_view sLocalName, std::string_view sLocalAllianceName,
                 int iLocalNumComics, std::string_view sRemoteName, std::string_view sRemoteAllianceName,
                 int iRemoteNumComics);
    // Redraws the current step.
    void Refresh();

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void SetUIPlatform() {}
    void AnimInComplete() {}
    void AnimOutComplete();

    bool IsInReplaceState() const { return inReplaceState; }

protected:
    // The player's choice, once the popup has eased out.
    virtual void OnLoadRemoteSave() = 0;
    virtual void OnCancel() = 0;

    std::string remotePlayerName;
    std::string remoteAllianceName;
    float remoteNumComics = 0;
    std::string localPlayerName;
    std::string localAllianceName;
    float localNumComics = 0;
    std::string m_sAuthMethod = authMethodFacebook;
    bool inReplaceState = false;
    bool loadRemoteSave = false;
    bool cancelled = false;

private:
    TSR_REFLECTED(AuthChoosePlayerPopup);

    void OnCreate() override;
    void OnEnable() override;
    void OnConfirmClicked();
    void OnCancelClicked();
    void UpdateForChooseState();
    void UpdateForReplaceState();
    void ShowPlayer(std::string_view name, std::string_view allianceName);

    Ref<Label> title, desc, playerName, allianceName, btnConfirmLabel, btnCancelLabel;
    Ref<TSRButton> btnConfirm, btnCancel, btnClose;
    Ref<SimpleAnimator> top;
};

// The popup over a save that the server offers in place of the device's: "ConfirmLoad" opens it.
class UIAuthConnectConfirmLoad : public AuthChoosePlayerPopup {
public:
    void OnLoad() override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

    static void OnLoadRemoteSaveSelected();
    static void OnCancelSelected();

private:
    void OnLoadRemoteSave() override { OnLoadRemoteSaveSelected(); }
    void OnCancel() override { OnCancelSelected(); }
};

}  // namespace tsr
