/*
 * Takes a character through the champion stage: unlocking the status, gaining champion levels from
 * shards, comics or banked covers, claiming their rewards, and ascending to the next rarity. The
 * ways of gaining a level meet in InternalAddChampionLevel, which counts covers for an ascended
 * character and otherwise raises the level at once. Ranks are not stored but derived from the
 * display level, so a change to the levels per rank has to move the display level too. Paying for
 * an unlock or a level is left to the callers.
 */
#include <algorithm>

#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "content/records/rarity.h"
#include "content/records/script_events.h"
#include "content/records/spend_records.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "engine/base/log.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_game_state.h"
#include "heroes/hero_owner.h"
#include "heroes/hero_release.h"
#include "heroes/hero_reports.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_xp_state.h"

namespace tsr {
namespace {

namespace Script = ScriptEventComparatorConstants;

int AwardPlayerXP(PlayerXPEvent event, int rarity) {
    // The event takes a value one lower than the rarity, so rarity 4 is passed as 3.
    return HeroOwner::Current().GetPlayerXPState().AwardXPForEvent(event, rarity - 1);
}

}  // namespace

// A character with no price in any currency cannot be unlocked. Its ability levels must be used up
// exactly, and its display level must have reached the cap that those abilities allow.
bool CharacterProgressData::CanUnlockChampionStatus() const {
    const CharacterBaseData& definition = Definition();
    const bool hasPrice = definition.GetChampionUnlockCostOrix() != 0 ||
                          definition.GetChampionUnlockCostHeroPoints() != 0 ||
                          definition.GetChampionUnlockCostCommandPoints() != 0;
    return !isChampion && hasPrice && GetTotalAbilityLevels(false) == definition.GetMaxLevel() &&
           GetCurrentDisplayLevel() ==
               definition.GetDisplayLevelForEffectiveLevel(std::max(effectiveLevel, LevelCapFromAbilities()));
}

bool CharacterProgressData::CanAffordToUnlockChampionStatus() const {
    bool orix = false, heroPoints = false, commandPoints = false;
    int cost = 0;
    if (!Definition().GetChampionUnlockCostInfo(orix, heroPoints, commandPoints, cost)) {
        return false;
    }
    // One currency is checked: orix goes before hero points, and command points are what remains.
    const CurrencyType currency = orix         ? CurrencyType::Orix
                                  : heroPoints ? CurrencyType::HeroPoints
                                               : CurrencyType::CommandPoints;
    return HeroOwner::Current().GetCurrency(currency) >= cost;
}

// Checks neither CanUnlockChampionStatus nor the price, so the caller must do both first. The
// early return keeps the XP from being awarded twice.
bool CharacterProgressData::UnlockChampionStatus() {
    if (isChampion) {
        return false;
    }
    const int xp = AwardPlayerXP(PlayerXPEvent::ChampionCharacter, GetRarityValue());
    HeroReports::Get().OnChampionXPGained(Definition().GetCharacterRecruitmentGroup(), GetRarityValue(), xp);
    isChampion = true;
    ui_requests::BroadcastEvent(Script::kOnCharacterChampionedScriptEvent, {GetRarityValue()});
    return true;
}

// A non-champion has rank -1 and a new champion at the normal maximum level has rank 0. With 2
// display levels per rank, 5 levels above that maximum give 5 / 2 = 2. A setting of 0 gives rank 0
// instead of a division by zero.
int CharacterProgressData::GetCurrentChampionRank() const {
    if (!isChampion) {
        return -1;
    }
    const int perRank = HeroOwner::Current().GetDisplayLevelsAwardedForChampionLevel(GetRarityValue());
    const int gained = GetCurrentDisplayLevel() - Definition().GetMaxPossibleDisplayLevel();
    return std::min(perRank == 0 ? 0 : gained / perRank, Definition().GetNumPossibleChampionLevels());
}

bool CharacterProgressData::IsAtMaxChampionLevel() const {
    return GetCurrentDisplayLevel() >= Definition().GetMaxPossibleDisplayChampionLevel();
}

// True does not always mean a new level: for an ascended character it may only mean that a cover
// was counted. xpEarned is left alone on some paths, so callers should set it first.
bool CharacterProgressData::InternalAddChampionLevel(int& xpEarned) {
    const CharacterBaseData& definition = Definition();
    const int coverCost = definition.GetAscendedLevelCoverCost();
    if (isAscended && ascendedCovers < coverCost) {
        xpEarned = AwardPlayerXP(PlayerXPEvent::AddAscendedCover, GetRarityValue());
        // With a cost of 3, the first two calls bring the count to 1 and 2 and stop here; the
        // third reaches 3 and goes on to the level.
        if (++ascendedCovers < coverCost) {
            return true;
        }
    }

    const int cap = definition.GetMaxPossibleEffectiveChampionLevel();
    const int steps = HeroOwner::Current().GetDisplayLevelsAwardedForChampionLevel(GetRarityValue());
    bool rose = true;
    // One champion level may span several display levels. Each step aims at the next effective
    // level, and the loop ends early when a step awards no XP, for example at the cap.
    for (int step = 0; rose && step < steps; ++step) {
        rose = AwardXPToLevel(definition.GetNextEffectiveLevel(effectiveLevel), cap, true, false, false) > 0;
    }

    if (isAscended) {
        // The covers are used up by the level, so the count starts over for the next one.
        ascendedCovers -= coverCost;
    } else {
        // An ascended character gets its XP for each cover above instead.
        xpEarned = AwardPlayerXP(PlayerXPEvent::ChampionLevelCharacter, GetRarityValue());
    }
    NotifyLevelChanged();
    return rose;
}

bool CharacterProgressData::CanAddChampionLevelWithShards() const {
    // For an ascended character this is the rarity of its base form, so both the allowed rarities
    // and the shard cost follow the base form.
    const int rarity = GetBaseRarityValue();
    return std::ranges::count(ShardSettingsManager::GetAllowedCharacterRarities(), rarity) > 0 &&
           CanGainChampionLevel() &&
           HeroOwner::Current().GetShards(ShardType::Character, Definition().GetCharacterRecruitmentGroup()) >=
               ShardSettingsManager::GetSpendActionCost(rarity);
}

// Neither this method nor InternalAddChampionLevel deducts the shards. When the check fails,
// xpEarned keeps its value.
bool CharacterProgressData::AddChampionLevelWithShards(int& xpEarned) {
    return CanAddChampionLevelWithShards() && InternalAddChampionLevel(xpEarned);
}

// Sets rewardIndex in every case, to -1 when the character cannot gain a level.
bool CharacterProgressData::CanAddChampionLevelWithComic(int& rewardIndex) const {
    rewardIndex = CanGainChampionLevel() ? FindFirstMatchingComicInRewardCache() : -1;
    return rewardIndex >= 0;
}

// The index tells the caller which reward comic was matched; the comic is not removed from the
// reward cache here.
bool CharacterProgressData::AddChampionLevelWithComic(int& rewardIndex, int& xpEarned) {
    return CanAddChampionLevelWithComic(rewardIndex) && InternalAddChampionLevel(xpEarned);
}

int CharacterProgressData::ClaimChampionLevelsForBankedCovers() {
    int claims = 0;
    for (bool claimed = true; claimed && numBankedCovers > 0; --numBankedCovers) {
        // Read before the level is added, because the reward is looked up by the rank being left:
        // going from rank 0 to 1 claims the reward listed for 0.
        const int rank = GetCurrentChampionRank();
        int xpEarned = 0;
        if (!CanGainChampionLevel() || !InternalAddChampionLevel(xpEarned)) {
            Log::Error("ClaimChampionLevelsForBankedCovers: can't add champion level");
            // Leaving by break skips the decrement, so the cover that could not be used stays
            // banked.
            break;
        }
        // An ascended hero needs several covers for one level, and is rewarded only for the last.
        if (!isAscended || ascendedCovers == 0) {
            // The last argument is true for the final banked cover alone, so a run over several
            // covers reports consumed covers at most once.
            claimed = ClaimChampionReward(Definition().GetChampionLevelReward(rank),
                                          LocalizationManager::Localize("UI_BankingCovers_Champion_LevelRewards_Title"),
                                          Definition().GetCharacterRecruitmentGroup(), xpEarned, "", true,
                                          numBankedCovers == 1);
            ++claims;
        }
    }
    ui_requests::BroadcastEvent(Script::kOnBankedCoversChangedScriptEvent);
    return claims;
}

// Expects the level to have been added already, since it reports the current display level. If the
// reward is not granted, it answers false and sends no report.
bool CharacterProgressData::ClaimChampionReward(std::string_view rewardComicId, std::string_view title,
                                                std::string_view group, int xpEarned, std::string_view appliedCoverId,
                                                bool usedBanked, bool sendBankedAnalytics) {
    const EarnedFromData earnedFrom(EarnedFrom::ChampionReward, group, GetRarityValue(), GetIdentifier(),
                                    Definition().GetCharacterRecruitmentGroup());
    const std::optional<int64_t> amount =
        Deref(HeroComics::Find()).GrantChampionReward(rewardComicId, title, earnedFrom);
    if (!amount) {
        return false;
    }
    const int level = GetCurrentDisplayLevel();
    // A consumed cover is reported only if it came from the bank or is named by its ID.
    if (sendBankedAnalytics && (usedBanked || !appliedCoverId.empty())) {
        ReportConsumedCover(earnedFrom, SpentOn::Champion_level, std::to_string(level), appliedCoverId, usedBanked,
                            std::max(0, level - 1), 0);
    }
    HeroReports::Get().OnChampionLevel(static_cast<int>(earnedFrom.rewardType), *amount, group, appliedCoverId, level,
                                       usedBanked, xpEarned);
    return true;
}

// Keeps a champion's rank when the number of display levels per rank changes. At rank 3, going
// from 1 to 2 moves level 103 to 106; above a normal maximum of 100 that is 6 / 2 = 3 again. The
// rank is computed with the player's setting, so it is right only while that still equals the
// previous value.
void CharacterProgressData::SetDisplayLevelsPerChampionLevel(int previous, int current) {
    const int rank = GetCurrentChampionRank();
    if (previous == current || rank < 1) {
        return;
    }
    const CharacterBaseData& definition = Definition();
    const int level = GetCurrentDisplayLevel() + rank * (current - previous);
    // A result outside the loaded level range is dropped, and the character keeps its level.
    if (level >= definition.GetMaxPossibleDisplayLevel() &&
        level <= definition.GetDisplayLevelForEffectiveLevel(definition.GetMaxLoadedEffectiveLevel())) {
        InternalMigrationOnlySetDisplayLevel(level);
    }
}

// Goes up by whole champion levels, so it may end above displayLevel when one of them spans
// several display levels. An ascended character passes through its covers on the way, and the loop
// ends when no level can be added.
void CharacterProgressData::AddChampionLevelsUpTo(int displayLevel) {
    int xpEarned = 0;
    while (isChampion && GetCurrentDisplayLevel() < displayLevel && InternalAddChampionLevel(xpEarned)) {
    }
}

void CharacterProgressData::SetChampMax() {
    AddChampionLevelsUpTo(Definition().GetMaxPossibleDisplayChampionLevel());
}

const CharacterBaseData& CharacterProgressData::BaseForm() const {
    if (!isAscended) {
        return Definition();
    }
    return Deref(CharacterManager::GetData(CharacterManager::GetAscendedCharacterBaseIdentifier(GetIdentifier())));
}

int CharacterProgressData::GetBaseRarityValue() const {
    return BaseForm().GetRarityValue();
}

bool CharacterProgressData::CanAscend() const {
    const CharacterBaseData& definition = Definition();
    const std::optional<int64_t> offset = hero_release::OffsetHours();
    // With no offset or no date there is no time limit. With a date on day 10 and an offset of 2,
    // ascending is closed up to and including that moment on day 8.
    const std::optional<DateTime> shownAt = definition.GetTimeAscendableAt();
    // The server's offset counts as days here, though as hours for a hero's own release.
    if (offset && shownAt && server_time::Now() <= shownAt->AddDays(-static_cast<double>(*offset))) {
        return false;
    }
    return IsAtMaxChampionLevel() && definition.CanAscend() && !definition.ShouldHideAscension();
}

// Changes this object into the character's next form. The caller must check CanAscend, as only the
// new rarity and the existence of the form are tested here, before anything is changed.
bool CharacterProgressData::Ascend() {
    const CharacterBaseData& old = Definition();
    const int rarity = old.GetRarityValue() + 1;
    const std::string& group = old.GetCharacterRecruitmentGroup();
    // Without an override the name is built from group and new rarity, so a group named hero at
    // rarity 4 leads to hero_5.
    const std::string form =
        old.GetAscensionOverride().empty() ? fmt::format("{}_{}", group, rarity) : old.GetAscensionOverride();
    if (rarity > KelmConstants::kRarityMax || !CharacterManager::IsCharacterIdentifierValid(form)) {
        return false;
    }
    HeroReports::Get().OnAscensionXPGained(group, rarity, AwardPlayerXP(PlayerXPEvent::AscendCharacter, rarity));

    // Copied before the identifier changes and Initialize sets the object up for the new form, so
    // that the levels can be put back afterwards.
    const std::vector<int> keptLevels = abilitySlotUpgradeLevels;
    identifier = HString::Create(form);
    Initialize();
    for (int slot = 0; slot < Count(keptLevels); ++slot) {
        SetAbilitySlotUpgradeLevel(slot, keptLevels[slot]);
    }
    if (GetNumAbilities() > Count(keptLevels)) {
        // The new form has an ability that the old one lacked. Levels 20 and 20 become 20, 20, 10,
        // which meets the ascended total, so CheckAscensionLevel leaves them alone.
        SetAbilitySlotUpgradeLevel(2, 10);
    }
    // Must come before CheckAscensionLevel, which does nothing for a character that is not
    // ascended.
    isChampion = isAscended = true;

    InternalMigrationOnlySetDisplayLevel(
        old.GetDisplayLevelForEffectiveLevel(Definition().GetMaxPossibleEffectiveLevel()));
    InitializeXPTotals();
    // Not forced, so the level just set is replaced only if it is below the new form's top level.
    CheckAscensionLevel(false);
    // Listeners are told last, when form, abilities and level all belong to the new state.
    ui_requests::BroadcastEvent(Script::kOnCharacterAscendedScriptEvent, {rarity});
    NotifyLevelChanged();
    return true;
}

#if TSR_DEVELOPER
void CharacterProgressData::SetChampMaxMinusOne() {
    AddChampionLevelsUpTo(Definition().GetMaxPossibleDisplayChampionLevel() - 1);
}

void CharacterProgressData::CheatAddChampionLevel() {
    int xpEarned = 0;
    InternalAddChampionLevel(xpEarned);
}

void CharacterProgressData::CheatAddAscendedCoverMinusOne() {
    if (const int cost = Definition().GetAscendedLevelCoverCost(); isAscended && ascendedCovers < cost) {
        // One cover short of the cost, so the next one completes a champion level.
        ascendedCovers = cost - 1;
    }
}

void CharacterProgressData::CheatPromoteToChampion() {
    // The result is ignored, so banked covers are claimed for a character that was already a
    // champion as well.
    UnlockChampionStatus();
    ClaimChampionLevelsForBankedCovers();
    HeroOwner::Current().SaveToSaveGame();

    HeroGameState::Current().RefreshAfterCharacterChanged();
}
#endif

}  // namespace tsr
