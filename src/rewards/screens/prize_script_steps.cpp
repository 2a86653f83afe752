#include "engine/base/build.h"

#if TSR_DEVELOPER

#include "engine/host/script.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

// daily-reward: opens daily rewards to the player and looks for the day's reward as a won battle does; a day that
// already has its reward gives nothing.
const ScriptStep kDailyReward("daily-reward", [](ScriptLine /*line*/) -> Routine {
    co_await Script::Await([] { return CurrentPlayerOrNull() ? "" : "No game yet."; });
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::DailyRewards);
    player.CheckForDailyRewards();
});

}  // namespace
}  // namespace tsr

#endif
