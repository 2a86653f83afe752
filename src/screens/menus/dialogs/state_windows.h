#pragma once

#include "app/ui/window.h"

namespace tsr {

// An invisible window whose state restarts the game at once: the loading stage comes back.
class UIReboot : public Window {
public:
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;

private:
    TSR_REFLECTED(UIReboot);
};

// An invisible window whose state joins the leaderboard in `UIJoinLeaderboardLeaderboardGuid`; the reply leads on.
// With none, it fires "FailedJoiningLeaderboard" and sends nothing.
class UIJoinLeaderboardSilently : public Window {
public:
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;

private:
    TSR_REFLECTED(UIJoinLeaderboardSilently);
};

}  // namespace tsr
