/*
 * Supplies what sorting and filtering ask of a roster entry: plain values read from its widget
 * configurations, three-way comparisons over those values, and the checks for possible upgrades
 * and ascension. Compare takes a list of keys, finds the function for each in one table and stops
 * at the first difference. The value readers fall back to an empty string or zero when a
 * configuration is absent, so such entries can still be compared. The upgrade checks combine the
 * configuration with the player's progress record and keep their answer in the entry, while the
 * ascension check asks again each time.
 */
#include "comics/roster/comic_sorting_data.h"

#include "comics/comic_owner.h"
#include "comics/widget_configs.h"
#include "content/progression/shard_settings.h"
#include "engine/text/unicode.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/views/character_progress_data_view.h"

namespace tsr {

namespace {

// The record of the hero's comic, or null for none.
std::shared_ptr<CharacterProgressData> ProgressOf(const ComicWidgetSmallConfig& config) {
    const HeroOwner* player = HeroOwner::Find();
    // An instance id of 0 means that there is no comic, so the lookup is skipped. Callers have to
    // handle null, both for this and for a missing player.
    if (config.instanceID == 0 || !player) {
        return nullptr;
    }
    return player->GetCharacterProgressData(config.instanceID);
}

}  // namespace

std::string IComicSortingData::DisplayName() const {
    const ComicWidgetSmallConfig* config = ComicWidgetConfig();
    return config ? config->name : std::string();
}

std::string IComicSortingData::SubTitle() const {
    const ComicWidgetSmallConfig* config = ComicWidgetConfig();
    return config ? config->subTitle : std::string();
}

// Comes from the shard configuration, not the comic one. Portrait entries give null for it, so
// they count 0 shards and tie on this key.
int IComicSortingData::ShardProgressCount() const {
    const tsr::ShardWidgetConfig* config = ShardWidgetConfig();
    return config ? config->shardProgressCount : 0;
}

int IComicSortingData::Level() const {
    const ComicWidgetSmallConfig* config = ComicWidgetConfig();
    return config ? config->characterXPLevel : 0;
}

int IComicSortingData::TotalPowerLevel() const {
    const ComicWidgetSmallConfig* config = ComicWidgetConfig();
    return config ? config->GetTotalPowerLevel() : 0;
}

// The fallback of 0 places an entry without a configuration after the rarities above 0 in the
// descending order.
int IComicSortingData::Rarity() const {
    const ComicWidgetSmallConfig* config = ComicWidgetConfig();
    return config ? config->rarity : 0;
}

int64_t IComicSortingData::InstanceId() const {
    const ComicWidgetSmallConfig* config = ComicWidgetConfig();
    return config ? config->instanceID : 0;
}

int IComicSortingData::Compare(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight,
                               std::span<const CompareType> sortTypes) {
    // The order of the keys is their priority: a later key counts only when all earlier ones
    // returned zero. With no keys, or a tie on each of them, the result is 0.
    for (const CompareType type : sortTypes) {
        if (const int result = compareFunctions().at(static_cast<size_t>(type))(comicDataLeft, comicDataRight)) {
            return result;
        }
    }
    return 0;
}

// Goes through Collate on the displayed text. An entry without a configuration takes part with an
// empty name.
int IComicSortingData::CompareName(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight) {
    return engine::Collate(comicDataLeft.DisplayName(), comicDataRight.DisplayName());
}

// Reverses the order by swapping the arguments, so equal names still tie and pass on to the next
// key.
int IComicSortingData::CompareNameReversed(const IComicSortingData& comicDataLeft,
                                           const IComicSortingData& comicDataRight) {
    return engine::Collate(comicDataRight.DisplayName(), comicDataLeft.DisplayName());
}

int IComicSortingData::CompareSubname(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight) {
    return engine::Collate(comicDataLeft.SubTitle(), comicDataRight.SubTitle());
}

int IComicSortingData::CompareSubnameReversed(const IComicSortingData& comicDataLeft,
                                              const IComicSortingData& comicDataRight) {
    return engine::Collate(comicDataRight.SubTitle(), comicDataLeft.SubTitle());
}

// Right minus left puts the higher level first: 50 on the left against 30 on the right gives -20,
// so the left entry leads. The other descending numeric keys work the same way, and the reversed
// ones subtract the other way round.
int IComicSortingData::CompareLevel(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight) {
    return comicDataRight.Level() - comicDataLeft.Level();
}

int IComicSortingData::CompareLevelReversed(const IComicSortingData& comicDataLeft,
                                            const IComicSortingData& comicDataRight) {
    return comicDataLeft.Level() - comicDataRight.Level();
}

int IComicSortingData::CompareTotalPowerLevel(const IComicSortingData& comicDataLeft,
                                              const IComicSortingData& comicDataRight) {
    return comicDataRight.TotalPowerLevel() - comicDataLeft.TotalPowerLevel();
}

int IComicSortingData::CompareRarity(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight) {
    return comicDataRight.Rarity() - comicDataLeft.Rarity();
}

int IComicSortingData::CompareShards(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight) {
    return comicDataRight.ShardProgressCount() - comicDataLeft.ShardProgressCount();
}

int IComicSortingData::CompareShardsReversed(const IComicSortingData& comicDataLeft,
                                             const IComicSortingData& comicDataRight) {
    return comicDataLeft.ShardProgressCount() - comicDataRight.ShardProgressCount();
}

// A missing stamina counts as -1, below a real 0. With 0 on the left and none on the right the
// result is -1 - 0 = -1, so the entry with a value goes first.
int IComicSortingData::CompareResolve(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight) {
    return comicDataRight.Stamina().value_or(-1) - comicDataLeft.Stamina().value_or(-1);
}

const std::array<IComicSortingData::CompareFunction, static_cast<size_t>(IComicSortingData::CompareType::Count)>&
IComicSortingData::compareFunctions() {
    // Indexed by the numeric value of CompareType, so the order here must follow the enum. A new
    // key needs its function at the matching place; a short list would still compile and leave
    // null pointers at the end, which the range check of at() does not catch.
    static const std::array<CompareFunction, static_cast<size_t>(CompareType::Count)> functions = {
        &CompareName,   &CompareNameReversed,   &CompareSubname,         &CompareSubnameReversed,
        &CompareLevel,  &CompareLevelReversed,  &CompareTotalPowerLevel, &CompareRarity,
        &CompareShards, &CompareShardsReversed, &CompareResolve,
    };
    return functions;
}

bool ComicSortingDataCommon::CanUpgradeFromOrix() const {
    // Worked out on the first call and then kept, a negative answer included, so sorting or
    // filtering a long list does not query the record again for each use.
    if (!_canUpgradeFromOrix) {
        const ComicWidgetSmallConfig& config = Deref(ComicWidgetConfig());
        const std::shared_ptr<CharacterProgressData> progress = ProgressOf(config);
        // Either a level within reach that costs Orix or a champion unlock that the player can
        // afford is enough. Without a record the answer is no.
        _canUpgradeFromOrix =
            progress && (progress->GetOrixNeededForHighestReachableLevel() != 0 ||
                         (progress->CanUnlockChampionStatus() && progress->CanAffordToUnlockChampionStatus()));
    }
    return *_canUpgradeFromOrix;
}

bool ComicSortingDataCommon::CanUpgradeFromShardsOrCovers() const {
    if (!_canUpgradeFromShardsOrCovers) {
        const ComicWidgetSmallConfig& config = Deref(ComicWidgetConfig());
        // Eligibility goes by the base rarity, not by the current one, and the configuration must
        // also report that the shards are ready.
        const bool shardReady =
            ShardSettingsManager::settings().IsCharacterRarityEligibleForShards(config.baseRarity) &&
            config.characterReadyToUseShards;
        // These defaults stand when there is no record: covers count for nothing and no level
        // limit applies, so the outcome then rests on the shards alone.
        bool atMaxChampion = false;
        bool levelRoom = true;
        bool cachedCover = false;
        bool nonMaxedCover = false;
        if (const std::shared_ptr<CharacterProgressData> progress = ProgressOf(config)) {
            atMaxChampion = progress->IsAtMaxChampionLevel();
            levelRoom = progress->HasLevelToUpgradeAnyAbilitySlot();
            cachedCover = progress->FindFirstMatchingComicInRewardCache() != -1;
            nonMaxedCover = progress->HasACoverOfANonMaxedAbility();
        }
        const bool champion = config.champion;
        const bool owned = config.owned;
        // The three cases exclude one another. An owned hero who is no champion needs level room
        // plus shards or a useful cover; an owned champion below the top champion level needs
        // shards or a cached cover; a hero not owned needs shards. A champion at the top level
        // therefore fails even with a cached cover, and a cached cover alone does nothing for a
        // hero who is no champion.
        _canUpgradeFromShardsOrCovers = (!champion && owned && levelRoom && (shardReady || nonMaxedCover)) ||
                                        (champion && owned && !atMaxChampion && (cachedCover || shardReady)) ||
                                        (!owned && shardReady);
    }
    return *_canUpgradeFromShardsOrCovers;
}

bool ComicSortingDataCommon::CanAscend() const {
    const ComicWidgetSmallConfig& config = Deref(ComicWidgetConfig());
    // A hero without a comic has no record to ask, so the answer is no before the owner is
    // consulted.
    if (config.instanceID == 0) {
        return false;
    }
    const std::optional<CharacterProgressDataView> view =
        ComicOwner::Current().GetCharacterProgressDataView(config.instanceID);
    return view && view->CanAscend();
}

// The parameters share the members' names. Inside the initialisers, std::move takes the parameter,
// so each shared pointer is handed over without another reference being counted.
ComicSortingData::ComicSortingData(std::shared_ptr<ComicWidgetSmallConfig> comicWidgetConfig,
                                   std::shared_ptr<const tsr::ShardWidgetConfig> shardWidgetConfig, bool hasSynergy)
    : comicWidgetConfig(std::move(comicWidgetConfig)),
      shardWidgetConfig(std::move(shardWidgetConfig)),
      hasSynergy(hasSynergy) {}

}  // namespace tsr
