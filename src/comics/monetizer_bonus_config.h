#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsr {

struct MonetizerBonusConfigData;

// The bonus that the game offers for a while after a purchase of currency, as its settings describe it.
class MonetizerBonusConfig {
public:
    // Null until the settings have loaded.
    static const MonetizerBonusConfigData* data();
    static bool Enabled();
    // Below 1 when the bonus never applies.
    static int64_t GetSecondsSinceLastPurchaseToGiveRewards();
    static int GetMinPlayerAgeToReceiveMonetizerBonus();
    // Whether to offer one more bonus today, after `iViewsToday` of them.
    static bool ShouldGiveOffer(int iViewsToday, bool bMonetized);
    // Whether the currency purchase screen tells of the bonus.
    static bool ShouldShowCurrencyPurchaseBonusRewardsBanner();
    // The desktop build has a help page of its own.
    static std::string GetCurrencyPurchaseBonusRewardsHelpURL();
    // A comic drawn from the named table by weight; empty when nothing can be drawn.
    static std::string GetReward(std::string_view table);
};

}  // namespace tsr
