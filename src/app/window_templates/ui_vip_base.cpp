#include "app/window_templates/ui_vip_base.h"

#include <stdexcept>

#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr::vip_base {

std::vector<HString> StreakRewardsToOffer(bool canDisplayIfEligible) {
    if (!canDisplayIfEligible || ServerNow() >= StreakRewardExpiration()) {
        return {};
    }
    return ComicManager::GetVipLocalStreakRewards(GameSettingsManager::settings().GetVipIapId());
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
    return GameClient::GetCurrentServerTime();
}

DateTime StreakRewardExpiration() {
    return CurrentPlayer().GetVIPStreakRewardExpirationTime();
}

void ClearForceDisplayVipPopup() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->forceDisplayVIPPopup = false;
    }
}

void NotImplemented(std::string_view operation) {
    throw std::logic_error("The VIP window does not implement " + std::string(operation) + ".");
}

}  // namespace tsr::vip_base
