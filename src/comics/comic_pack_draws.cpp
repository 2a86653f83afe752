#include <algorithm>
#include <limits>

#include "comics/comic_base_data.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/comic_holders.h"
#include "content/progression/shard_settings.h"
#include "core/random/pseudo_random.h"
#include "engine/scene/random.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

// The next value, in [0, 1), of the player's saved stream for a set or a pack.
float NextOfStream(std::string_view id) {
    return CurrentPlayer().RollForComicSet(id);
}

std::vector<ComicSetEntry> GetValidComicSetEntries(std::string_view setName) {
    std::vector<ComicSetEntry> valid;
    if (const auto* set = ComicPackManager::GetComicSet(setName)) {
        for (int index = 0; index < Count(*set); ++index) {
            if (const ComicSetEntry& entry = At(*set, index); entry.IsValid() && !entry.disabled) {
                valid.emplace_back(entry).id = index;
            }
        }
    }
    return valid;
}

// The precision of the sum is part of the rules: saved streams must give the draws that they always gave.
template <class Sum>
const ComicSetEntry* PickByWeight(const std::vector<ComicSetEntry>& entries, float roll) {
    Sum total = 0;
    for (const ComicSetEntry& entry : entries) {
        total += entry.weight;
    }
    float running = 0;
    for (const ComicSetEntry& entry : entries) {
        running += entry.weight;
        if (running >= total * roll) {
            return &entry;
        }
    }
    return nullptr;
}

bool WasDrawn(const ComicSetEntry& entry, const std::vector<int64_t>& drawnIds) {
    return std::ranges::find(drawnIds, entry.id) != drawnIds.end();
}

bool UsesPityCounter(const ComicPackJackpotSpec& jackpot) {
    return ShardSettingsManager::settings().packJackpotPityCounterEnabled && jackpot.pityCounterTargetMin >= 1 &&
           jackpot.pityCounterTargetMax >= jackpot.pityCounterTargetMin;
}

// Counts one purchase. True, and the count starts afresh, when it reaches the target.
bool AdvancePityCounter(const std::string& packId, const ComicPackJackpotSpec& jackpot) {
    PlayerData& player = CurrentPlayer();
    if (player.GetPityTargetForComicPack(packId) == 0) {
        const auto span = static_cast<float>(jackpot.pityCounterTargetMax - jackpot.pityCounterTargetMin);
        player.SetPityTargetForComicPack(
            packId, static_cast<int>(NextOfStream(packId) * span + static_cast<float>(jackpot.pityCounterTargetMin)));
    }
    player.IncrementPityCounterForComicPack(packId);
    if (player.GetPityCounterForComicPack(packId) < player.GetPityTargetForComicPack(packId)) {
        return false;
    }
    player.SetPityTargetForComicPack(packId, 0);
    return true;
}

void AwardTier(const ComicPackJackpotSpec::Tier& tier, BoughtComicPack& bought) {
    for (const int rarity : ShardSettingsManager::GetAllowedCharacterRarities()) {
        bought.jackpotShards.Overwrite(ComicBaseData::PickRandomFavoriteHero(rarity),
                                       tier.amounts.GetAmountForRarity(rarity));
    }
    bought.jackpotShards.Overwrite(ComicBaseData::PickRandomFavoriteSupport(), tier.amounts.GetSupportAmount());
    bought.jackpotCelebrationType = tier.celebrationType;
}

}  // namespace

std::string ComicPackManager::DrawAwardFromComicSet(std::string_view setName, bool bForComicPackDraw) {
    const auto* set = GetComicSet(setName);
    if (!set || set->empty()) {
        return {};
    }
    const std::vector<ComicSetEntry> entries = GetValidComicSetEntries(setName);
    if (entries.size() == 1) {
        return entries.front().comicID.ToString();
    }
    const float roll = bForComicPackDraw ? NextOfStream(setName) : GlobalRandom::UniformRandomFloat32();
    const ComicSetEntry* winner = PickByWeight<float>(entries, roll);
    return winner ? winner->comicID.ToString() : std::string();
}

bool ComicPackManager::HaveDrawnAllComicsFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds,
                                                 std::vector<ComicSetEntry>& validEntries) {
    const auto* set = GetComicSet(setName);
    if (!set || set->empty()) {
        return false;
    }
    validEntries = GetValidComicSetEntries(setName);
    return std::ranges::all_of(validEntries, [&](const ComicSetEntry& entry) { return WasDrawn(entry, drawnIds); });
}

std::string ComicPackManager::DrawComicFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds,
                                               int64_t& drawId, bool bIncludeAlternates) {
    drawId = 0;
    std::vector<ComicSetEntry> candidates;
    const bool allDrawn = HaveDrawnAllComicsFromSet(setName, drawnIds, candidates);
    const float alternateChance = GameSettingsManager::settings().alternateRewardChance;
    const bool alternate =
        bIncludeAlternates && (allDrawn || (!drawnIds.empty() && Random::Rules().Value() < alternateChance));
    std::erase_if(candidates, [&](const ComicSetEntry& entry) { return WasDrawn(entry, drawnIds) != alternate; });
    if (const ComicSetEntry* winner = PickByWeight<double>(candidates, Random::Rules().Value())) {
        drawId = winner->id;
        return (alternate ? winner->altComicID : winner->comicID).ToString();
    }
    return std::string(allDrawn && !bIncludeAlternates ? kHaveAllComics : "");
}

void ComicPackManager::RollForPackJackpotShards(const ComicPack& pack, BoughtComicPack& bought) {
    bought.jackpotShards.Clear();
    bought.jackpotIsFromPityCounter = false;
    bought.jackpotCelebrationType = ComicPackJackpotCelebrationType::Regular;
    const ComicPackJackpotSpec* jackpot = Data().jackpots[pack.jackpotID].get();
    if (!jackpot || !ShardSettingsManager::settings().packJackpotEnabled ||
        !CurrentPlayer().IsFeatureUnlocked(KelmFeature::FavoriteHeroes)) {
        return;
    }
    const std::string packId = pack.packID.ToString();
    bought.jackpotIsFromPityCounter = UsesPityCounter(*jackpot) && AdvancePityCounter(packId, *jackpot);
    const float roll =
        NextOfStream(packId) * (bought.jackpotIsFromPityCounter ? jackpot->GetTotalPercentChance() : 100);
    float running = 0;
    for (const ComicPackJackpotSpec::Tier& tier : jackpot->tiers) {
        running += tier.percentChance;
        if (running >= roll) {
            AwardTier(tier, bought);
            return;
        }
    }
}

float ComicPackManager::GetDisplayChanceOfJackpot(std::string_view jackpotId) {
    const ComicPackJackpotSpec* jackpot = Data().jackpots[HString(jackpotId)].get();
    if (!jackpot || !UsesPityCounter(*jackpot)) {
        return jackpot ? jackpot->GetTotalPercentChance() : 0;
    }
    const float mean = static_cast<float>(jackpot->pityCounterTargetMin + jackpot->pityCounterTargetMax - 1) / 2;
    return (1 / mean + jackpot->GetTotalPercentChance() / 100 * (mean - 1) / mean) * 100;
}

BoughtComicPack::Shards ComicPackManager::SelectPackBonusRewardShards(const ComicPack& pack) {
    const ShardSettingsData& settings = ShardSettingsManager::settings();
    if (!settings.packBonusShardsEnabled || !CurrentPlayer().IsFeatureUnlocked(KelmFeature::FavoriteHeroes)) {
        return {};
    }
    BoughtComicPack::Shards shards;
    const auto give = [&](const std::string& recipient, int amount) {
        if (!recipient.empty() && amount > 0) {
            shards.GetOrAdd(recipient) += amount;
        }
    };
    SerializableDictionary<int, std::string> heroes;  // By rarity.
    std::string support;
    for (const ComicPackBonusRewardSpec& spec : pack.bonuses) {
        const ComicPackBonusRewardAmounts* amounts = Data().packBonusRewards[spec.comicPackBonusRewardId].get();
        const int batchSize = spec.suppressBatching ? 1 : std::max(settings.packBonusShardsBatchSize, 1);
        for (int given = 0; amounts && given < spec.count; ++given) {
            if (given % batchSize == 0) {
                for (const int rarity : settings.allowedCharacterRarities) {
                    heroes.Overwrite(rarity, ComicBaseData::PickRandomFavoriteHero(rarity));
                }
                support = spec.suppressBatching ? support : ComicBaseData::PickRandomFavoriteSupport();
            }
            for (const auto& [rarity, hero] : heroes) {
                give(hero, amounts->GetAmountForRarity(rarity));
            }
            give(support, amounts->GetSupportAmount());
        }
    }
    return shards;
}

}  // namespace tsr
