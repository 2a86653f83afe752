/*
 * Checks how two support entries are ordered by weighted criteria. The weights sit in the global
 * game settings, one table per context; With() rewrites one of these tables and returns a
 * comparator set to that context. Compare() gives -1 when the first entry goes first, 1 when the
 * second does and 0 for a tie. The fixture copies the whole table before each test and puts it
 * back afterwards, since the settings are shared.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "save/game_state_data.h"
#include "screens/comics/supports/ui_support_managment.h"

namespace tsr {
namespace {

using Info = UISupportManagment::SupportRosterInfo;
using Comparator = UISupportManagment::SupportRosterInfoComparator;
using W = SupportRosterSortWeight;

class SupportRosterOrder : public testing::Test {
protected:
    void SetUp() override { saved = Weights(); }
    // GoogleTest runs this after a failed assertion in the test too, so changed weights do not
    // reach the next test.
    void TearDown() override { Weights() = saved; }

    using WeightTable = decltype(GameSettingsData::supportRosterSortWeights);
    static WeightTable& Weights() {
        // The settings are handed out as const. Casting that away to write is defined as long as
        // the object itself was not created const.
        return const_cast<GameSettingsData&>(GameSettingsManager::settings()).supportRosterSortWeights;
    }
    static Comparator With(SupportRosterContext context, const std::map<W, int>& weights) {
        auto& table = Weights().GetOrAdd(context);
        // Criteria set earlier for this context would otherwise still add to the sum.
        table.Clear();
        for (const auto& [criterion, weight] : weights) {
            table.Overwrite(criterion, weight);
        }
        Comparator comparator;
        comparator.SetContext(context);
        return comparator;
    }

    WeightTable saved;
};

TEST_F(SupportRosterOrder, WithoutWeightsEveryPairIsEqual) {
    Weights().Clear();
    Comparator comparator;
    comparator.SetContext(SupportRosterContext::Character);
    Info owned{.name = "A", .rank = 5};
    Info unowned{.name = "B", .isUnowned = true};
    // The two differ in name, rank and ownership, yet nothing counts without a weight.
    EXPECT_EQ(comparator.Compare(owned, unowned), 0);
}

TEST_F(SupportRosterOrder, EachCriterionFavoursItsSide) {
    struct Case {
        W criterion;
        // The first is the entry that must win. Designated initializers have to follow the order
        // in which the fields of Info are declared.
        Info first, second;
    };
    const Case cases[] = {
        {W::SynergyWithSelectedCharacter, {.synergyWithSelectedCharacter = true}, {}},
        {W::EquippedToSelectedCharacter, {.equippedToSelectedCharacter = true}, {}},
        {W::EquippedToAnyCharacter, {}, {.equippedToAnyCharacter = true}},
        {W::IsOwned, {}, {.isUnowned = true}},
        {W::CategoryLockedForSelectedCharacter, {}, {.categoryLockedForSelectedCharacter = true}},
        {W::NoLockedCategories, {.noLockedCategories = true}, {}},
        {W::TimerLocked, {}, {.timerLocked = true}},
        {W::IsTutorialSupportID, {.isTutorialSupportID = true}, {}},
        {W::Level, {.minDisplayLevel = 9}, {.minDisplayLevel = 2}},
        {W::Rank, {.rank = 3}, {.rank = 2}},
        {W::Name, {.name = "ALDER"}, {.name = "BRAMBLE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.criterion));
        // A single weight of 4 still compares as -1 or 1: the result carries the side and not the
        // size of the sum.
        Comparator comparator = With(SupportRosterContext::Roster, {{c.criterion, 4}});
        EXPECT_EQ(comparator.Compare(c.first, c.second), -1);
        EXPECT_EQ(comparator.Compare(c.second, c.first), 1);
        EXPECT_EQ(comparator.Compare(c.first, c.first), 0);
    }
}

TEST_F(SupportRosterOrder, WeightsAddUpAndCanOutvoteOrBalance) {
    // The first is owned; the second is higher in level and rank.
    Info owned{.rank = 1, .minDisplayLevel = 1};
    Info better{.rank = 4, .minDisplayLevel = 30, .isUnowned = true};
    // Ownership pulls to the first entry, level and rank to the second. With 3 against 1 + 1 the
    // owned one wins, with 2 against 2 they tie, and with 1 against 2 the better one wins.
    EXPECT_EQ(With(SupportRosterContext::Roster, {{W::IsOwned, 3}, {W::Level, 1}, {W::Rank, 1}}).Compare(owned, better),
              -1);
    EXPECT_EQ(With(SupportRosterContext::Roster, {{W::IsOwned, 2}, {W::Level, 1}, {W::Rank, 1}}).Compare(owned, better),
              0);
    EXPECT_EQ(With(SupportRosterContext::Roster, {{W::IsOwned, 1}, {W::Level, 1}, {W::Rank, 1}}).Compare(owned, better),
              1);
    // Another context's weights are not read.
    With(SupportRosterContext::Remote, {{W::Level, 100}});
    // Had the weight of 100 for level counted here, the second entry would have won.
    EXPECT_EQ(With(SupportRosterContext::FTUE, {{W::IsOwned, 1}}).Compare(owned, better), -1);
}

}  // namespace
}  // namespace tsr
