#pragma once

#include <string>

#include "app/ui/dialogs/ui_text_dialog.h"
#include "screens/rewards/comic_confirmation.h"

namespace tsr {

// A champion level that could go to several of the player's comics of the hero: asks, and opens the level choice with
// the most advanced of them picked.
class UIRewardsCacheLevelTooManyComics : public UITextDialog {
public:
    static constexpr char kBodyToken[] = "UI_RewardsCacheLevelTooManyComics_Body";
    static constexpr char kButtonToken[] = "UI_RewardsCacheLevelTooManyComics_Button";

    void OnLoad() override;
    std::string GetBody() override;
    void OnOptionSelected(int buttonIndex) override;

private:
    TSR_REFLECTED(UIRewardsCacheLevelTooManyComics);
};

// Asks before one cover of the rewards cache is sold, with what it gives; a rare cover passes the rare-cover warning
// first. The answer goes to `UIRewardsCacheConfirmContinueWithSell`, and "Sell" or "Cancel" closes it; so does the
// cover's expiry, as a cancel, with the warning over it.
class UIRewardsCacheSellConfirmation : public ComicConfirmation {
public:
    void OnReleasedToPool() override;
    void InternalLoad() override;
    void InternalUpdate() override;
    bool SelectedSell() override;
    void AnimOutComplete() override;

private:
    TSR_REFLECTED(UIRewardsCacheSellConfirmation);

    // The cover asked about came to its end while it was open: it is closing as a cancel.
    bool endedUnanswered = false;
};

}  // namespace tsr
