#pragma once

#include "app/ui/dialogs/ui_text_dialog.h"
#include "rewards/reward_claim_context.h"

namespace tsr {

// Asks before a battle breaks the player's shield. Confirming, for a mission of a leaderboard, asks the server to
// break it and fires "Break"; the reply fires "DoneBreakingShield". Anything else fires "Done".
class UIConfirmBreakShield : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// Says that the shield could not be broken, so no battle starts.
class UIBreakShieldFailedNotification : public UITextDialog {
public:
    void OnLoad() override;
};

// Asks before joining an alliance event's leaderboard.
class UIJoinLeaderboardNotification : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;

private:
    // Taken from the game state at load, which it leaves clear.
    std::string leaderboardGuid;
};

// An alliance event needs an alliance: offers the alliance screen.
class UINotInAllianceNotification : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// Asks before recruiting an owned hero again with shards.
class UIConfirmRecruitAgainPopup : public UITextDialog {
public:
    static constexpr char ksTransitionDone[] = "ConfirmRecruitAgain_Done";

    void OnLoad() override;
    std::string GetBody() override;
    void OnOptionSelected(int buttonIndex) override;

private:
    // The body could be made from the inputs.
    bool bodyReady = false;
};

// Asks before selling the comic of a rare hero; the answer goes to `comicFinishPendingConsumption`. Dismissed, it
// writes none.
class UIConsumeRareCharacterWarning : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// The same for a sale of everything, which always answers: Cancel unless confirmed.
class UIConsumeRareCharacterWarningSellAll : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    void OnReleasedToPool() override;

    PendingComicConsumption result = PendingComicConsumption::Cancel;
};

// Asks before a store offer's tokens are spent at once on a pack.
class UIQuickClaimConfirmation : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// A cover claimed from the rewards cache could do more than recruit: asks which. The answer goes to
// `UIRewardsCacheConfirmContinueWithRewardClaimContext`, None when dismissed.
class UIRewardsCacheRecruitConfirmation : public UITextDialog {
public:
    void OnLoad() override;
    std::string GetBody() override;
    void OnOptionSelected(int buttonIndex) override;

    RewardClaimContext primaryButtonClaimContext = RewardClaimContext::None;
};

// Asks before an alliance's admin removes a member; confirming tells the member's screen.
class UIRemotePlayerDataConfirmKick : public UITextDialog {
public:
    static constexpr char ksTargetWindow[] = "UIRemotePlayerData";
    static constexpr char ksEventName[] = "ConfirmKick";

    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    // Names the member who would be removed, as they wrote their name.
    std::string GetBody() override;
};

// Asks before an alliance's admin promotes a member.
class UIRemotePlayerDataConfirmPromote : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

}  // namespace tsr
