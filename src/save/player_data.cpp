/*
 * Turns a blank record into a new player's: Initialize resets it, marks what is not known yet,
 * then hands out the balances of the game settings and adds the shard tables. The plain
 * constructor does none of this.
 */
#include "save/player_data.h"

#include <algorithm>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/walk.h"
#include "platform/platform_manager.h"

namespace tsr {

PlayerData::PlayerData() = default;

PlayerData::PlayerData(bool /*initialize*/) {
    Initialize();
}

PlayerData::~PlayerData() = default;

void PlayerData::Initialize() {
    if (!deviceID.empty()) {
        return;
    }
    // Has to come first, as it would wipe the values set below. The blank source does not run
    // Initialize, so this does not recurse.
    DeepCopy(*this, PlayerData());
    // From here on the check at the top can stop a second call from giving the balances again.
    deviceID = PlatformManager::GetPlatformUUID();
    nextInstanceID = kMinValidInstanceID;

    // Never yet, or not known yet.
    daysSinceDayZeroAtLastSignIn = -1;
    lastDayWonWithRuckus = -1;
    totalSpendUSDCents = -1;
    totalSpendUSDCentsUnverified = -1;
    lastVipRewardClaimAge = -1;
    lastVipRewardIndex = -1;
    monetizerBonusDay = -1;
    preferredTier = -1;

    oldFTUEProgress = std::make_shared<OldFTUEProgressSaveData>();
    oldSupportTutorialProgress = std::make_shared<SupportTutorialProgress>();
    shouldShowBattleEndSPBoostTutorial = true;
    shouldShowAbilityUseTutorial = true;
    canShowRateMeAlert = true;

    GiveStartingBalances();
    InitShardsTables();
}

void PlayerData::GiveStartingBalances() {
    const GameSettingsData& settings = GameSettingsManager::settings();

    healthPackResupplySeconds = settings.GetHealthPackResupplySeconds();
    // Starting packs above the maximum are passed on separately below: 7 with a maximum of 5 gives
    // 5 packs and 2 extra.
    const int packs = std::min(settings.startingHealthPacks, settings.maxHealthPacks);
    // Without a resupply time packs do not come back; an infinite rate could not be saved.
    const float packsPerSecond = healthPackResupplySeconds > 0 ? 1 / healthPackResupplySeconds : 0;
    healthPacks.Initialize(static_cast<float>(packs), packsPerSecond, 0, settings.maxHealthPacks,
                           settings.startingHealthPacks - packs, RecoveryType::Absolute);

    currencies.Overwrite(CurrencyType::Orix, settings.startingOrix);
    currencies.Overwrite(CurrencyType::HeroPoints, settings.startingHeroPoints);
    ruckusPoints = settings.startingRuckusPoints;
    currentComicSlots = settings.defaultComicSlots;
}

void PlayerData::ClearLocalData() {
    // The frame rate is all that is forgotten here; the record keeps its options.
    Options::ClearFPS();
}

}  // namespace tsr
