/*
 * Keeps PlayerData's account of comic packs: tokens held, days on which a discount was taken, pity
 * counters, and queued pick and bundle rewards. It also decides what bonus a bought pack brings.
 * ApplyPackBonus works in stages: shard bonuses first, then a forced comic, then a roll for each
 * qualifying hero draw against the player's favourite heroes of the same rarity. The bonus goes
 * into the BoughtComicPack passed in, and the caller keeps ownership of it.
 */
#include <algorithm>
#include <functional>
#include <limits>

#include "comics/comic_base_data.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/comic_pack_records.h"
#include "content/records/script_events.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_store.h"

namespace tsr {
namespace {

constexpr char kBundleRewardGuid[] = "LocalServerReward";
constexpr char kBundleRewardDescription[] = "PrizeNotifyPopup_BundleRewardDesc";

// Counted from now, so each change to a pity counter pushes its expiry out again.
DateTime PityExpiry() {
    return server_time::Now().AddDays(PlayerData::kPityCounterExpirationPeriodInDays);
}

}  // namespace

void PlayerData::AddComicPackToken(std::string_view packId, int count) {
    comicPackTokens.GetOrAdd(packId) += count;
    bool changed = false;
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        changed |= packs->RefreshTimedOffers();
    }
    // The |= form runs this refresh even when the one above already reported a change.
    changed |= PlayerStore::Get().RefreshAvailableVaultOffers();
    if (changed) {
        SaveToSaveGame(0, true);
    }
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnTokenReceivedScriptEvent);
}

bool PlayerData::SpendComicPackToken(std::string_view tokenId) {
    int64_t* held = comicPackTokens.Lookup(tokenId);
    // A token with no entry and one with a count of zero are refused alike, so this method does
    // not take a count below zero.
    if (!held || *held < 1) {
        return false;
    }
    --*held;
    return true;
}

// Packs left out of the count, and ids that are neither packs nor the price of a vault, do not count.
int64_t PlayerData::GetTotalComicPackTokenCount() const {
    const std::vector<HString>& excluded = ComicPackManager::Data().comicPacksExcludedFromTokenCount;
    PlayerStore& store = PlayerStore::Get();
    int64_t total = 0;
    for (const auto& [tokenId, count] : comicPackTokens) {
        if (std::ranges::find(excluded, HString(tokenId)) != excluded.end()) {
            continue;
        }
        if (ComicPackManager::GetComicPack(tokenId) || store.VaultHasOfferPrice(tokenId)) {
            total += count;
        }
    }
    return total;
}

namespace {

// Enough days that a discount taken with the clock a year ahead is still known when its day comes.
constexpr size_t kKeptDiscountDays = 16;

// A day of the device's calendar, as its year and its day in it.
int CalendarDay(DateTime time) {
    const DateTime local = time.ToLocalTime();
    // 2 February 2024 gives 2024033. A day of the year stays below 1000, so the numbers sort by
    // date across years: 2024366 comes before 2025001.
    return local.Year() * 1000 + local.DayOfYear();
}

}  // namespace

// The days on which the pack's discount was taken are kept, not a mark that only moves forward: a discount taken with
// the clock ahead is taken for its own day, and the days before it, at the right time, still have theirs.
void PlayerData::OnPurchaseDiscountedComicPack(std::string_view packId) {
    const DateTime now = server_time::Now();
    // The exact time is kept beside the day list; it answers
    // GetLastDiscountedComicPackPurchaseTime and the fallback in TookComicPackDiscountOnDayOf.
    discountedComicPackPurchaseTimeTable.Overwrite(packId, now);
    std::vector<int>& days = discountedComicPackDays.GetOrAdd(std::string(packId));
    // Several discounts on one day take one place in the list, so repeats do not push other days
    // out.
    if (std::ranges::find(days, CalendarDay(now)) == days.end()) {
        days.push_back(CalendarDay(now));
    }
    // Newest first, so that the resize below drops the earliest days.
    std::ranges::sort(days, std::greater());
    if (days.size() > kKeptDiscountDays) {
        days.resize(kKeptDiscountDays);
    }
}

// A record of before the days were kept knows the day of its last discount only.
bool PlayerData::TookComicPackDiscountOnDayOf(std::string_view packId, DateTime time) const {
    // Once a pack has a day list, that list alone decides, and the time table is not consulted.
    if (const std::vector<int>* days = discountedComicPackDays.Lookup(packId)) {
        return std::ranges::find(*days, CalendarDay(time)) != days->end();
    }
    const DateTime* last = discountedComicPackPurchaseTimeTable.Lookup(packId);
    // With a single time known, that day and every day before it count as taken.
    return last && CalendarDay(*last) >= CalendarDay(time);
}

DateTime PlayerData::GetLastDiscountedComicPackPurchaseTime(std::string_view packId) const {
    return discountedComicPackPurchaseTimeTable[packId];
}

void PlayerData::SetPityTargetForComicPack(std::string_view packId, int target) {
    // A new target starts the count again from zero, whatever had been counted before.
    comicPackPityCounters.Overwrite(packId, {.expiresAt = PityExpiry(), .counter = 0, .target = target});
}

void PlayerData::SetPityCounterForComicPack(std::string_view packId, int count) {
    // The existing target stays; only the count and the expiry change.
    ComicPackPityCounter& pity = comicPackPityCounters.GetOrAdd(packId);
    pity.counter = count;
    pity.expiresAt = PityExpiry();
}

void PlayerData::IncrementPityCounterForComicPack(std::string_view packId) {
    ComicPackPityCounter& pity = comicPackPityCounters.GetOrAdd(packId);
    // The count stops at the largest int, because adding one more would overflow.
    pity.counter += pity.counter < std::numeric_limits<int>::max() ? 1 : 0;
    pity.expiresAt = PityExpiry();
}

void PlayerData::AddPickComicPack(std::string_view comicId, int count) {
    for (int added = 0; added < count; ++added) {
        AddPendingPickReward(comicId);
    }
    // One save after the loop covers all the rewards added.
    SaveToSaveGame(0, true);
}

void PlayerData::AddBundleComicPack(std::string_view comicId, int count) {
    for (int added = 0; added < count; ++added) {
        AddPendingBundleReward(comicId);
    }
    SaveToSaveGame(0, true);
}

void PlayerData::TryShowQueuedBundleRewards() {
    if (pendingBundleRewards.empty()) {
        return;
    }
    PlayerEvents* events = PlayerEvents::Find();
    for (const std::string& comicId : pendingBundleRewards) {
        if (events) {
            events->EnqueueBundleReward(kBundleRewardGuid, fmt::format("BundleReward_{}", comicId),
                                        LocalizationManager::Localize(kBundleRewardDescription), comicId);
        }
    }
    pendingBundleRewards.clear();
}

namespace {

// A draw that can bring a bonus: a hero the player may receive, with the rarity of its comic and the set it came from.
struct QualifyingDraw {
    int rarity;
    std::string comicSetId;
};

std::vector<QualifyingDraw> QualifyingDraws(const ComicPack& pack, const BoughtComicPack& bought) {
    std::vector<QualifyingDraw> draws;
    const auto& playable = CharacterManager::GetPlayableCharacterSet();
    // The draw at an index belongs to the set at the same index, so the walk ends with the shorter
    // of the two lists.
    for (size_t index = 0; index < pack.comicSets.size() && index < bought.comicDrawIdentifiers.size(); ++index) {
        const std::string& comicId = bought.comicDrawIdentifiers[index];
        const ComicBaseData* base = ComicManager::GetComicBaseData(comicId, true);
        // The null check on base comes first because GetRarityValue is called on it below. Support
        // characters and comics that the player cannot receive bring no bonus.
        if (base && ComicManager::CanPlayerReceiveComic(comicId) && playable.Contains(comicId) &&
            !CharacterManager::IsSupport(comicId)) {
            draws.push_back({base->GetRarityValue(), pack.comicSets[index].ToString()});
        }
    }
    return draws;
}

// The comics of the player's favourite heroes by rarity 1 to 6, or the defaults where a rarity has none.
std::array<std::vector<std::string>, 6> FavouriteComicsByRarity(const PlayerData& player, const ComicPack& pack) {
    std::array<std::vector<std::string>, 6> byRarity;
    // Rarities that the pack does not contain stay empty, for favourites and defaults alike.
    const auto contains = [&](int rarity) {
        return std::ranges::find(pack.containedRarities, rarity) != pack.containedRarities.end();
    };
    const auto& playable = CharacterManager::GetPlayableCharacterSet();
    for (const std::string& group : player.GetPersonalHeroes()) {
        for (const CharacterBaseData* character : CharacterManager::GetCharacterDataListForRecruitmentGroup(group)) {
            // The clamp keeps the slot inside the array: a rarity of 7 counts as 6 and lands in
            // slot 5.
            const int rarity = std::clamp(character->GetRarityValue(), 1, 6);
            if (!contains(rarity) || !playable.Contains(character->GetIdentifier())) {
                continue;
            }
            if (const ComicBaseData* comic =
                    ComicManager::GetComicBaseDataThatAwardsCharacter(character->GetIdentifier())) {
                byRarity[static_cast<size_t>(rarity - 1)].push_back(comic->GetIdentifier());
            }
        }
    }
    const Ref<PersonalHeroesConfig> config = PersonalHeroesConfig::Inst();
    // Without a config the loop does not run, and rarities with no favourite stay empty.
    for (int rarity = 1; rarity <= 6 && config; ++rarity) {
        // Taken by reference, so the defaults are written straight into the rarity's slot.
        if (auto& comics = byRarity[static_cast<size_t>(rarity - 1)]; comics.empty() && contains(rarity)) {
            config->PopulateDefaultPersonalHeroComics(rarity, comics);
        }
    }
    return byRarity;
}

}  // namespace

// At most one bonus comic for each hero that the pack drew; the chance is raised for a set with few rare comics.
void PlayerData::ApplyPackBonus(const ComicPack& pack, BoughtComicPack& bought) {
    // Cleared before the first return, so a pack that earns nothing does not keep comics from an
    // earlier call.
    bought.bonusComicDraw.clear();
    if (!pack.IsValid()) {
        return;
    }
    const ShardSettingsData& shards = ShardSettingsManager::settings();
    const bool favourites = IsFeatureUnlocked(KelmFeature::FavoriteHeroes);
    // The jackpot does not end the method; the bonus shards or comics below can still follow it.
    if (shards.PackJackpotEnabled() && favourites) {
        ComicPackManager::RollForPackJackpotShards(pack, bought);
    }
    if (shards.PackBonusShardsEnabled() && favourites) {
        bought.bonusRewardShards = ComicPackManager::SelectPackBonusRewardShards(pack);
        // Bonus shards take the place of bonus comics, so no comic is rolled for.
        return;
    }
    if (!PersonalHeroesConfig::Enabled(true)) {
        return;
    }
    const std::vector<QualifyingDraw> draws = QualifyingDraws(pack, bought);
    if (GameStateData* state = GameStateData::GetInstance(); state && !state->forcedBonusComic.empty()) {
        // The exchange empties the forced comic as it is taken, so it serves one pack. It needs no
        // qualifying draw and skips the rolls.
        bought.bonusComicDraw.push_back(std::exchange(state->forcedBonusComic, {}));
        return;
    }
    if (pack.comicSets.empty()) {
        return;
    }
    const PersonalHeroesConfigSettingsData& settings = PersonalHeroesConfig::settings();
    // A negative rate on the pack means that it sets none, and the settings give one by the number
    // of sets. Zero is a rate of its own and is kept.
    const float dropRate = pack.bonusComicDropRate >= 0
                               ? pack.bonusComicDropRate
                               : settings.GetBonusComicDropRate(static_cast<int>(pack.comicSets.size()));
    const auto byRarity = FavouriteComicsByRarity(*this, pack);
    for (const QualifyingDraw& draw : draws) {
        const auto& favourites = byRarity[static_cast<size_t>(std::max(std::min(draw.rarity, 6), 1) - 1)];
        // A draw with no comics of its rarity is passed over before any roll is made for it.
        if (favourites.empty()) {
            continue;
        }
        float total = 0;
        float eligible = 0;
        if (const auto* set = ComicPackManager::GetComicSet(draw.comicSetId)) {
            for (const ComicSetEntry& entry : *set) {
                if (!entry.IsValid() || entry.disabled) {
                    continue;
                }
                total += entry.weight;
                const ComicBaseData* comic = ComicManager::GetComicBaseData(entry.comicID.ToString(), true);
                // Weight counts as eligible from the minimum rarity upward; total also holds the
                // weight of the commoner entries.
                eligible += comic && comic->GetRarityValue() >= settings.GetMinRarity() ? entry.weight : 0;
            }
        }
        const float roll = RollForComicSet(pack.packID.ToString());
        // The rate is divided by the eligible share of the set's weight. With a rate of 0.1 and 25
        // eligible out of 100, the chance is 0.1 / 0.25 = 0.4; with all 100 eligible it stays 0.1.
        // The zero checks prevent a division by zero for a set that is unknown, empty or without
        // eligible comics.
        const float chance = total == 0 || eligible == 0 ? 0 : dropRate / (eligible / total);
        if (chance > roll) {
            const float pick = RollForComicSet(pack.packID.ToString());
            // A second roll picks the comic. With 3 comics, a pick of 0.5 gives 1.5 and so index
            // 1; a pick of 1.0 would give 3, which the min brings back to 2.
            bought.bonusComicDraw.push_back(favourites[std::min(
                static_cast<size_t>(pick * static_cast<float>(favourites.size())), favourites.size() - 1)]);
        }
    }
}

}  // namespace tsr
