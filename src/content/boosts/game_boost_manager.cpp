/*
 * Reads the boost table and the drop tables, prepares them once after reading, and then answers
 * look-ups and rolls from them. `OnLoaded` gives each boost its id and sort place and drops the
 * tables that `ShouldAddBoostDropTable` refuses. That check also turns the entries' weights into
 * running shares, which `GetDroppedBoosts` needs: a table that has not been through it has shares
 * of 0 and drops nothing. The static queries all read the one data object held by the global
 * cache.
 */
#include "content/boosts/game_boost_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/boosts/game_boost.h"
#include "content/dynamic_content.h"
#include "content/global_cache.h"
#include "content/records/global_cache_manager_data.h"
#include "core/collections/lists.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/random.h"

namespace tsr {

TSR_TYPE(GameBoostManager::BoostDropTableEntry) {
    TSR_FIELD(dropRate).Key("DropRate");
    TSR_FIELD(boosts).Key("Boosts");
}

TSR_TYPE(GameBoostManager::BoostDropTable) {
    TSR_FIELD(entries).Key("Entries");
    TSR_FIELD(dropRate).Key("DropRate");
}

TSR_TYPE(GameBoostManager, Component) {}

TSR_TYPE(GameBoostManagerData) {
    TSR_FIELD(boosts).Key("Boosts");
    TSR_FIELD(defaultDropTableIdentifier).Key("DefaultDropTableIdentifier");
    TSR_FIELD(randomPurchaseDropTableIdentifier).Key("RandomPurchaseDropTableIdentifier");
    TSR_FIELD(initialBoostDropTableIdentifier).Key("InitialBoostDropTableIdentifier");
    TSR_FIELD(maxBoostsPerSlot).Key("MaxBoostsPerSlot");
    TSR_FIELD(boostSortOrder).Key("BoostSortOrder");
    TSR_FIELD(dropTable);
    type.AfterRead(&GameBoostManagerData::OnLoaded);
}

GameBoostManagerData& GameBoostManager::data() {
    return Deref(global_cache::Data().gameBoostManagerData);
}

bool GameBoostManager::IsValidBoost(HString identifier) {
    return data().IsValidBoost(identifier);
}

GameBoost* GameBoostManager::GetBoost(HString identifier) {
    return data().GetBoost(identifier);
}

const GameBoostManager::BoostTable& GameBoostManager::GetBoostTable() {
    return data().boosts;
}

int GameBoostManager::GetMaxBoostsPerSlot() {
    return data().maxBoostsPerSlot;
}

const std::string& GameBoostManager::GetDefaultDropTableIdentifier() {
    return data().defaultDropTableIdentifier.ToString();
}

const std::string& GameBoostManager::GetRandomPurchaseDropTableIdentifier() {
    return data().randomPurchaseDropTableIdentifier.ToString();
}

const std::string& GameBoostManager::GetInitialBoostDropTableIdentifier() {
    return data().initialBoostDropTableIdentifier.ToString();
}

#if TSR_DEVELOPER
namespace {
// Holds for one drop only; empty means that the drawn value counts.
std::optional<float> fixedNextDropRoll;
}  // namespace

void GameBoostManager::FixNextDropRoll(float roll) {
    fixedNextDropRoll = roll;
}
#endif

std::vector<HString> GameBoostManager::GetDroppedBoosts(std::string_view dropTable) {
    // An empty name is answered before the look-up, so it gives no boosts, as an unknown one does.
    const BoostDropTable* table = dropTable.empty() ? nullptr : data().dropTable.Lookup(HString::Create(dropTable));
    if (!table) {
        return {};
    }
    // Drawn even when a fixed roll replaces it, because skipping the draw would shift every later
    // value of the stream.
    float roll = Random::Rules().Value();
#if TSR_DEVELOPER
    if (fixedNextDropRoll) {
        // Taking the value also clears it, so the following drop is random again.
        roll = *std::exchange(fixedNextDropRoll, std::nullopt);
    }
#endif
    // The first entry whose scaled share lies above the roll wins. With weights 1 and 3 the shares
    // are 0.25 and 1; a table drop rate of 0.5 scales them to 0.125 and 0.5. A roll of 0.1 gives
    // the first entry, 0.3 the second, and 0.7 nothing.
    return ListExtension::Find(
               table->entries,
               [&](const BoostDropTableEntry& entry) { return roll < entry.dropAccumulator * table->dropRate; })
        .boosts;
}

void GameBoostManagerData::OnLoaded() {
    for (const auto& [id, boost] : boosts) {
        boost->SetIdentifier(id);
        // A boost that the sort order does not name keeps the hint it already has, by default the
        // largest int, which places it last.
        if (const int place = ListExtension::IndexOf(boostSortOrder, id); place >= 0) {
            boost->SetSortHint(place);
        }
    }
    // Works on a copy of the keys, since the loop removes from the table it goes through.
    for (const HString id : dropTable.Keys().ToList()) {
        if (!ShouldAddBoostDropTable(*dropTable.Lookup(id))) {
            Log::Error("The boost drop table \"{}\" is not valid", id);
            dropTable.Remove(id);
        }
    }
}

bool GameBoostManagerData::ShouldAddBoostDropTable(GameBoostManager::BoostDropTable& table) const {
    bool allKnown = true;
    float total = 0;
    for (auto& entry : table.entries) {
        for (const HString id : entry.boosts) {
            if (!IsValidBoost(id)) {
                allKnown = false;
            } else if (boosts[id]->IsRetired()) {
                // One retired boost rules out its whole entry, not just that boost.
                entry.containsRetiredBoost = true;
                break;
            }
        }
        // A retired entry weighs nothing, so its share is spread over the others in proportion to
        // their weights.
        total += entry.containsRetiredBoost ? 0 : entry.dropRate;
    }
    // A table without any weight left is refused, an empty one included; this also keeps the
    // division by `total` below from dividing by 0.
    if (!allKnown || total <= 0) {
        return false;
    }
    if (table.dropRate < 0 || table.dropRate > 1) {
        table.dropRate = std::clamp(table.dropRate, 0.0f, 1.0f);
        return false;
    }

    float sum = 0;
    for (auto& entry : table.entries) {
        // A retired entry repeats the share before it and so can't be the first match. Weights 1,
        // 2 (retired) and 1 give a total of 2 and shares of 0.5, 0.5 and 1.
        sum += entry.containsRetiredBoost ? 0 : entry.dropRate;
        entry.dropAccumulator = sum / total;
    }
    // Rounding may leave the last sum just off 1; setting it exactly makes the entries cover the
    // table's whole drop rate.
    table.entries.back().dropAccumulator = 1;
    return true;
}

// Does not run `OnLoaded`, so `other` must have been through it for its sort hints and shares to
// be filled in.
void GameBoostManagerData::CopyFrom(const GameBoostManagerData& other) {
    ICopyableExtensions::CopyFrom(boosts, other.boosts);
    ICopyableExtensions::CopyFrom(dropTable, other.dropTable);
    defaultDropTableIdentifier = other.defaultDropTableIdentifier;
    randomPurchaseDropTableIdentifier = other.randomPurchaseDropTableIdentifier;
    initialBoostDropTableIdentifier = other.initialBoostDropTableIdentifier;
    maxBoostsPerSlot = other.maxBoostsPerSlot;
    boostSortOrder = other.boostSortOrder;
}

void GameBoostManagerData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // Each boost gets its table id as the label that it requires; the label given to this method
    // is ignored.
    AddEachUnderItsId(outList, boosts);
}

}  // namespace tsr
