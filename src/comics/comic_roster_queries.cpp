/*
 * Answers read-only questions about the comics: which definition stands for a number of shards,
 * which comics are active, and how far the owned heroes have come. The shard lookups read the
 * catalogue tables, while the rest walk the active comics, the hero comics or the support groups.
 * Rarity, champion and level queries share one walk that skips heroes without a definition.
 * Results are worked out afresh on each call, except for the shard definitions, which are cached.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "content/server_time.h"
#include "engine/scene/clock.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {
namespace {

// A shard item with another amount. Kept for the life of the process, because callers hold the definition.
ComicBaseData* WithAmount(ComicBaseData* entry, int amount) {
    auto* item = dynamic_cast<ComicBaseDataItem*>(entry);
    // An amount of 0 means the definition's own count, so the shared entry is returned as it is,
    // and so is anything that is not an item.
    if (!item || amount == 0) {
        return entry;
    }
    static std::map<std::pair<const ComicBaseDataItem*, int>, std::shared_ptr<ComicBaseDataItem>> made;
    // The reference points into the map, so filling it below also stores the copy. Asking twice
    // for 50 of one item gives the same pointer, while asking for 60 makes a second copy and
    // leaves the catalogue entry unchanged.
    std::shared_ptr<ComicBaseDataItem>& copy = made[{item, amount}];
    if (!copy) {
        copy = std::make_shared<ComicBaseDataItem>(*item);
        copy->count = amount;
    }
    return copy.get();
}

// Gives null both for a missing key and for an entry that holds no definition.
ComicBaseData* EntryOf(const ComicDataHolder::Comics& table, std::string_view key) {
    const RefPointer<ComicBaseData>* entry = table.Lookup(HString(key));
    return entry ? entry->GetValue() : nullptr;
}

// The character comics whose character the catalogue knows.
template <class Visit>
void ForEachKnownHero(const ComicManager& manager, Visit visit) {
    for (const auto& hero : manager.CopyCharacterComicList()) {
        if (const CharacterBaseData* character = hero->GetCharacter()) {
            visit(*hero, *character);
        }
    }
}

}  // namespace

ComicBaseData* ComicManager::GetComicBaseDataForCharacterShards(std::string_view recruitmentGroup, int amount) const {
    ComicBaseData* entry = EntryOf(Data().shardComicBaseDataThatAwardsCharacter, recruitmentGroup);
    return entry ? WithAmount(entry, amount) : nullptr;
}

ComicBaseData* ComicManager::GetComicBaseDataForSupportShards(std::string_view recruitmentGroup, int amount) const {
    ComicBaseData* entry =
        EntryOf(Data().shardComicBaseDataThatAwardsSupport, std::string(recruitmentGroup).append("_01"));
    // Unlike the character lookup, this one gives null when the entry is not an item.
    return dynamic_cast<ComicBaseDataItem*>(entry) ? WithAmount(entry, amount) : nullptr;
}

std::vector<std::string> ComicManager::GetSortedShardComics() {
    std::vector<std::string> ids;
    for (const HString id : Data().sortedShardComics) {
        ids.push_back(id.ToString());
    }
    return ids;
}

// Appends to the list without clearing it, unlike GetDisplayableComicInstanceIds, so a caller can
// gather on top of what it has.
void ComicManager::CopyActiveComicInstanceIDs(std::vector<int64_t>& list) const {
    for (const int64_t id : active.Keys()) {
        list.push_back(id);
    }
}

std::vector<std::string> ComicManager::CopyActiveComicInstanceIDsAsStrings() const {
    std::vector<std::string> ids;
    for (const int64_t id : active.Keys()) {
        ids.push_back(std::to_string(id));
    }
    return ids;
}

void ComicManager::GetDisplayableComicInstanceIds(std::vector<int64_t>& list) const {
    list.clear();
    for (const auto& [id, comic] : active) {
        if (!comic->IsCurrencyComic() && !comic->IsItemComic() && !comic->IsSupportComic()) {
            list.push_back(id);
        }
    }
}

bool ComicManager::HasACharacterComicForThisCharacter(std::string_view characterId) const {
    return std::ranges::any_of(CopyCharacterComicList(),
                               [&](const auto& hero) { return hero->GetCharacterIdentifier() == characterId; });
}

// Sorts the higher score first: 5 against 3 gives -1, 3 against 5 gives 1, and equal scores give
// 0.
int ComicManager::CharacterProgressDataComparatorByDifficultyAdjustScore(const CharacterProgressData& x,
                                                                         const CharacterProgressData& y) {
    const float a = x.GetDifficultyAdjustmentLevelScore();
    const float b = y.GetDifficultyAdjustmentLevelScore();
    return a > b ? -1 : a < b ? 1 : 0;
}

bool ComicManager::HasACharacterComicOfAtLeastRarity(int rarity) const {
    bool found = false;
    ForEachKnownHero(*this, [&](const ComicCharacter&, const CharacterBaseData& character) {
        // The walk cannot stop early, so the flag has to keep an earlier match when later heroes
        // fail the test.
        found = found || character.GetRarityValue() >= rarity;
    });
    return found;
}

int ComicManager::GetNumberOfChampionedCharactersAtRarity(int rarity) const {
    int count = 0;
    ForEachKnownHero(*this, [&](const ComicCharacter& hero, const CharacterBaseData& character) {
        // Unlike the query above, this asks for the exact rarity: a champion of rarity 4 does not
        // count towards 3.
        count += character.GetRarityValue() == rarity && hero.IsChampion() ? 1 : 0;
    });
    return count;
}

int ComicManager::GetHighestCharacterDisplayLevel() const {
    int highest = 0;
    ForEachKnownHero(*this, [&](const ComicCharacter& hero, const CharacterBaseData&) {
        // Heroes without progress are passed over, so a roster with none gives 0.
        if (const auto progress = hero.GetCharacterProgressData()) {
            highest = std::max(highest, progress->GetCurrentDisplayLevel());
        }
    });
    return highest;
}

float ComicManager::GetTotalSupportLevelsGained() const {
    float gained = 0;
    for (const HString group : CharacterManager::GetSupportRecruitmentGroups()) {
        if (const auto support = HeroOwner::Current().GetSupportProgressData(group.ToString())) {
            // Level 1 is the starting point and counts as nothing gained: supports at levels 1, 3
            // and 5 add up to 0 + 2 + 4 = 6.
            gained += static_cast<float>(support->GetLevel() - 1);
        }
    }
    return gained;
}

// Takes the latest recovery among the heroes, since they recover side by side: waits of 300 and
// 900 seconds give server time plus 900. The result starts from the clock's current time, which is
// what comes back when nobody needs to recover or there is no manager.
DateTime ComicManager::GetFullRosterRecoveryTime() {
    DateTime result = Clock::UtcNow();
    const DateTime now = server_time::Now();
    const ComicManager* manager = GetInstance();
    if (!manager) {
        return result;
    }
    for (const auto& hero : manager->CopyCharacterComicList()) {
        const auto progress = hero->GetCharacterProgressData();
        if (!progress) {
            continue;
        }
        if (progress->GetHealth() < progress->GetMaxHealth()) {
            result = std::max(result, now.AddSeconds(progress->SecondsUntilFullHealthRecharge()));
        }
        // A recovery time of float max is no usable wait and is left out, since adding it to a
        // date would give no meaningful time. A hero can be both hurt and downed, so this test is
        // separate from the health test and the later end wins.
        if (const float downed = progress->GetRosterDownedRecoveryTime();
            progress->IsRosterDowned() && downed != std::numeric_limits<float>::max()) {
            result = std::max(result, now.AddSeconds(downed));
        }
    }
    return result;
}

}  // namespace tsr
