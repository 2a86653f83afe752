/*
 * Draws what a comic pack or set gives (comics, jackpot shards and bonus shards) and works out the
 * chances and maxima to show for jackpots. Set draws filter the entries first, then pick one by
 * weight. Pack draws and jackpots take their values from the player's saved streams, where each
 * value taken moves the stream on, so the number and order of the rolls are part of the result.
 * Other draws use the global generator or that of the rules. The shown chances rest on the same
 * pity counter conditions as the rolls and have to change together with them.
 */
#include <algorithm>
#include <limits>

#include "comics/comic_base_data.h"
#include "comics/comic_holders.h"
#include "comics/comic_owner.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/kelm_feature.h"
#include "content/server_time.h"
#include "content/settings_player.h"
#include "core/random/pseudo_random.h"
#include "engine/scene/random.h"

namespace tsr {
namespace {

// The next value, in [0, 1), of the player's saved stream for a set or a pack.
float NextOfStream(std::string_view id) {
    return ComicOwner::Current().RollForComicSet(id);
}

// The precision of the sum is part of the rules: saved streams must give the draws that they always gave.
template <class Sum>
const ComicSetEntry* PickByWeight(const std::vector<ComicSetEntry>& entries, float roll) {
    // Only the total has the precision of Sum; the running sum below is a float in both uses.
    Sum total = 0;
    for (const ComicSetEntry& entry : entries) {
        total += entry.weight;
    }
    float running = 0;
    for (const ComicSetEntry& entry : entries) {
        running += entry.weight;
        // With weights 1, 3 and 6 the total is 10; a roll of 0.35 asks for 3.5, the running sum
        // goes 1, 4, and the second entry wins.
        if (running >= total * roll) {
            return &entry;
        }
    }
    // An empty list ends here, so callers must be ready for null.
    return nullptr;
}

// The ids are positions in the whole set, as GetValidComicSetEntries writes them, so the entry
// must come from there. Ids that repeat in drawnIds make no difference.
bool WasDrawn(const ComicSetEntry& entry, const std::vector<int64_t>& drawnIds) {
    return std::ranges::find(drawnIds, entry.id) != drawnIds.end();
}

// A minimum of at least 1 matters beyond the range check: AdvancePityCounter reads a target of 0
// as none chosen yet. JackpotDisplayChanceHelper applies the same three conditions, so that the
// shown chance follows the rolls.
bool UsesPityCounter(const ComicPackJackpotSpec& jackpot) {
    return ShardSettingsManager::settings().packJackpotPityCounterEnabled && jackpot.pityCounterTargetMin >= 1 &&
           jackpot.pityCounterTargetMax >= jackpot.pityCounterTargetMin;
}

// Counts one purchase. True, and the count starts afresh, when it reaches the target.
bool AdvancePityCounter(const std::string& packId, const ComicPackJackpotSpec& jackpot) {
    ComicOwner& player = ComicOwner::Current();
    // No target is chosen yet, so this purchase takes one more value from the pack's stream, ahead
    // of the value for the jackpot roll itself.
    if (player.GetPityTargetForComicPack(packId) == 0) {
        const auto span = static_cast<float>(jackpot.pityCounterTargetMax - jackpot.pityCounterTargetMin);
        // The cast drops the fraction: with a minimum of 10 and a maximum of 20, a value of 0.55
        // gives 15.5 and so a target of 15. Equal bounds give that bound.
        player.SetPityTargetForComicPack(
            packId, static_cast<int>(NextOfStream(packId) * span + static_cast<float>(jackpot.pityCounterTargetMin)));
    }
    // The purchase is counted before the comparison, so a target of 3 lets two purchases pass and
    // is reached by the third.
    player.IncrementPityCounterForComicPack(packId);
    if (player.GetPityCounterForComicPack(packId) < player.GetPityTargetForComicPack(packId)) {
        return false;
    }
    // With the target back at 0, the next purchase chooses a new one.
    player.SetPityTargetForComicPack(packId, 0);
    return true;
}

// Picks one favourite hero for each allowed rarity and one favourite support. Entries with an
// empty recipient or an amount of 0 may be written here; GrantShards passes over them when the
// pack is awarded.
void AwardTier(const ComicPackJackpotSpec::Tier& tier, BoughtComicPack& bought) {
    for (const int rarity : ShardSettingsManager::GetAllowedCharacterRarities()) {
        bought.jackpotShards.Overwrite(ComicBaseData::PickRandomFavoriteHero(rarity),
                                       tier.amounts.GetAmountForRarity(rarity));
    }
    bought.jackpotShards.Overwrite(ComicBaseData::PickRandomFavoriteSupport(), tier.amounts.GetSupportAmount());
    bought.jackpotCelebrationType = tier.celebrationType;
}

}  // namespace

// Returns copies, each with its position in the whole set as its id. Of three entries with the
// middle one disabled, ids 0 and 2 come back, so the ids saved for a player keep their meaning
// when an entry is switched off. Reordering a set would change what they refer to.
std::vector<ComicSetEntry> ComicPackManager::GetValidComicSetEntries(std::string_view setName) {
    std::vector<ComicSetEntry> valid;
    if (const auto* set = GetComicSet(setName)) {
        for (int index = 0; index < Count(*set); ++index) {
            if (const ComicSetEntry& entry = At(*set, index); entry.IsValid() && !entry.disabled) {
                valid.emplace_back(entry).id = index;
            }
        }
    }
    return valid;
}

std::string ComicPackManager::DrawAwardFromComicSet(std::string_view setName, bool bForComicPackDraw) {
    const auto* set = GetComicSet(setName);
    if (!set || set->empty()) {
        return {};
    }
    const std::vector<ComicSetEntry> entries = GetValidComicSetEntries(setName);
    // A single valid entry is given without a roll, which leaves the saved stream of the set where
    // it was.
    if (entries.size() == 1) {
        return entries.front().comicID.ToString();
    }
    // Only a pack's draw may move the player's saved stream; other awards use the global
    // generator.
    const float roll = bForComicPackDraw ? NextOfStream(setName) : GlobalRandom::UniformRandomFloat32();
    const ComicSetEntry* winner = PickByWeight<float>(entries, roll);
    return winner ? winner->comicID.ToString() : std::string();
}

// True when each valid entry is among the drawn ids. Counting the drawn ids that lie below the number of valid entries
// would give a wrong answer both ways: a set with a disabled entry ahead of others would never complete (the last ids
// lie past that number), and one whose drawn ids repeat, or name an entry that is now disabled, would complete early.
bool ComicPackManager::HaveDrawnAllComicsFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds,
                                                 std::vector<ComicSetEntry>& validEntries) {
    // This return leaves validEntries as the caller passed it; both callers here pass an empty
    // list.
    const auto* set = GetComicSet(setName);
    if (!set || set->empty()) {
        return false;
    }
    validEntries = GetValidComicSetEntries(setName);
    // This is also true of an empty list, so a set whose entries are all disabled counts as drawn
    // completely.
    return std::ranges::all_of(validEntries, [&](const ComicSetEntry& entry) { return WasDrawn(entry, drawnIds); });
}

std::string ComicPackManager::DrawComicFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds,
                                               int64_t& drawId, bool bIncludeAlternates) {
    // The first entry of a set has id 0 too, so a drawId of 0 does not by itself say that nothing
    // was drawn.
    drawId = 0;
    std::vector<ComicSetEntry> candidates;
    const bool allDrawn = HaveDrawnAllComicsFromSet(setName, drawnIds, candidates);
    const float alternateChance = GameSettingsManager::settings().alternateRewardChance;
    // Once everything is drawn, only alternates are left to give. The chance is rolled only when
    // alternates are allowed and some, but not all, entries are drawn; in the other cases the
    // generator of the rules is not asked here.
    const bool alternate =
        bIncludeAlternates && (allDrawn || (!drawnIds.empty() && Random::Rules().Value() < alternateChance));
    // An ordinary draw keeps the entries not yet drawn, an alternate draw those already drawn.
    // With ids 0 to 3 and 0 and 2 drawn, the first leaves 1 and 3, the second 0 and 2.
    std::erase_if(candidates, [&](const ComicSetEntry& entry) { return WasDrawn(entry, drawnIds) != alternate; });
    // The value is taken even when no candidate is left, so this step uses up one value in each
    // call.
    if (const ComicSetEntry* winner = PickByWeight<double>(candidates, Random::Rules().Value())) {
        drawId = winner->id;
        return (alternate ? winner->altComicID : winner->comicID).ToString();
    }
    // The marker is for callers who ruled alternates out; an unknown or empty set gives an empty
    // string, since allDrawn is false for it.
    return std::string(allDrawn && !bIncludeAlternates ? kHaveAllComics : "");
}

// Lists what DrawComicFromSet could choose between, without regard to weight. It decides on
// alternates by the same rule but rolls with the global generator, so that it takes no value from
// the generator of the rules.
std::vector<std::string> ComicPackManager::ChooseComicsFromSet(std::string_view setName,
                                                               const std::vector<int64_t>& drawnIds, int64_t,
                                                               bool bIncludeAlternates) {
    std::vector<ComicSetEntry> candidates;
    const bool allDrawn = HaveDrawnAllComicsFromSet(setName, drawnIds, candidates);
    const float alternateChance = GameSettingsManager::settings().alternateRewardChance;
    const bool alternate = bIncludeAlternates &&
                           (allDrawn || (!drawnIds.empty() && GlobalRandom::UniformRandomFloat32() < alternateChance));
    std::vector<std::string> comics;
    for (const ComicSetEntry& entry : candidates) {
        if (WasDrawn(entry, drawnIds) == alternate) {
            comics.push_back((alternate ? entry.altComicID : entry.comicID).ToString());
        }
    }
    // Here alternate is false and each entry is drawn, so the loop added nothing and the marker is
    // the only element.
    if (allDrawn && !bIncludeAlternates) {
        comics.emplace_back(kHaveAllComics);
    }
    return comics;
}

void ComicPackManager::RollForPackJackpotShards(const ComicPack& pack, BoughtComicPack& bought) {
    // The results are reset before the first return, so a purchase without a jackpot cannot keep
    // the shards of an earlier roll.
    bought.jackpotShards.Clear();
    bought.jackpotIsFromPityCounter = false;
    bought.jackpotCelebrationType = ComicPackJackpotCelebrationType::Regular;
    if (!ShardSettingsManager::settings().packJackpotEnabled ||
        !SettingsPlayer::Get().IsFeatureUnlocked(KelmFeature::FavoriteHeroes)) {
        return;
    }
    // An override with a chance above 0 is awarded outright: no value is rolled, and neither the
    // pack's stream nor its pity counter moves.
    if (const ComicPackManager* self = GetInstance(); self && self->overrideJackpotTier.percentChance > 0) {
        AwardTier(self->overrideJackpotTier, bought);
        return;
    }
    const ComicPackJackpotSpec* jackpot = Data().jackpots[pack.jackpotID].get();
    if (!jackpot) {
        return;
    }
    const std::string packId = pack.packID.ToString();
    // The counter advances only for jackpots that use it, and before the roll, because its outcome
    // sets the scale of that roll.
    bought.jackpotIsFromPityCounter = UsesPityCounter(*jackpot) && AdvancePityCounter(packId, *jackpot);
    // An ordinary roll runs up to 100, and one above the sum of the tiers wins nothing. When the
    // pity counter is reached, it runs up to the total chance instead. With tiers of 2 and 8, a
    // value of 0.35 is 35 in the first case and wins nothing, but 3.5 in the second and wins the
    // second tier.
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

float ComicPackManager::JackpotDisplayChanceHelper(int targetMin, int targetMax, float totalPercentChance) {
    if (!ShardSettingsManager::settings().packJackpotPityCounterEnabled || targetMin < 1 || targetMax < targetMin) {
        return totalPercentChance;
    }
    // AdvancePityCounter picks targets from the minimum to one below the maximum, and this is
    // their average: 10 and 21 give 15.
    const float mean = static_cast<float>(targetMin + targetMax - 1) / 2;
    // Of an average run of purchases, one wins for certain and the others at the ordinary chance.
    // With a mean of 15 and a total of 10 percent, 1/15 plus 0.1 times 14/15 is 0.16, shown as 16
    // percent.
    return (1 / mean + totalPercentChance / 100 * (mean - 1) / mean) * 100;
}

float ComicPackManager::GetDisplayChanceOfJackpot(std::string_view jackpotId) {
    const ComicPackJackpotSpec* jackpot = Data().jackpots[HString(jackpotId)].get();
    return jackpot ? JackpotDisplayChanceHelper(jackpot->pityCounterTargetMin, jackpot->pityCounterTargetMax,
                                                jackpot->GetTotalPercentChance())
                   : 0;
}

namespace {

// The share of the shown chance that falls to the tiers that give something.
template <class Gives>
float DisplayChanceOfTiers(std::string_view jackpotId, Gives gives) {
    const ComicPackJackpotSpec* jackpot = ComicPackManager::Data().jackpots[HString(jackpotId)].get();
    const float total = jackpot ? jackpot->GetTotalPercentChance() : 0;
    if (total <= 0) {
        return 0;  // No tier can be won, and the share would divide by nothing.
    }
    float giving = 0;
    for (const ComicPackJackpotSpec::Tier& tier : jackpot->tiers) {
        giving += gives(tier.amounts) ? tier.percentChance : 0;
    }
    // If tiers of 2 and 8 are shown as 16 percent together and only the first gives something, its
    // share is 2/10 of that, 3.2 percent.
    return giving / total *
           ComicPackManager::JackpotDisplayChanceHelper(jackpot->pityCounterTargetMin, jackpot->pityCounterTargetMax,
                                                        total);
}

template <class Amount>
int MaxOfTiers(std::string_view jackpotId, Amount amount) {
    const ComicPackJackpotSpec* jackpot = ComicPackManager::Data().jackpots[HString(jackpotId)].get();
    int most = 0;
    // The conditional makes a copy of the tiers, which the loop keeps alive; an unknown jackpot
    // loops over nothing and gives 0.
    for (const ComicPackJackpotSpec::Tier& tier :
         jackpot ? jackpot->tiers : std::vector<ComicPackJackpotSpec::Tier>{}) {
        most = std::max(most, amount(tier.amounts));
    }
    return most;
}

}  // namespace

float ComicPackManager::GetDisplayChanceOfJackpotForRarity(std::string_view jackpotId, int rarity) {
    return DisplayChanceOfTiers(jackpotId,
                                [&](const auto& amounts) { return amounts.GetAmountForRarity(rarity) >= 1; });
}

float ComicPackManager::GetDisplayChanceOfJackpotForSupport(std::string_view jackpotId) {
    return DisplayChanceOfTiers(jackpotId, [](const auto& amounts) { return amounts.GetSupportAmount() > 0; });
}

int ComicPackManager::GetMaxJackpotShardsForRarity(std::string_view jackpotId, int rarity) {
    return MaxOfTiers(jackpotId, [&](const auto& amounts) { return amounts.GetAmountForRarity(rarity); });
}

int ComicPackManager::GetMaxJackpotShardsForSupport(std::string_view jackpotId) {
    return MaxOfTiers(jackpotId, [](const auto& amounts) { return amounts.GetSupportAmount(); });
}

BoughtComicPack::Shards ComicPackManager::SelectPackBonusRewardShards(const ComicPack& pack) {
    const ShardSettingsData& settings = ShardSettingsManager::settings();
    if (!settings.packBonusShardsEnabled || !SettingsPlayer::Get().IsFeatureUnlocked(KelmFeature::FavoriteHeroes)) {
        return {};
    }
    BoughtComicPack::Shards shards;
    // Amounts for the same recipient add up, since one favourite may be picked for several
    // batches; an empty recipient gets no entry.
    const auto give = [&](const std::string& recipient, int amount) {
        if (!recipient.empty() && amount > 0) {
            shards.GetOrAdd(recipient) += amount;
        }
    };
    // The picks outlive a single round because the rounds of a batch share them.
    SerializableDictionary<int, std::string> heroes;  // By rarity.
    std::string support;
    for (const ComicPackBonusRewardSpec& spec : pack.bonuses) {
        const ComicPackBonusRewardAmounts* amounts = Data().packBonusRewards[spec.comicPackBonusRewardId].get();
        // At least 1, as the remainder below divides by it. A count of 5 with batches of 2 picks
        // anew in rounds 0, 2 and 4, so the last picks receive one share instead of two.
        const int batchSize = spec.suppressBatching ? 1 : std::max(settings.packBonusShardsBatchSize, 1);
        for (int given = 0; amounts && given < spec.count; ++given) {
            if (given % batchSize == 0) {
                for (const int rarity : settings.allowedCharacterRarities) {
                    heroes.Overwrite(rarity, ComicBaseData::PickRandomFavoriteHero(rarity));
                }
                // The support, unlike the heroes, is not picked anew when batching is suppressed:
                // the one from an earlier spec stays, and while there is none, its share is not
                // given.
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
