/*
 * Answers questions about the game's settings from the values that `GameSettingsValues` holds,
 * adding the rules that plain fields can't express: fallbacks, clamped indexes, running totals and
 * price conversion. The getters keep no state and compute their results anew on each call.
 * `CopyFrom` takes over another set of settings but keeps a group of this object's own values. The
 * comic slot prices come from two lists, the tiers first and the single steps after them.
 */
#include "content/game_settings/game_settings_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/dynamic_content.h"
#include "content/game_settings/game_settings_records.h"
#include "content/game_settings/game_settings_values.h"
#include "content/mission_progress.h"
#include "content/records/auth_types.h"
#include "content/records/currency_type.h"
#include "content/records/player_reward_type.h"
#include "content/records/purchaseable_items.h"
#include "content/records/support_roster_types.h"
#include "content/records/team_up_token.h"
#include "core/collections/lists.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "core/text/input_field_utils.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

// Returns a reference to one of its arguments' strings, so `fallback` must outlive the result; the
// callers pass member fields. An entry with an empty name counts as none.
const std::string& NameOrDefault(const SerializableDictionary<std::string, std::string>& names, std::string_view type,
                                 const std::string& fallback) {
    return type.empty() || names[type].empty() ? fallback : names[type];
}

}  // namespace

TSR_TYPE(GameSettingsData, GameSettingsValues) {}

void GameSettingsData::CopyFrom(const GameSettingsData& other) {
    // Takes over every value at once and sets the old ones aside, so a newly added setting is
    // copied by default. One that must stay this object's own has to be restored below.
    const GameSettingsValues own = std::exchange<GameSettingsValues>(*this, GameSettingsValues(other));
    chatRestrictedCharacterSet = own.chatRestrictedCharacterSet;
    localNotificationPlayWithMeWaitTimeDays = own.localNotificationPlayWithMeWaitTimeDays;
    localNotificationDailyReward1stMessageDayOffset = own.localNotificationDailyReward1stMessageDayOffset;
    localNotificationDailyReward2ndMessageDayOffset = own.localNotificationDailyReward2ndMessageDayOffset;
    localNotificationDailyReward3rdMessageDayOffset = own.localNotificationDailyReward3rdMessageDayOffset;
    dailyNotificationMessages = own.dailyNotificationMessages;
    dailyNotificationAction = own.dailyNotificationAction;
    playWithMeMessages = own.playWithMeMessages;
    playWithMeAction = own.playWithMeAction;

    // Puts this object's own value back before copying into it, so that the copy goes through
    // `ICopyableExtensions` into the existing value and not through the plain assignment above.
    const auto source = std::exchange(savedTeamsSettings, own.savedTeamsSettings);
    ICopyableExtensions::CopyFrom(savedTeamsSettings, source);
}

void GameSettingsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // The pictures are all listed under the settings' own group id; the label passed in is
    // ignored.
    const HString label = HString::Create(addressableGroupId());
    AddPictures(outList, label,
                std::array{teamUpTileFilePath, supportEquippedWidgetNoCharacterFilePath, orixIconFilePath,
                           heroPointsIconFilePath, healthPackIconFilePath, defaultVaultIconFilePath});
    AddPictures(outList, label, currencyIcons.Values());
    AddPictures(outList, label,
                std::array{costumeUnlockIconFilePath, defaultMapDialogueBackgroundFilePath, defaultPerkIconFilePath});
    AddPictures(outList, label, perkIconFilePaths.Values());
}

std::array<std::vector<int>, 2> GameSettingsData::cascadeSettleLimits() const {
    // The order is the team index that `GetCascadeSettleLimits` takes: 0 for the player's side, 1
    // for the enemy.
    return {friendyCascadeSettleLimits, enemyCascadeSettleLimits};
}

std::vector<int> GameSettingsData::GetCascadeSettleLimits(int team) const {
    // Returns a copy, because the array it picks from is a temporary.
    return At(cascadeSettleLimits(), team);
}

int GameSettingsData::GetLevelToMinAbilities(int starRating) const {
    const std::array levels = {levelToMinAbilities1Star, levelToMinAbilities2Star, levelToMinAbilities3Star,
                               levelToMinAbilities4Star, levelToMinAbilities5Star, levelToMinAbilities6Star};
    // Ratings outside 1 to 6 take the nearest end: 0 reads the 1-star level and 7 the 6-star one.
    return levels[std::clamp(starRating, 1, Count(levels)) - 1];
}

int GameSettingsData::GetLevelToMaxAbilities(int starRating) const {
    const std::array levels = {levelToMaxAbilities1Star, levelToMaxAbilities2Star, levelToMaxAbilities3Star,
                               levelToMaxAbilities4Star, levelToMaxAbilities5Star, levelToMaxAbilities6Star};
    return levels[std::clamp(starRating, 1, Count(levels)) - 1];
}

const std::vector<std::shared_ptr<TeamUpToken>>& GameSettingsData::GetStartingTeamUps() const {
    // The mission is checked on each call, so the answer changes as soon as it is completed.
    return mission_progress::IsCompleted(teamUpVeteranMission) ? veteranStartingTeamUps : startingTeamUps;
}

int GameSettingsData::GetPVPSkipOrixBonus(int skipCount) const {
    const std::vector<int>& costs = pvpSkipOrixCostProgression;
    // Skips beyond the list stay at its last value: with 10, 20 and 30, a count of 1 gives 20 and
    // a count of 5 gives 30. Without a list it is 0.
    return costs.empty() ? 0 : At(costs, std::min(skipCount, Count(costs) - 1));
}

const std::string& GameSettingsData::GetFXNameForShieldType(std::string_view type) const {
    return NameOrDefault(shieldTypeToFXNameTable, type, defaultShieldFXKey);
}

const std::string& GameSettingsData::GetSoundNameForShieldType(std::string_view type) const {
    return NameOrDefault(shieldTypeToSoundNameTable, type, defaultShieldSoundKey);
}

// Adds up the single steps only; the multi-slot tiers do not count towards the maximum.
int GameSettingsData::GetMaxComicSlots() const {
    int slots = 0;
    for (const ComicSlotPurchaseInfo& step : singleComicSlotPurchases) {
        slots += step.count;
    }
    return slots;
}

ComicSlotPurchaseInfo GameSettingsData::GetComicSlotPurchaseInfoForNextSlot(int slot, bool useLegacyPurchasing,
                                                                            int rosterTokensUsed) const {
    // Slots gained with roster tokens don't move the price on: slot 12 with 2 tokens used is
    // priced as 10 bought. More tokens than slots count as 0 bought.
    const int bought = std::max(slot - rosterTokensUsed, 0);
    return useLegacyPurchasing ? InternalGetLegacyComicSlotPurchaseInfoForNextSlot(bought)
                               : InternalGetMultiComicSlotPurchaseInfoForNextSlot(bought);
}

ComicSlotPurchaseInfo GameSettingsData::InternalGetLegacyComicSlotPurchaseInfoForNextSlot(int bought) const {
    int slots = 0;
    for (int step = 0; step < Count(singleComicSlotPurchases); ++step) {
        slots += singleComicSlotPurchases[step].count;
        // Matches only where a step ends exactly. With counts 1, 2 and 5 the totals are 1, 3 and
        // 8: 1 bought leads to the second step, 3 to the third, while 2 falls inside a step and
        // gives the empty info.
        if (slots == bought) {
            return ListExtension::GetItemAt(singleComicSlotPurchases, step + 1);
        }
    }
    return {};
}

ComicSlotPurchaseInfo GameSettingsData::InternalGetMultiComicSlotPurchaseInfoForNextSlot(int bought) const {
    int slots = 0;
    for (const ComicSlotPurchaseInfo& tier : multiComicSlotPurchases) {
        slots += tier.count;
        // Finds the tier that the next slot falls in. With counts 5 and 10, 4 bought is still in
        // the first tier, 5 is in the second and 15 is past both.
        if (bought < slots) {
            return tier;
        }
    }
    // Passes on the whole number bought, not what exceeds the tiers, because the single steps
    // count from their own beginning.
    return InternalGetLegacyComicSlotPurchaseInfoForNextSlot(bought);
}

int GameSettingsData::GetHTMLTextColorIndexNumComicCovers(int comics, int maxComics) const {
    // The first match wins, so the thresholds must run from high to low. With 10, 5 and 0, 7 free
    // slots give index 1. No free slots match none and take the last color, and an empty list
    // gives -1.
    const int index = ListExtension::FindIndex(
        freeSlotsTextColors,
        [free = maxComics - comics](const FreeSlotsTextColor& color) { return color.freeSlotsGreaterThan < free; });
    return index >= 0 ? index : Count(freeSlotsTextColors) - 1;
}

int GameSettingsData::GetNumPossibleChampionLevels(int rarity) const {
    return numPossibleChampionLevelsByRarity[rarity];
}

bool GameSettingsData::GetBankedCoversRequiredToUpgrade(int rarity, int& covers) const {
    // The result tells whether the rarity has an entry, which `covers` alone could not, since 0
    // may be a real value.
    return bankedCoversRequiredForUpgradeByRarity.TryGetValue(rarity, covers);
}

bool GameSettingsData::GetMaxBankedCoversByRarity(int rarity, int& covers) const {
    return maxBankedCoversByRarity.TryGetValue(rarity, covers);
}

int GameSettingsData::GetSupportRosterSortWeight(SupportRosterContext context, SupportRosterSortWeight weight) const {
    return supportRosterSortWeights[context][weight];
}

SerializableDictionary<CurrencyType, int64_t> GameSettingsData::GetCurrencyCost(
    const SerializableDictionary<CurrencyType, int64_t>& target) const {
    SerializableDictionary<CurrencyType, int64_t> cost;
    for (const auto& [currency, amount] : target) {
        const Currency& price = currencyCosts[currency];
        // Adds to what is there, since several targets may be paid in the same currency: 3 units
        // at 20 and 2 at 50 come to 160 of it.
        cost.GetOrAdd(price.currencyType) += amount * price.amount;
    }
    return cost;
}

int GameSettingsData::GetCurrencyMinPurchaseAmount(CurrencyType currency) const {
    return currencyMinPurchaseAmount[currency];
}

int GameSettingsData::GetWalletCapForCurrency(CurrencyType currency) const {
    return currencyWalletCaps[currency];
}

int GameSettingsData::GetRewardTypeDisplayPriority(PlayerRewardType rewardType) const {
    const int index = ListExtension::IndexOf(rewardTypeDisplayOrder, rewardType);
    // A type that the order leaves out gets a number past the enum's values, so it comes after
    // those listed.
    return index >= 0 ? index : static_cast<int>(PlayerRewardType::Count);
}

int GameSettingsData::GetAuthTokenRefreshAttempts(AuthConnectType authType) const {
    return authTokenRefreshAttempts[authType];
}

void GameSettingsData::GetCurrencyIconNames(CurrencyType currency, HString& name) const {
    name = currencyIconsNames[currency];
}

void GameSettingsData::GetCurrencyIcon(CurrencyType currency, FilePath& filePath) const {
    filePath = currencyIcons[currency];
}

const SpriteReference& GameSettingsData::GetPerkIconPath(std::string_view iconId) const {
    const FilePath* icon = iconId.empty() ? nullptr : perkIconFilePaths.Lookup(iconId);
    // Both branches are stored paths, so no temporary is made and the returned reference does not
    // point into one. An empty or unknown id shows the default icon.
    return (icon ? *icon : defaultPerkIconFilePath).Get();
}

// This character set is among the values that `CopyFrom` keeps, while the sets for player and
// alliance names are replaced by the copied ones.
InputValidator GameSettingsData::MakeChatInputCharValidator() const {
    return InputFieldUtils::MakeAllowedInputValidator(chatRestrictedCharacterSet);
}

InputValidator GameSettingsData::MakePlayerNameInputCharValidator() const {
    return InputFieldUtils::MakeAllowedInputValidator(playerNameRestrictedCharacterSet);
}

InputValidator GameSettingsData::MakeAllianceInputCharValidator() const {
    return InputFieldUtils::MakeAllowedInputValidator(allianceRestrictedCharacterSet);
}

}  // namespace tsr
