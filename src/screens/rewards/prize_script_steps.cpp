#include <string>

#include "engine/base/build.h"
#include "engine/host/script.h"

#if TSR_DEVELOPER
#include "content/records/kelm_feature.h"
#include "save/current_player.h"
#include "save/player_data.h"
#endif

namespace tsr {
namespace {

// One line of the script language, run as a step of its own.
Routine Run(std::string_view text) {
    const ScriptLine line(text);
    return ScriptStep::Find(line.Step())(line);
}

// claim-daily-reward: waits for the prize window to offer the day's reward, opens its crate with Claim, takes the
// comic that it gave from its information, and leaves the coming days that follow with their Continue, all by
// touch, as a player does.
const ScriptStep kClaimDailyReward("claim-daily-reward", [](ScriptLine /*line*/) -> Routine {
    co_await Run("wait-state Popups PrizeNotification");
    co_await Run("tap UIPrizeNotifyPopup/btnClaim");
    co_await Run("wait-state Popups MainMenuPrizeNotificationComicInfo");
    co_await Run("tap UIComicInfo/btnContinue");
    co_await Run("wait-state Popups PrizeNotification");
    co_await Run("tap UIPrizeNotifyPopup/btnClaim");
    co_await Run("wait-state Popups Empty");
});

#if TSR_DEVELOPER
// daily-reward: opens daily rewards to the player and looks for the day's reward as a won battle does; a day that
// already has its reward gives nothing.
const ScriptStep kDailyReward("daily-reward", [](ScriptLine /*line*/) -> Routine {
    co_await Script::Await([] { return CurrentPlayerOrNull() ? "" : "No game yet."; });
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::DailyRewards);
    player.CheckForDailyRewards();
});
#endif

}  // namespace
}  // namespace tsr
