/*
 * Reads the purchase bonus settings from the global cache and makes the two random decisions that
 * rest on them: whether to offer a bonus and which comic to give. Nothing is kept between calls,
 * and each method has a plain fallback for when the settings are absent.
 */
#include "comics/monetizer_bonus_config.h"

#include <limits>

#include "comics/comic_holders.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/global_cache.h"
#include "content/records/comic_records.h"
#include "content/records/global_cache_manager_data.h"
#include "core/random/pseudo_random.h"
#include "engine/device/device.h"
#include "engine/scene/random.h"

namespace tsr {

const MonetizerBonusConfigData* MonetizerBonusConfig::data() {
    return global_cache::Data().monetizerBonusConfigData;
}

bool MonetizerBonusConfig::Enabled() {
    return data() && data()->enabled;
}

int64_t MonetizerBonusConfig::GetSecondsSinceLastPurchaseToGiveRewards() {
    // With a setting of 7 days and a day of 86400 seconds this gives 604800.
    return data() ? data()->daysSinceLastPurchaseToGiveRewards * GameSettingsManager::settings().GetSecInDay() : 0;
}

int MonetizerBonusConfig::GetMinPlayerAgeToReceiveMonetizerBonus() {
    return data() ? data()->minPlayerAgeToReceiveMonetizerBonus : 0;
}

// The entries are thresholds: the first that allows so many bonuses today gives the chance.
bool MonetizerBonusConfig::ShouldGiveOffer(int iViewsToday, bool bMonetized) {
    if (!data()) {
        return false;
    }
    const auto& entries = bMonetized ? data()->displayProbabilityMonetizer : data()->displayProbabilityNonMonetizer;
    for (const auto& entry : entries) {
        // List order matters, since the first match ends the search. With view counts 2 and 5, a
        // player at 3 views skips the first entry and gets the second's probability; at 6 views no
        // entry matches and no offer is made.
        if (entry && entry->viewCount >= iViewsToday) {
            // A probability of zero fails here without using up a random number.
            return entry->probability > std::numeric_limits<float>::min() &&
                   GlobalRandom::UniformRandomFloat32() < entry->probability;
        }
    }
    return false;
}

bool MonetizerBonusConfig::ShouldShowCurrencyPurchaseBonusRewardsBanner() {
    return data() && data()->showCurrencyPurchaseBonusRewardsBanner;
}

std::string MonetizerBonusConfig::GetCurrencyPurchaseBonusRewardsHelpURL() {
    if (!data()) {
        return {};
    }
    return (engine::Device::Get().IsDesktop() ? data()->currencyPurchaseBonusRewardsHelpURLPC
                                              : data()->currencyPurchaseBonusRewardsHelpURL)
        .ToString();
}

std::string MonetizerBonusConfig::GetReward(std::string_view table) {
    const auto* entries = data() ? data()->dropTables.Lookup(HString::Create(table)) : nullptr;
    if (!entries || entries->empty()) {
        return {};
    }
    float sum = 0;
    std::string fallback;
    for (const auto& entry : *entries) {
        if (entry) {
            sum += entry->weight;
            // Remembers the last entry whose weight is above -1, for a draw that the second loop
            // does not settle.
            fallback = entry->weight > -1 ? entry->comicID.ToString() : fallback;
        }
    }
    // Weights that add up to nothing leave no range to draw from.
    if (sum <= std::numeric_limits<float>::min()) {
        return {};
    }
    const float target = sum * Random::Rules().Value();
    float running = 0;
    for (const auto& entry : *entries) {
        // Entries own consecutive stretches of the sum. With weights 1 and 3 and a random value of
        // 0.5, the target is 2: the first entry reaches 1 and is passed, the second reaches 4 and
        // is drawn.
        if (entry && target <= (running += entry->weight)) {
            return entry->comicID.ToString();
        }
    }
    // Reached when rounding leaves the running total just short of the target.
    return fallback;
}

}  // namespace tsr
