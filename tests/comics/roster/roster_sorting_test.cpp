/*
 * Checks the roster's sort comparisons and filter predicates on hand-built entries, without
 * opening a screen. A Hero row is turned into a SortedEntry by way of a widget config and a shard
 * config, and the functions taken from ComicSorting and ComicFiltering are called on such entries
 * directly. A negative result puts the first argument earlier in the list. Filters that depend on
 * the game state get a TestEngine with a spawned GameStateData, whose fields the test then changes
 * between calls on the same entry.
 */
#include <gtest/gtest.h>

#include "comics/roster/comic_filtering.h"
#include "comics/roster/comic_sorting.h"
#include "comics/roster/comic_sorting_data.h"
#include "comics/widget_configs.h"
#include "save/game_state_data.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using Key = IComicSortingData::CompareType;

// A comic-management entry with the values that sorting reads; resolve comes only through a subclass.
struct Hero {
    // The cases below fill these fields by position, so their order must stay: {"Alpha", "x", 100,
    // 3, 0, 7} is level 100, power 3, rarity 0 and 7 shards. Fields left out keep their defaults.
    std::string name, subTitle;
    int level = 0, power = 0, rarity = 0, shards = 0;
    // Empty and 0 are different values: a seventh value of 0 in a row gives resolve 0, while a row
    // that stops earlier has none.
    std::optional<int> resolve;
};

class SortedEntry : public ComicSortingData {
public:
    // The base is built before the resolve member, so the two helpers it calls are static and read
    // nothing but the hero.
    explicit SortedEntry(const Hero& hero)
        : ComicSortingData(Config(hero), Shards(hero.shards), false), resolve(hero.resolve) {}
    // Hands the hero's resolve to the comparisons and filters; an entry of the plain base class in
    // these tests counts as having none.
    std::optional<int> Stamina() const override { return resolve; }

private:
    static std::shared_ptr<ComicWidgetSmallConfig> Config(const Hero& hero) {
        auto config = std::make_shared<ComicWidgetSmallConfig>();
        config->name = hero.name;
        config->subTitle = hero.subTitle;
        config->characterXPLevel = hero.level;
        // The power goes into the first ability alone. The other two keep the config's own
        // starting level, which is the same on both sides of a comparison.
        config->abilities[0].level = hero.power;
        config->rarity = hero.rarity;
        return config;
    }
    static std::shared_ptr<tsr::ShardWidgetConfig> Shards(int count) {
        auto shards = std::make_shared<tsr::ShardWidgetConfig>();
        shards->shardProgressCount = count;
        return shards;
    }
    std::optional<int> resolve;
};

// In each row the first hero must come before the second. Several rows let a later key disagree,
// which proves the order of the keys: Beta with 1 shard precedes Alpha with 4, although the names
// alone would say the opposite.
TEST(ComicSorting, EachModeBreaksTiesByTheFollowingKeys) {
    const ComicSorting::Predicate& levelDown = ComicSorting::MakeLevelDescending();
    const struct {
        const char* why;
        const ComicSorting::Predicate& mode;
        Hero first, second;
    } cases[] = {
        {"equal levels go by name", levelDown, {"Alpha", "", 100}, {"Beta", "", 100}},
        {"then by subtitle", levelDown, {"Alpha", "of Ash", 100}, {"Alpha", "of Brine", 100}},
        {"then by total power, highest first", levelDown, {"Alpha", "x", 100, 9}, {"Alpha", "x", 100, 3}},
        {"then by shards, most first", levelDown, {"Alpha", "x", 100, 3, 0, 7}, {"Alpha", "x", 100, 3, 0, 2}},
        {"reverse alphabetic", ComicSorting::MakeReverseAlphabetic(), {"Beta"}, {"Alpha"}},
        {"reverse alphabetic, later subtitle first",
         ComicSorting::MakeReverseAlphabetic(),
         {"A", "of Brine"},
         {"A", "of Ash"}},
        {"fewest shards first, then A to Z",
         ComicSorting::MakeShardsAscending(),
         {"Beta", "", 0, 0, 0, 1},
         {"Alpha", "", 0, 0, 0, 4}},
        {"equal shards still go A to Z",
         ComicSorting::MakeShardsAscending(),
         {"Alpha", "", 0, 0, 0, 4},
         {"Beta", "", 0, 0, 0, 4}},
        {"lowest level first", ComicSorting::MakeLevelAscending(), {"Zed", "", 3}, {"Alpha", "", 40}},
        {"most stars first", ComicSorting::MakeRarityDescending(), {"Zed", "", 1, 0, 5}, {"Alpha", "", 90, 0, 4}},
        {"resolve 0 before none", ComicSorting::MakeResolveDescending(), {"Zed", "", 0, 0, 0, 0, 0}, {"Alpha"}},
        {"more resolve first",
         ComicSorting::MakeResolveDescending(),
         {"Zed", "", 0, 0, 0, 0, 3},
         {"Alpha", "", 0, 0, 0, 0, 1}},
        {"case counts in names", ComicSorting::MakeAlphabetic(), {"ember"}, {"Ember"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const SortedEntry first(c.first), second(c.second);
        EXPECT_LT(c.mode(first, second), 0);
        // The swapped call must change the sign, so a comparison that ties, or that answers the
        // same whichever way round it is asked, fails here.
        EXPECT_GT(c.mode(second, first), 0);
    }
}

TEST(ComicSorting, EqualEntriesTieUnderEveryComparisonAndModesAreShared) {
    const SortedEntry a({"Alpha", "of Ash", 12, 4, 3, 9}), b({"Alpha", "of Ash", 12, 4, 3, 9});
    // Walks the comparison table by index up to Count, so a key added to the enum is covered
    // without a change here.
    for (int type = 0; type < static_cast<int>(Key::Count); ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(IComicSortingData::compareFunctions().at(type)(a, b), 0);
    }
    const Key all[] = {Key::Name, Key::Level, Key::Resolve};
    EXPECT_EQ(IComicSortingData::Compare(a, b, all), 0);
    // With no keys nothing can tell two entries apart, so the answer is a tie.
    EXPECT_EQ(IComicSortingData::Compare(a, b, {}), 0);
    EXPECT_EQ(IComicSortingData::CompareResolve(SortedEntry({"A"}), SortedEntry({"B"})), 0)
        << "no resolve on either side";

    const SortedEntry high({"Zed", "", 50}), low({"Alpha", "", 5});
    // The same two heroes under two key orders: by level, Zed at 50 precedes Alpha at 5; by name,
    // Alpha comes first. The first key that differs decides.
    const Key levelFirst[] = {Key::Level, Key::Name};
    const Key nameFirst[] = {Key::Name, Key::Level};
    EXPECT_LT(IComicSortingData::Compare(high, low, levelFirst), 0);
    EXPECT_GT(IComicSortingData::Compare(high, low, nameFirst), 0);

    // Addresses are compared, not results: repeated calls must give the same object.
    EXPECT_EQ(&ComicSorting::MakeAlphabetic(), &ComicSorting::MakeAlphabetic());
    EXPECT_EQ(&ComicFiltering::MakeHasSupportFilter(), &ComicFiltering::MakeHasSupportFilter());
    EXPECT_EQ(SortedEntry({}).DisplayName(), "");
}

TEST(ComicFiltering, OptionsTestTheirPropertyAcrossAllThreeAbilities) {
    auto config = std::make_shared<ComicWidgetSmallConfig>();
    config->abilities = {{{ColorType::Red}, {ColorType::Red}, {ColorType::Blue}}};
    config->rarity = 5;
    const ComicSortingData redRedBlue(config, nullptr, false);
    // Red and Blue are the colours that must pass; Blue sits in the third ability alone, so a
    // filter that stopped at the first would fail.
    for (int color = 0; color < 6; ++color) {
        SCOPED_TRACE(color);
        const bool expected = color == static_cast<int>(ColorType::Red) || color == static_cast<int>(ColorType::Blue);
        EXPECT_EQ(ComicFiltering::MakeAbilityColorFilter(color)(redRedBlue), expected);
    }
    // The colours run from 0 to 5, so 6 and -1 lie just outside at either end and get an empty
    // name.
    EXPECT_EQ(ComicFiltering::MakeAbilityColorFilterName(6), "");
    EXPECT_EQ(ComicFiltering::MakeAbilityColorFilterName(-1), "");
    EXPECT_TRUE(ComicFiltering::MakeStarCountFilter(5)(redRedBlue));
    EXPECT_FALSE(ComicFiltering::MakeStarCountFilter(4)(redRedBlue));
    EXPECT_FALSE(ComicFiltering::MakeResolveFilter(0)(redRedBlue)) << "no resolve is not resolve 0";
    EXPECT_TRUE(ComicFiltering::MakeResolveFilter(0)(SortedEntry({"A", "", 0, 0, 0, 0, 0})));
    EXPECT_FALSE(ComicFiltering::MakeIsPoweredUpFilter()(redRedBlue)) << "comic management has no mission bonus";
    EXPECT_TRUE(ComicFiltering::MakeHasNoSupportFilter()(redRedBlue));
    // The entry was built before this change and still sees it, because it shares the config.
    config->supportEquipped = true;
    EXPECT_TRUE(ComicFiltering::MakeHasSupportFilter()(redRedBlue));
}

TEST(ComicFiltering, SearchOptionsPassEverythingWhileTheRosterSearchIsOff) {
    TestEngine engine;
    GameStateData& state = engine.Spawn<GameStateData>();
    auto config = std::make_shared<ComicWidgetSmallConfig>();
    config->identifier = "nobody";
    const ComicSortingData unknown(config, nullptr, false);
    const ComicFiltering::AllowsComic* options[] = {
        &ComicFiltering::MakeSearchByNameFilter(), &ComicFiltering::MakeSearchByAffiliationFilter(),
        &ComicFiltering::MakeSearchByDescriptionFilter(), &ComicFiltering::MakeSearchByCostumeFilter()};
    state.rosterSearchTerm = "tide";
    for (const auto* option : options) {
        EXPECT_TRUE((*option)(unknown));
    }
    // The term stays the same; the switch alone turns the four options from passing the hero to
    // refusing it.
    state.enableRosterSearch = true;
    for (const auto* option : options) {
        EXPECT_FALSE((*option)(unknown)) << "a hero the catalogue lacks matches no term";
    }
    // An empty term passes the hero even though the search is still on.
    state.rosterSearchTerm.clear();
    EXPECT_TRUE(ComicFiltering::MakeSearchByNameFilter()(unknown));
}

TEST(ComicFiltering, TheAscensionBindOptionPassesEverythingWithNoAscensionUnderWay) {
    TestEngine engine;
    GameStateData& state = engine.Spawn<GameStateData>();
    auto config = std::make_shared<ComicWidgetSmallConfig>();
    config->instanceID = 77;
    const ComicSortingData copy(config, nullptr, false);
    EXPECT_TRUE(ComicFiltering::MakeCanAscensionBindFilter()(copy));
    // The id matches the entry's own instanceID of 77, which makes the entry the comic that is
    // ascending.
    state.ascensionAscensionComicInstanceID = 77;
    EXPECT_FALSE(ComicFiltering::MakeCanAscensionBindFilter()(copy)) << "the ascending comic itself";
    config->rarity = 2;
    EXPECT_FALSE(ComicFiltering::MakeSupportStarCountFilter()(copy)) << "two stars never take a support";
}

}  // namespace
}  // namespace tsr
