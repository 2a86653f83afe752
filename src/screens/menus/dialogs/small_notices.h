#pragma once

#include "app/ui/dialogs/ui_text_dialog.h"

namespace tsr {

// Says why an ability cannot be raised with this comic. The comic screen may give its own title and body.
class UICantUpgradeAbilityComicWarning : public UITextDialog {
public:
    std::string GetTitle() override;
    std::string GetBody() override;
};

// Says that a hero is already on the enemy team, by the name of its group.
class UICharOnEnemyTeamNotification : public UITextDialog {
public:
    void OnLoad() override;
};

// Says that a mission wants a hero of the group that the player chose.
class UIMatchesRequiredCharacterPlayGroupNotification : public UITextDialog {
public:
    void OnLoad() override;
};

// Says that a team-up's hero is already on the player's team.
class UITeamUpCharOnFriendTeamNotification : public UITextDialog {
public:
    void OnLoad() override;
};

// An alliance screen's error, with the texts that it gave, as they stand.
class UIAllianceViewError : public UITextDialog {
public:
    void OnLoad() override;
};

// The rewards cache can train a power with more than one comic: it offers to choose among them.
class UIRewardsCacheTrainTooManyComics : public UITextDialog {
public:
    void OnLoad() override;
    // The first option picks the comic that the upgrade screen starts on and fires "Train"; any other fires "Done".
    void OnOptionSelected(int buttonIndex) override;
};

// A store notice that the currency packs could not be listed; it drops the shortfall that it was opened for.
class UIIAPPopulateFailNotification : public UITextDialog {
public:
    void OnReleasedToPool() override;
};

}  // namespace tsr
