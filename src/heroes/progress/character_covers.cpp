/*
 * Decides what a hero's covers can do: raise an ability now, or wait in a bank for later. The
 * questions start from the owner's pending rewards and go from reward to comic, to the character
 * on its cover, to the slot that character raises. Raising by cover and raising by bank meet in
 * UpgradeAbilitySingleLevel, which changes the level, awards XP and reports the cover used. Banked
 * covers come second: a slot that a waiting cover could raise is refused to the bank, so ask
 * CanUpgradeAbilityUsingBankedCovers before spending.
 */
#include <algorithm>
#include <climits>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "content/records/spend_records.h"
#include "content/ui_requests.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_owner.h"
#include "heroes/hero_reports.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_xp_state.h"

namespace tsr {
namespace {

// The character that a cached reward is a cover of, when that is a form of the hero `group`.
const CharacterBaseData* CoverOf(const PendingReward& reward, HString group) {
    const std::string comicId = HeroOwner::Current().GetPendingRewardComicID(reward);
    // An empty ID means that the reward holds no comic, so it can be nobody's cover.
    if (comicId.empty()) {
        return nullptr;
    }
    const HeroComics& comics = Deref(HeroComics::Find());
    const ComicBaseData* comic = comics.GetComicBaseData(comicId, true);
    const std::optional<std::string> character = comic ? comics.GetCoverCharacterIdentifier(*comic) : std::nullopt;
    const CharacterBaseData* cover = character ? CharacterManager::TryGetData(*character) : nullptr;
    return cover && cover->GetCharacterRecruitmentGroupHString() == group ? cover : nullptr;
}

// The same, leaving out ascended forms, which raise nothing.
const CharacterBaseData* PlainCoverOf(const PendingReward& reward, HString group) {
    const CharacterBaseData* cover = CoverOf(reward, group);
    return cover && !CharacterManager::IsAscendedCharacterIdentifier(cover->GetIdentifier()) ? cover : nullptr;
}

// The first slot whose colour the cover strengthens, or nothing when it strengthens none.
// Strengths of 0, 1 and 0 give slot 1.
std::optional<int> SlotRaisedBy(const CharacterBaseData& cover) {
    for (int slot = 0; slot < cover.GetNumAbilitySlots(); ++slot) {
        if (cover.GetAbilityUpgradeStrengthForColor(cover.GetNthAbilitySlotColor(slot)) > 0) {
            return slot;
        }
    }
    return std::nullopt;
}

// Without a setting for the rarity the limit is 0, which turns banking off in
// CanUseBankingCoversFeature.
int MaxBankedCovers(int rarity) {
    int covers = 0;
    return GameSettingsManager::GetMaxBankedCoversByRarity(rarity, covers) ? covers : 0;
}

// Without a setting the price is INT_MAX, so that no ordinary count of banked covers can pay it; 0
// here would make upgrades free.
int BankedCoversPerUpgrade(int rarity) {
    int covers = 0;
    return GameSettingsManager::GetBankedCoversRequiredToUpgrade(rarity, covers) ? covers : INT_MAX;
}

}  // namespace

void CharacterProgressData::UpgradeAbility(const std::vector<int64_t>& coverInstanceIds, int slot,
                                           int64_t upgradedInstanceId, std::string_view appliedComicId,
                                           const EarnedFromData& earnedFrom, bool fromRespec) {
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    for (const int64_t cover : coverInstanceIds) {
        // Asked before each cover, because UpgradeAbilitySingleLevel gives no sign when it does
        // nothing and the cover would still be marked as used. With three covers and room for two
        // levels, the third stays unused.
        if (!CanRaiseAbility(slot)) {
            return;
        }
        UpgradeAbilitySingleLevel(slot, AbilityUpgradeContext::UsingCover, appliedComicId, earnedFrom, fromRespec);
        // A used cover that stands in the player's team hands its place to the upgraded instance,
        // and the team is written before the cover is marked as used.
        if (team.IsComicInTeam(cover)) {
            team.SetComic(team.GetSlotOfComic(cover), upgradedInstanceId);
            team.WriteToGameStateData();
        }
        Deref(HeroComics::Find()).ComicWasUsedForAbilityUpgrade(cover);
    }
}

void CharacterProgressData::UpgradeAbilitySingleLevel(int slot, AbilityUpgradeContext context,
                                                      std::string_view appliedComicId, const EarnedFromData& earnedFrom,
                                                      bool fromRespec) {
    if (!CanRaiseAbility(slot)) {
        return;
    }
    // Read before the level changes, since the report at the end wants the level that the cover
    // found.
    const int shownBefore = GetAbilitySlotUpgradeLevelVisualOnly(slot);
    SetAbilitySlotUpgradeLevel(slot, GetAbilitySlotUpgradeLevel(slot) + 1);
    if (ShouldContextAwardPlayerXP(context)) {
        HeroOwner::Current().GetPlayerXPState().AwardXPForEvent(PlayerXPEvent::LevelUpAbility, GetRarityValue() - 1);
    }
    InternalConvertAbilityLevelToScaled(slot);
    HeroOwner::Current().CheckForAchievements();

    // Currency and shards use up no cover, so there is nothing to report. The XP and achievements
    // above apply to them as well.
    if (context == AbilityUpgradeContext::UsingCurrency || context == AbilityUpgradeContext::UsingShards) {
        return;
    }
    std::string comicId(appliedComicId);
    // Banked covers have lost their comic and come with an empty ID. The report then names the
    // comic that awards this hero for this slot, or stays empty if there is none.
    if (const HeroComics* comics = comicId.empty() ? HeroComics::Find() : nullptr) {
        const ComicBaseData* cover =
            comics->GetComicBaseDataThatAwardsCharacter(Definition().GetCharacterRecruitmentGroup(), slot);
        comicId = cover ? comics->GetIdentifier(*cover) : "";
    }
    ReportConsumedCover(earnedFrom, fromRespec ? SpentOn::Respec : SpentOn::Ability_level_up, comicId, comicId,
                        context == AbilityUpgradeContext::UsingBankedCovers, GetCurrentDisplayLevel(), shownBefore);
}

// Shared by raising and banking. isBanked tells that the cover came out of the bank, not that it
// goes in: BankCoverWithAnalytics passes false.
void CharacterProgressData::ReportConsumedCover(const EarnedFromData& earnedFrom, SpentOn spentOn,
                                                std::string_view details, std::string_view comicId, bool isBanked,
                                                int coverLevelBefore, int abilityLevelBefore) const {
    HeroReports::Get().OnConsumeCover({.earnedFrom = earnedFrom,
                                       .spentOn = {spentOn, std::string(details)},
                                       .comicID = std::string(comicId),
                                       .recruitGroup = Definition().GetCharacterRecruitmentGroup(),
                                       .character = GetIdentifier(),
                                       .rarity = GetRarityValue(),
                                       .isChampioned = isChampion,
                                       .isBanked = isBanked,
                                       .coverLevelBefore = coverLevelBefore,
                                       .abilityLevelBefore = abilityLevelBefore,
                                       .hasCharacter = true});
}

// An empty list of rewards stands for the owner's whole cache, not for no rewards, so a caller
// whose own list came out empty gets an answer about the cache. Several covers of one slot give
// one entry, and stopAtOne ends the search at the first slot, enough for a yes or no.
OrderedSet<int> CharacterProgressData::GetAbilitySlotsThatCanBeUpgradedWithComicsFromRewardsCache(
    bool stopAtOne, const PendingRewards& rewards) const {
    OrderedSet<int> slots;
    for (const auto& reward : rewards.empty() ? HeroOwner::Current().GetAllPendingRewards() : rewards) {
        const CharacterBaseData* cover =
            PlainCoverOf(Deref(reward), Definition().GetCharacterRecruitmentGroupHString());
        const std::optional<int> slot = cover ? SlotRaisedBy(*cover) : std::nullopt;
        // The slot was found in the cover's own definition, which may be another form of the hero,
        // so it is checked against this hero's slots before its level is asked.
        if (slot && Definition().IsValidAbilitySlot(*slot) && !IsAbilityMaxed(*slot)) {
            slots.Add(*slot);
            if (stopAtOne) {
                break;
            }
        }
    }
    return slots;
}

bool CharacterProgressData::HasACoverOfANonMaxedAbility() const {
    return HasLevelToUpgradeAnyAbilitySlot() &&
           !GetAbilitySlotsThatCanBeUpgradedWithComicsFromRewardsCache(true).empty();
}

// The result is an index into the owner's pending rewards, or -1, and holds only while that list
// stays unchanged. Whether the cover's ability still has room is not asked.
int CharacterProgressData::FindFirstMatchingComicInRewardCache() const {
    const PendingRewards& rewards = HeroOwner::Current().GetAllPendingRewards();
    for (int i = 0; i < Count(rewards); ++i) {
        const CharacterBaseData* cover =
            PlainCoverOf(Deref(rewards[i]), BaseForm().GetCharacterRecruitmentGroupHString());
        if (cover && !(isAscended && cover->isAscended)) {
            return i;
        }
    }
    return -1;
}

// Here a null pointer stands for the owner's cache, while an empty list stays empty. Ascended
// forms count too, as CoverOf does not leave them out. Covers are judged one by one against the
// present bank, so with room for one more, three may still be listed.
CharacterProgressData::PendingRewards CharacterProgressData::GetBankableCoversFromRewardsCache(
    const PendingRewards* rewards) const {
    PendingRewards bankable;
    if (!CanBankCovers(false)) {
        return bankable;
    }
    for (const auto& reward : rewards ? *rewards : HeroOwner::Current().GetAllPendingRewards()) {
        const CharacterBaseData* cover = CoverOf(Deref(reward), Definition().GetCharacterRecruitmentGroupHString());
        if (cover && CanBankCover(cover->GetPrimaryAbilityUpgradeStrengthSlot(), false)) {
            bankable.push_back(reward);
        }
    }
    return bankable;
}

// The event goes out even if the count is the same as before. Setup writes the field directly and
// sends none.
void CharacterProgressData::SetBankedCovers(int count) {
    numBankedCovers = count;
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnBankedCoversChangedScriptEvent);
}

void CharacterProgressData::BankCoverWithAnalytics(std::string_view appliedComicId, const EarnedFromData& earnedFrom) {
    BankCoverWithoutAnalytics();
    // The ability level is given as 0, since banking raises no ability.
    ReportConsumedCover(earnedFrom, SpentOn::Bank, appliedComicId, appliedComicId, false, GetCurrentDisplayLevel(), 0);
}

// Champions cannot bank. IsValid comes before the rarity, which is read from the definition.
bool CharacterProgressData::CanUseBankingCoversFeature() const {
    return !isChampion && IsValid() &&
           GetRarityValue() >= GameSettingsManager::GetMinRarityValueForCharactersThatCanBankCovers() &&
           MaxBankedCovers(GetRarityValue()) > 0;
}

// With includeAtMax the question is whether the hero may bank at all, even if his bank is full
// now.
bool CharacterProgressData::CanBankCovers(bool includeAtMax) const {
    return CanUseBankingCoversFeature() && (includeAtMax || !IsAtMaxBankedCovers());
}

bool CharacterProgressData::CanBankCover(int slot, bool includeAtMax) const {
    if (!CanBankCovers(includeAtMax) || !Definition().IsValidAbilitySlot(slot)) {
        return false;
    }
    // A cover may be banked only when it cannot be used: the hero has no level for any ability, or
    // this slot is maxed. If he can raise slot 0 and slot 1 is maxed, a cover for slot 1 is
    // bankable and one for slot 0 is not. A slot whose maximum is 0 does not count as maxed.
    return !HasLevelToUpgradeAnyAbilitySlot() ||
           (Definition().GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0) != 0 && IsAbilityMaxed(slot));
}

// A count above the limit, as after the setting is lowered, is also full.
bool CharacterProgressData::IsAtMaxBankedCovers() const {
    return numBankedCovers >= MaxBankedCovers(GetRarityValue());
}

// A cover that waits in the cache is to be used before the bank.
bool CharacterProgressData::CanUpgradeAbilityUsingBankedCovers(int slot, const PendingRewards& rewards) const {
    // The slot is validated before its level is asked. The whole set of slots is collected, not
    // just the first, because the slot in question may come later.
    return CanUseBankingCoversFeature() && numBankedCovers >= BankedCoversPerUpgrade(GetRarityValue()) &&
           Definition().IsValidAbilitySlot(slot) && CanRaiseAbility(slot) &&
           !GetAbilitySlotsThatCanBeUpgradedWithComicsFromRewardsCache(false, rewards).Contains(slot);
}

bool CharacterProgressData::CanUpgradeAnyAbilityUsingBankedCovers() const {
    for (int slot = 0; slot < Definition().GetNumAbilitySlots(); ++slot) {
        if (CanUpgradeAbilityUsingBankedCovers(slot)) {
            return true;
        }
    }
    return false;
}

void CharacterProgressData::UpgradeAbilityUsingBankedCovers(int slot, bool fromRespec) {
    // With a price of 3 and 5 banked covers, one level is raised and 2 covers stay.
    if (const int cost = BankedCoversPerUpgrade(GetRarityValue()); numBankedCovers >= cost) {
        UpgradeAbilitySingleLevel(slot, AbilityUpgradeContext::UsingBankedCovers, "",
                                  EarnedFromData(EarnedFrom::Unknown), fromRespec);
        SetBankedCovers(numBankedCovers - cost);
    }
}

}  // namespace tsr
