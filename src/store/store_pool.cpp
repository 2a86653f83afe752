/*
 * Builds the set of comics that a store pool offers and draws from it for a bundle.
 * BatchAndExecuteDraws groups a bundle's entries by pool, finds each pool through StorePoolManager
 * and calls Draw, which takes stored draws from the player's record first and rolls the rest from
 * GetPoolSet. The filters decide which comics belong to that set. Draws are saved in the record,
 * so a bundle asked again gets the same comics until the pool's timer refreshes. Nothing can be
 * drawn before the pool data and the player's record are loaded.
 */
#include "store/store_pool.h"

#include <algorithm>

#include "assets/asset_reference_loader.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/store_holders.h"
#include "store/store_timers.h"

namespace tsr {

TSR_ENUM(StorePoolStartSet, Characters, Shards);

TSR_TYPE(StorePoolDrawData) {
    TSR_FIELD(storePoolID).Key("StorePoolID");
    TSR_FIELD(count).Key("Count");
}

// The filters are kept by base pointer, and "Type" tells which class an entry stands for. A new
// filter needs an alias here that equals the type its constructor sets.
TSR_TYPE(StorePoolFilter) {
    type.Polymorphic();
    TSR_FIELD(type).Key("Type");
}

TSR_TYPE(StorePoolFilterCharacterCycleType, StorePoolFilter) {
    type.Alias("CharacterCycleType");
    TSR_FIELD(allowedCharacterCycleTypes).Key("AllowedCharacterCycleTypes");
}

TSR_TYPE(StorePoolFilterRarity, StorePoolFilter) {
    type.Alias("Rarity");
    TSR_FIELD(allowedRarities).Key("AllowedRarities");
}

TSR_TYPE(StorePoolFilterShardType, StorePoolFilter) {
    type.Alias("ShardType");
    TSR_FIELD(allowedShardTypes).Key("AllowedShardTypes");
}

TSR_TYPE(StorePool) {
    TSR_FIELD(storeTimerID).Key("StoreTimerID");
    TSR_FIELD(startSet).Key("StartSet");
    TSR_FIELD(filters).Key("Filters");
    TSR_FIELD(uniqueDraws).Key("UniqueDraws");
}

TSR_TYPE(StorePoolManager, Component) {
    TSR_FIELD(dataAsset);
}

namespace {

template <class T>
bool CopyIfSameKind(T& self, const StorePoolFilter& other) {
    // The type stands for the class, as each filter's constructor sets its own, and the
    // static_cast below rests on that. On a mismatch the target stays as it was and the caller
    // gets false.
    if (self.type != other.type) {
        Log::Info("Detected Update in Polymorphic class: {} != {}", self.type.ToString(), other.type.ToString());
        return false;
    }
    self = static_cast<const T&>(other);
    return true;
}

// Null for no comic, for a comic that is no item and for an item that is no shard, so callers need
// a single test.
const ComicBaseDataItem* AsShard(const ComicBaseData* comic) {
    const auto* item = comic && comic->IsItemComic() ? static_cast<const ComicBaseDataItem*>(comic) : nullptr;
    return item && item->itemType == ItemComicType::Shard ? item : nullptr;
}

// A record that exists but has not finished loading counts as none, so that nothing is drawn or
// seeded on it.
PlayerData* ThePlayerData() {
    PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsLoaded() ? player : nullptr;
}

}  // namespace

// --- Filters ---

bool StorePoolFilterCharacterCycleType::PolymorphicCopyFrom(const StorePoolFilter& other) {
    return CopyIfSameKind(*this, other);
}

bool StorePoolFilterCharacterCycleType::Passes(const ComicBaseData* comic) const {
    // The hero's id comes from the comic itself for a character, and from the shard's identifier
    // for a character shard. Other comics have no hero to look up and fail.
    std::string character;
    if (comic && comic->IsCharacterComic()) {
        character = comic->GetIdentifier();
    } else if (const ComicBaseDataItem* shard = AsShard(comic); shard && shard->shardType == ShardType::Character) {
        character = shard->shardIdentifier.ToString();
    } else {
        return false;
    }
    CharacterCycleType cycle{};
    // A hero whose cycle cannot be found fails the filter, and so does every hero when the list is
    // empty.
    return CharacterManager::GetCharacterCycleType(std::string_view(character), cycle) &&
           std::ranges::find(allowedCharacterCycleTypes, cycle) != allowedCharacterCycleTypes.end();
}

bool StorePoolFilterRarity::PolymorphicCopyFrom(const StorePoolFilter& other) {
    return CopyIfSameKind(*this, other);
}

bool StorePoolFilterRarity::Passes(const ComicBaseData* comic) const {
    return comic && std::ranges::find(allowedRarities, comic->GetRarityValue()) != allowedRarities.end();
}

bool StorePoolFilterShardType::PolymorphicCopyFrom(const StorePoolFilter& other) {
    return CopyIfSameKind(*this, other);
}

bool StorePoolFilterShardType::Passes(const ComicBaseData* comic) const {
    const ComicBaseDataItem* shard = AsShard(comic);
    return shard && std::ranges::find(allowedShardTypes, shard->shardType) != allowedShardTypes.end();
}

// --- The pool ---

void StorePool::CopyFrom(const StorePool& other) {
    *this = other;
}

// The order of the result matters, because Draw picks by index: the same roll on a differently
// ordered set would name another comic.
std::vector<std::string> StorePool::GetPoolSet() const {
    std::vector<std::string> start;
    if (startSet == StorePoolStartSet::Shards) {
        start = ComicManager::GetSortedShardComics();
    } else if (startSet == StorePoolStartSet::Characters) {
        for (const HString id : CharacterManager::GetSortedCharacterData()) {
            start.push_back(id.ToString());
        }
    }
    std::vector<std::string> set;
    for (const std::string& id : start) {
        const ComicBaseData* comic = ComicManager::GetComicBaseData(id, true);
        if (!comic || !comic->ShouldBeVisible()) {
            continue;
        }
        // Every filter is asked, also once one has failed.
        bool passes = true;
        for (const std::shared_ptr<StorePoolFilter>& filter : filters) {
            // A null entry among the filters fails every comic and so empties the pool. A pool
            // without filters keeps all visible comics of its start set.
            passes &= filter && filter->Passes(comic);
        }
        if (passes) {
            set.push_back(id);
        }
    }
    return set;
}

std::vector<std::string> StorePool::Draw(std::string_view bundleId, int count) const {
    PlayerData* player = ThePlayerData();
    if (!player) {
        return {};
    }
    const std::string poolId = ID.ToString();
    const StoreTimerManager* timers = StoreTimerManager::Inst();
    const StoreTimer* timer = timers ? timers->GetStoreTimer(storeTimerID.ToString()) : nullptr;
    // The turn is handled before stored draws are read, or the bundle would be given those of the
    // turn that has ended. A pool whose timer is not found skips this and keeps its draws.
    if (timer && timer->ShouldRefresh(player->GetLastPoolRefresh(poolId))) {
        // The function passed in tells whether a given refresh time still belongs to the running
        // turn.
        player->TurnStorePool(poolId, GameClient::GetCurrentServerTime(),
                              [timer](DateTime refreshed) { return !timer->ShouldRefresh(refreshed); });
    }
    // A negative count becomes 0 here; cast directly, it would turn into a huge size.
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    std::vector<std::string> drawn;
    player->TryGetPoolDrawData(poolId, bundleId, drawn);
    // Enough draws are stored, so nothing is rolled. With 3 stored and 2 wanted, the first 2 are
    // returned and saved as the bundle's draws.
    if (drawn.size() >= wanted) {
        drawn.resize(wanted);
        player->SavePoolDraws(poolId, bundleId, drawn);
        return drawn;
    }
    std::vector<std::string> set = GetPoolSet();
    // Takes out what the record already holds as drawn from this pool, so that a unique pool does
    // not hand out a comic twice.
    if (uniqueDraws) {
        const std::vector<std::string> taken = player->GetAllPoolDraws(poolId);
        std::erase_if(set, [&](const std::string& id) { return std::ranges::find(taken, id) != taken.end(); });
    }
    // Stored draws stay in front and the loop adds what is missing: with 1 stored and 3 wanted it
    // rolls twice. An empty set ends it early, so the result may be shorter than asked.
    while (drawn.size() < wanted && !set.empty()) {
        const uint32_t index = player->RollForStorePool(poolId, static_cast<uint32_t>(set.size()));
        // Keeps the roll inside the set: with 5 comics, an index of 5 or more picks the last, at
        // 4. The set is not empty here, so the subtraction cannot wrap.
        const size_t at = std::min<size_t>(index, set.size() - 1);
        drawn.push_back(set[at]);
        if (uniqueDraws) {
            set.erase(set.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    player->SavePoolDraws(poolId, bundleId, drawn);
    return drawn;
}

std::vector<PurchaseableComic> StorePool::BatchAndExecuteDraws(
    std::string_view bundleId, const std::vector<std::shared_ptr<StorePoolDrawData>>& entries) {
    // One Draw per pool is needed, since a second call for the same bundle would start from the
    // draws that the first has saved and return the same comics. Entries A×5, B×1, A×10 become A
    // with amounts 5 and 10, and B with 1; A is then drawn once with a count of 2. A vector keeps
    // the pools in the order of their first entry.
    std::vector<std::pair<HString, std::vector<int>>> groups;
    for (const std::shared_ptr<StorePoolDrawData>& entry : entries) {
        if (!entry) {
            continue;
        }
        auto group = std::ranges::find(groups, entry->storePoolID, &std::pair<HString, std::vector<int>>::first);
        if (group == groups.end()) {
            groups.push_back({entry->storePoolID, {}});
            // Adding to the vector may move its elements, so the iterator is taken again.
            group = groups.end() - 1;
        }
        group->second.push_back(entry->count);
    }
    std::vector<PurchaseableComic> comics;
    const StorePoolManager* manager = StorePoolManager::Inst();
    for (const auto& [poolId, amounts] : groups) {
        const StorePool* pool = manager ? manager->GetStorePool(poolId.ToString()) : nullptr;
        if (!pool) {
            continue;
        }
        const std::vector<std::string> drawn = pool->Draw(bundleId, static_cast<int>(amounts.size()));
        // Draw returns at most as many comics as there are amounts, so the index fits both lists.
        // When the pool runs short, the last amounts go unused.
        for (size_t i = 0; i < drawn.size(); ++i) {
            const std::optional<std::string> dynamic =
                ComicManager::TryCreateDynamicBaseDataIdentifier(drawn[i], amounts[i]);
            // A dynamic identifier is made from the amount as well, so it is given once; otherwise
            // the amount goes with the plain comic.
            const PurchaseableComic comic =
                dynamic ? PurchaseableComic(*dynamic, 1) : PurchaseableComic(drawn[i], amounts[i]);
            // A comic that the player cannot receive is left out of the result, but its draw stays
            // saved and no other is rolled for it.
            if (ComicManager::CanPlayerReceiveComic(comic.comicId.ToString())) {
                comics.push_back(comic);
            }
        }
    }
    return comics;
}

// --- The manager ---

void StorePoolManager::StartLoading() {
    if (!isLoaded) {
        downloadAddressableOp =
            AssetReferenceLoader::Load<StorePoolData>(dataAsset, {this, &StorePoolManager::SetData});
    }
}

// A pool's id is its key in the table. The index is built before the manager reports itself loaded.
void StorePoolManager::SetData(StorePoolData* loaded) {
    data = loaded;
    if (data) {
        for (const auto& [id, pool] : data->storePools) {
            if (pool) {
                pool->ID = id;
            }
        }
        // Needs the data just stored and dereferences it unchecked, hence its place inside the
        // test.
        PreloadAllSerializableDictionaries();
    }
    isLoaded = data != nullptr;
}

void StorePoolManager::PreloadAllSerializableDictionaries() const {
    data->storePools.BuildKeyIndexTable();
}

float StorePoolManager::LoadingProgress() const {
    return isLoaded ? 1 : downloadAddressableOp.IsValid() ? downloadAddressableOp.PercentComplete() : 0;
}

// The pool stays owned by the loaded table, so callers must not delete it.
StorePool* StorePoolManager::GetStorePool(std::string_view poolId) const {
    return data ? data->storePools.GetValue(HString::Create(poolId)).get() : nullptr;
}

void StorePoolManager::SeedPools() {
    PlayerData* player = ThePlayerData();
    if (!player || !data) {
        return;
    }
    for (const auto& [id, pool] : data->storePools) {
        player->SeedStorePool(id.ToString());
    }
}

}  // namespace tsr
