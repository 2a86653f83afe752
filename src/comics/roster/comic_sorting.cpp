/*
 * Provides the sort modes of a comic list as three-way comparisons, with a localised label for
 * each. A mode is an ordered array of compare keys that Chain wraps into a predicate;
 * IComicSortingData::Compare walks the keys until one of them tells the two entries apart.
 * Predicates are built on first use and then shared, while labels are looked up on every call.
 */
#include "comics/roster/comic_sorting.h"

#include <array>

#include "comics/roster/comic_sorting_data.h"
#include "content/localization/localization_manager.h"

namespace tsr {

namespace {

using Key = IComicSortingData::CompareType;

// A chain of comparisons made into a predicate; the chain lives as long as the predicate.
template <size_t N>
ComicSorting::Predicate Chain(std::array<Key, N> keys) {
    // The keys are captured by value because Compare receives them only as a span, which owns
    // nothing. The result is a signed number, so a sort that expects a less-than test must check
    // for a value below zero; used as a bool, "right first" would count as true as well.
    return [keys](const IComicSortingData& left, const IComicSortingData& right) {
        return IComicSortingData::Compare(left, right, keys);
    };
}

}  // namespace

// Two rarity 5 entries with the same name and subtitle are decided by level, so the copy at level
// 300 goes before the one at 280.
const ComicSorting::Predicate& ComicSorting::MakeRarityDescending() {
    static const Predicate predicate =
        Chain(std::array{Key::Rarity, Key::Name, Key::Subname, Key::Level, Key::TotalPowerLevel, Key::Shards});
    return predicate;
}

// Entries without a stamina value go last, after those at 0; see CompareResolve.
const ComicSorting::Predicate& ComicSorting::MakeResolveDescending() {
    static const Predicate predicate =
        Chain(std::array{Key::Resolve, Key::Name, Key::Subname, Key::Level, Key::TotalPowerLevel, Key::Shards});
    return predicate;
}

const ComicSorting::Predicate& ComicSorting::MakeLevelDescending() {
    static const Predicate predicate =
        Chain(std::array{Key::Level, Key::Name, Key::Subname, Key::TotalPowerLevel, Key::Shards});
    return predicate;
}

// Only the level is turned round. Entries of equal level still run forwards by name, and by
// descending power and shards after that.
const ComicSorting::Predicate& ComicSorting::MakeLevelAscending() {
    static const Predicate predicate =
        Chain(std::array{Key::LevelReversed, Key::Name, Key::Subname, Key::TotalPowerLevel, Key::Shards});
    return predicate;
}

const ComicSorting::Predicate& ComicSorting::MakeShardsDescending() {
    static const Predicate predicate =
        Chain(std::array{Key::Shards, Key::Name, Key::Subname, Key::Level, Key::TotalPowerLevel});
    return predicate;
}

const ComicSorting::Predicate& ComicSorting::MakeShardsAscending() {
    static const Predicate predicate =
        Chain(std::array{Key::ShardsReversed, Key::Name, Key::Subname, Key::Level, Key::TotalPowerLevel});
    return predicate;
}

const ComicSorting::Predicate& ComicSorting::MakeAlphabetic() {
    static const Predicate predicate =
        Chain(std::array{Key::Name, Key::Subname, Key::Level, Key::TotalPowerLevel, Key::Shards});
    return predicate;
}

// Name and subtitle are both reversed, so the variants of one hero run backwards too; level, power
// and shards keep their descending order.
const ComicSorting::Predicate& ComicSorting::MakeReverseAlphabetic() {
    static const Predicate predicate =
        Chain(std::array{Key::NameReversed, Key::SubnameReversed, Key::Level, Key::TotalPowerLevel, Key::Shards});
    return predicate;
}

std::string ComicSorting::MakeRarityDescendingName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_RarityDescending");
}

std::string ComicSorting::MakeResolveDescendingName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_ResolveDescending");
}

std::string ComicSorting::MakeLevelDescendingName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_LevelDescending");
}

std::string ComicSorting::MakeLevelAscendingName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_LevelAscending");
}

std::string ComicSorting::MakeShardsDescendingName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_ShardsDescending");
}

std::string ComicSorting::MakeShardsAscendingName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_ShardsAscending");
}

std::string ComicSorting::MakeAlphabeticName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_Alphabetic");
}

std::string ComicSorting::MakeReverseAlphabeticName() {
    return LocalizationManager::Localize("UI_ComicFiltering_SortOption_ReverseAlphabetic");
}

}  // namespace tsr
