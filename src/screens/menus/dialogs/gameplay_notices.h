#pragma once

#include <optional>

#include "app/ui/dialogs/ui_text_dialog.h"

namespace tsr {

// The roster has no free comic slot. Below the most slots, it offers to buy more when the next purchase fits.
class UIComicCollectionFullWarning : public UITextDialog {
public:
    void OnLoad() override;
};

// Covers that the roster could not hold went to the rewards cache, for so many days.
class UICoversMovedToCache : public UITextDialog {
public:
    void OnLoad() override;
};

// How banked covers work, with the numbers of the comic shown.
class UIBankingCoversMoreInfoMessage : public UITextDialog {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;
};

// A comic reward went to the rewards cache instead of the roster.
class UIRewardSentToRewardsCache : public UITextDialog {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;
};

// Several comics could bank the cover: offers to choose in the upgrade screen.
class UIRewardsCacheBankTooManyComics : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// The only comic that could bank the cover holds as many as it may: offers to spend them.
class UIRewardsCacheMaxBankedCovers : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    void OnReleasedToPool() override;

private:
    std::optional<int64_t> comicInstanceId;
};

// A downed or locked hero cannot be lent as a team-up.
class UILockedForTeamUpPopup : public UITextDialog {
public:
    void OnLoad() override;
};

// A team-up's hero is on the enemy team.
class UITeamUpCharOnEnemyTeamNotification : public UITextDialog {
public:
    void OnLoad() override;
};

// No favourite hero of this rarity is chosen, so pack shards go to no one; shown once.
class UINoFavoriteHeroesPopup : public UITextDialog {
public:
    static constexpr char ksTransitionUINoFavoriteHeroesPopupDone[] = "NoFavoriteHeroesBack";

    void OnLoad() override;

protected:
    void OnDisable() override;
};

// An admin's action succeeded, with the texts that the member's screen gave.
class UIRemotePlayerDataSucceeded : public UITextDialog {
public:
    void OnLoad() override;
};

// An admin's action failed, with the texts that the member's screen gave.
class UIRemotePlayerDataError : public UITextDialog {
public:
    void OnLoad() override;
};

// Another player's data could not be loaded; names the player when known.
class UIRemotePlayerDataFailed : public UITextDialog {
public:
    std::string GetBody() override;
};

}  // namespace tsr
