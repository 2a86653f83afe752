#pragma once

#include "app/ui/generic_window.h"

// Windows that exist to do one thing when their state is entered.
namespace tsr {

// Reports that the first screen is up.
class UIAwake : public Window {
public:
    void OnLoad() override;
};

// Fires "Finished" as soon as any time has passed.
class UISplash : public Window {
public:
    void OnLoad() override;

private:
    static constexpr float kDisplayTimeSeconds = 0;

    void Update() override;

    float curDisplayTimeSeconds = 0;
};

// Starts the music of the menus.
class UIMenuMusic : public Window {
public:
    void OnLoad() override;
};

// Starts the music of a battle.
class UIGameBoardMusic : public Window {
public:
    void OnLoad() override;
};

// Carries out the pending deep link.
class UIDeepLinkTransition : public Window {
public:
    void OnLoad() override;
};

class HelpPopup;

// Closes itself as it loads: the help-popup manager shows the texts.
class UIHelpPopup : public GenericWindow<HelpPopup, UIHelpPopup> {
public:
    void OnLoad() override;
    void SetBlockInputUntilClosed(bool /*bLocked*/) {}
};

class HelpPopup : public UIHelpPopup {};

}  // namespace tsr
