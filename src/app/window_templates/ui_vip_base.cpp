/*
 * Holds what the VIP windows need that does not depend on their template parameters: the streak
 * offer and its end, reward comics, and countdown texts. Nothing is cached here: the player, the
 * settings and the server clock are asked again at each call, so two calls from one window may
 * give different answers.
 */
#include "app/window_templates/ui_vip_base.h"

#include <algorithm>
#include <stdexcept>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/server_time.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr::vip_base {

std::vector<HString> StreakRewardsToOffer(bool canDisplayIfEligible) {
    // The offer is already over at the exact moment of expiry, which matches the test in the
    // window's Update.
    if (!canDisplayIfEligible || ServerNow() >= StreakRewardExpiration()) {
        return {};
    }
    return ComicManager::GetVipLocalStreakRewards(VipItem());
}

std::shared_ptr<ComicWidgetSmallConfig> MakeComicConfig(std::string_view comicId, std::string_view textureSymbol,
                                                        bool earned) {
    const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
    if (!comic) {
        return nullptr;
    }
    auto config =
        std::make_shared<ComicWidgetSmallConfig>(comic, textureSymbol, ComicWidgetSmallConfig::kNoAmountOverride);
    config->earned = earned;
    return config;
}

DateTime ServerNow() {
    return server_time::Now();
}

DateTime StreakRewardExpiration() {
    return CurrentPlayer().GetVIPStreakRewardExpirationTime();
}

const std::string& VipItem() {
    return GameSettingsManager::settings().GetVipIapId();
}

std::string InitialReward(size_t index) {
    const std::vector<HString> initial = ComicManager::GetInitialVipRewards(VipItem());
    return index < initial.size() ? initial[index].ToString() : std::string();
}

Countdown CountdownTo(std::string_view textKey, DateTime end, DateTime now) {
    const TimeSpan left = end - now;
    // Whole seconds, rounded down: 90.7 seconds left count as 90, and an end that has passed
    // counts as 0.
    const int64_t seconds = std::max<int64_t>(0, left.Ticks() / TimeSpan::kTicksPerSecond);
    // The second value is a point in time, not a length: the wait until the next change is added
    // to `now`, so it must be compared with the same clock that `now` came from.
    return {LocalizationManager::LocalizeAndReplace(textKey, "${Countdown}", KelmUtilities::TimeToString(seconds)),
            now + UIMovieHelpers::GetNextTimeIntervalChange(left, true, false)};
}

void ClearForceDisplayVipPopup() {
    // Without a game state there is no flag to clear, and the call does nothing.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->forceDisplayVIPPopup = false;
    }
}

void NotImplemented(std::string_view operation) {
    throw std::logic_error("The VIP window does not implement " + std::string(operation) + ".");
}

}  // namespace tsr::vip_base
