/*
 * Checks the list of heroes offered when a team is picked: how entries are added and found again,
 * how they are ordered, and what each one reports about upgrades and health. Owned, loaned and
 * descended heroes go into one list, and finishing the batch links heroes to their loaned copy and
 * publishes the result. The sorting tests then order such entries with the team selection's
 * comparison. The fixture's player holds the progress that owned entries are looked up in, so a
 * comic has to be added to the player before it is added to the list.
 */
#include <gtest/gtest.h>

#include "comics/comic_progress_data.h"
#include "comics/widget_configs.h"
#include "content/progression/shard_settings.h"
#include "engine/base/sort.h"
#include "heroes/character_manager.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/roster/character_portrait_list.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_roster.h"

namespace tsr {
namespace {

using Entry = CharacterPortraitWidgetItemInfo;
using Ptr = Entry::Ptr;

// The roster list of a team selection over the two hundred heroes.
class RosterList : public testing::Test {
protected:
    // The members below are built before this body runs, so the list already exists when the
    // loader and the game state are spawned. No hero is added to it until a test does so, by which
    // time the player is selected and filled.
    RosterList() {
        engine.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        engine.Spawn<GameStateData>();
        player->isLoaded = true;
        TestRoster::GiveAll(*player);
    }

    // Another comic of the same hero.
    void AddCopy(int hero, int64_t id, int level) {
        // The comic carries the same id that it is stored under. The hero's first comic stays, so
        // the player then has two comics with one character identifier.
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->SetInstanceID(id);
        comic->SetCharacterProgressData(
            PlayerData::CreateCharacterProgressData(TestRoster::Identifier(hero), level, false, true));
        player->AddComicProgressData(id, comic);
    }
    static std::string Id(int hero) { return std::to_string(TestRoster::InstanceId(hero)); }
    // Gives null when the player has no progress for the id.
    Ptr Owned(int hero, bool locked = false, bool required = false) {
        return list.AddOwnedCharacterData(Id(hero), locked, required, {});
    }
    // The 0 stands for no origin, so loans of one hero made here share a single entry, whatever
    // their level.
    static MissionLoanedTeammateData Loan(int hero, int level) {
        return MissionLoanedTeammateData(HString::Create(TestRoster::Identifier(hero)), level, 0, {1, 1, 1});
    }
    // Built from the player's own progress for the hero, so its origin is that comic's id, which
    // sets it apart from a loan made above.
    PlayerDescendedTeammateData Descended(int hero) const {
        return PlayerDescendedTeammateData(player->GetCharacterProgressData(TestRoster::InstanceId(hero)),
                                           CharacterManager::TryGetData(TestRoster::Identifier(hero)));
    }
    // The heroes' names in the order that the team selection's level-descending mode gives.
    static std::vector<std::string> Ordered(std::vector<Ptr> entries, bool ignoreLocked = false) {
        // The comparison gives a number, not a bool: below zero puts the first entry ahead, above
        // zero puts it behind.
        const ComicSorting::Predicate order =
            CharacterPortraitSorter::MakeTeamSelectSortFunc(ComicSorting::MakeLevelDescending(), ignoreLocked);
        // The sort is stable, so entries that compare equal would keep the order they were passed
        // in. The vector is a copy, and the caller's own order stays as it was.
        engine::StableSortWith(entries, [&](const Ptr& a, const Ptr& b) { return order(*a, *b); });
        std::vector<std::string> names;
        for (const Ptr& entry : entries) {
            // An owned hero and its loaned copy share a display name; the suffix tells them apart
            // in the expected lists.
            names.push_back(entry->DisplayName() + (entry->IsOwned()       ? ""
                                                    : entry->IsDescended() ? " (descended)"
                                                                           : " (loaned)"));
        }
        return names;
    }

    // The order of these members matters: the list is spawned from the engine, which therefore has
    // to be declared before it.
    TestRoster content;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    CharacterPortraitList& list = engine.Spawn<CharacterPortraitList>();
};

TEST_F(RosterList, OwnedHeroesAreFoundByTheirFullInstanceId) {
    // Every comic id of the fixture is above 32 bits: read as 32 bits, none would be found.
    const Ptr hero = Owned(42);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->DisplayName(), TestRoster::Name(42));
    EXPECT_EQ(hero->InstanceId(), TestRoster::InstanceId(42));
    EXPECT_TRUE(hero->IsOwned());
    EXPECT_EQ(list.GetOwnedData(Id(42)), hero);
    EXPECT_EQ(list.GetDataByRecruitmentGroup(TestRoster::Identifier(42)), std::vector{hero});

    // The expectation has to stand before the lookup that logs the error.
    ExpectError missing("No portrait widget item info found with instance ID '12'");
    EXPECT_EQ(list.GetOwnedData("12"), nullptr);
}

TEST_F(RosterList, AHeroWithoutProgressIsLeftOutWithAnError) {
    ExpectError error("No character progress found with instance ID '7'");
    EXPECT_EQ(Owned(3)->DisplayName(), TestRoster::Name(3));
    EXPECT_EQ(list.AddOwnedCharacterData("7", false, false, {}), nullptr);
    // The failed add leaves nothing behind, not even a null entry: only hero 3 is counted.
    EXPECT_EQ(list.GetData().size(), 1u);
}

TEST_F(RosterList, ALoanedTeammateHasOneEntryForEachOrigin) {
    const MissionLoanedTeammateData loan = Loan(5, 30);
    const Ptr first = list.AddLoanedCharacterData(loan, {}, false);
    // The lock flag counts only when the entry is created. This call passes true, gets the
    // existing entry back and leaves it unlocked.
    EXPECT_EQ(list.AddLoanedCharacterData(loan, {}, true), first) << "the same teammate again";
    EXPECT_EQ(list.AddLoanedCharacterData(Loan(5, 60), {}, false), first) << "another record without origin";
    EXPECT_EQ(list.GetData().size(), 1u);
    EXPECT_FALSE(first->IsOwned());
    EXPECT_FALSE(first->IsLocked()) << "the second call does not lock the entry";

    const Ptr descended = list.AddDescendedCharacterData(Descended(5), {}, false);
    EXPECT_NE(descended, first);
    EXPECT_TRUE(descended->IsDescended());
    // Asked by character, the list gives both kinds together; the two calls after it give each
    // kind apart, grouped by hero.
    EXPECT_EQ(list.GetLoanedDataList(TestRoster::Identifier(5)), (std::vector{first, descended}));
    EXPECT_EQ(list.GetLoanedDataLists(), std::vector<std::vector<Ptr>>{{first}});
    EXPECT_EQ(list.GetDescendedDataLists(), std::vector<std::vector<Ptr>>{{descended}});

    const std::string character = TestRoster::Identifier(5);
    // Text that is no number finds the entry without an origin, the owned comic's id finds the
    // descended one, and 99 matches neither of the two.
    EXPECT_EQ(list.GetLoanedData(character, "not a number"), first);
    EXPECT_EQ(list.GetLoanedData(character, Id(5)), descended);
    EXPECT_EQ(list.GetLoanedData(character, "99"), nullptr);
    // With one entry left for the hero, the origin is no longer compared, so the 99 that found
    // nothing above now finds the loan.
    list.Clear();
    list.AddLoanedCharacterData(Loan(5, 30), {}, false);
    EXPECT_NE(list.GetLoanedData(character, "99"), nullptr) << "a single entry whatever the origin";
}

TEST_F(RosterList, TheBatchLinksHeroesToTheLoanedCopyAndIsPublishedOnce) {
    int published = 0;
    list.batchedData.AddListener([&](const std::shared_ptr<Entry::List>&) { ++published; });
    // Hero 8 now has two comics, so that one can enter the list free and the other locked.
    AddCopy(8, 9'000'000'008, 20);
    const Ptr free = Owned(8), other = Owned(9);
    const Ptr locked = list.AddOwnedCharacterData("9000000008", true, false, {});
    const Ptr descended = list.AddDescendedCharacterData(Descended(8), {}, true);
    const Ptr loaned = list.AddLoanedCharacterData(Loan(8, 3), {}, false);
    // Until this call the entries are only collected; it sets the links and publishes the batch.
    // The loan was added last, so the links cannot depend on it coming before the heroes that
    // point to it.
    list.SetFinishedAddingCharacters();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(free->loanedDuplicate.lock(), loaned);
    EXPECT_EQ(locked->loanedDuplicate.lock(), nullptr) << "a locked hero is not linked";
    EXPECT_EQ(descended->loanedDuplicate.lock(), loaned) << "a descended one is, locked or not";
    EXPECT_EQ(other->loanedDuplicate.lock(), nullptr);
    EXPECT_EQ(list.batchedData.Value()->size(), 5u);

    list.Clear();
    Owned(10);
    list.SetFinishedAddingCharacters();
    // The published value is the same list object, refilled: its size is now 1, yet the listener
    // has not run again. Code that needs a later batch has to read the value, not wait for a
    // notification.
    EXPECT_EQ(published, 1) << "the same list again notifies nobody";
    EXPECT_EQ(list.batchedData.Value()->size(), 1u);
}

TEST_F(RosterList, TeamSelectionPutsLoanedHeroesAndTheirCopiesFirstThenRequirementsThenUnlocked) {
    // Levels of the fixture: hero 3 is 112, 7 is 60, 8 is 97, 27 is 200, 30 is 111, 50 is 51.
    const Ptr loaned = list.AddLoanedCharacterData(Loan(50, 1), {}, false);
    // The passed order differs from both expected results, so neither can come from leaving the
    // entries alone.
    const std::vector<Ptr> entries = {Owned(27), Owned(3, true), Owned(7, false, true), Owned(50), Owned(30, true),
                                      Owned(8),  loaned};
    list.SetFinishedAddingCharacters();
    const std::string loanedName = TestRoster::Name(50);
    // The owned hero 50 comes second at level 51 because its loaned copy is here, and the required
    // hero 7 at 60 passes hero 27 at 200. Of the rest, 27 and 8 are unlocked, so 8 at 97 stands
    // before the locked 3 at 112 and 30 at 111.
    EXPECT_EQ(Ordered(entries),
              (std::vector<std::string>{loanedName + " (loaned)", loanedName, TestRoster::Name(7), TestRoster::Name(27),
                                        TestRoster::Name(8), TestRoster::Name(3), TestRoster::Name(30)}));
    // With locks ignored, the level alone orders the last four: 200, 112, 111, 97.
    EXPECT_EQ(Ordered(entries, true),
              (std::vector<std::string>{loanedName + " (loaned)", loanedName, TestRoster::Name(7), TestRoster::Name(27),
                                        TestRoster::Name(3), TestRoster::Name(30), TestRoster::Name(8)}))
        << "the alliance war does not put locked heroes last";
}

TEST_F(RosterList, CopiesOfOneHeroThatTieOnEveryKeyGoByComicIdLowerFirst) {
    // The higher id goes in first, here and in the list, so the order of adding cannot pass for
    // the expected one.
    for (const int64_t id : {9'000'000'002, 9'000'000'001}) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->SetInstanceID(id);
        comic->SetCharacterProgressData(
            PlayerData::CreateCharacterProgressData(TestRoster::Identifier(12), 40, false, true));
        player->AddComicProgressData(id, comic);
    }
    const std::vector<Ptr> copies = {list.AddOwnedCharacterData("9000000002", false, false, {}),
                                     list.AddOwnedCharacterData("9000000001", false, false, {})};
    const ComicSorting::Predicate order =
        CharacterPortraitSorter::MakeTeamSelectSortFunc(ComicSorting::MakeLevelDescending(), false);
    // Asked both ways round, the comparison must change sign. A zero would leave the two copies in
    // whatever order they arrived.
    EXPECT_GT(order(*copies[0], *copies[1]), 0);
    EXPECT_LT(order(*copies[1], *copies[0]), 0);
}

TEST_F(RosterList, ShardsAndCoversCountOnlyUnderTheRuleForTheHeroesStanding) {
    ShardSettingsData& shards = ShardSettingsManager::settings();
    // These settings are shared beyond this test, so the old rarities are kept and put back at the
    // end. The checks in between are EXPECTs, which carry on after a failure; an ASSERT would
    // return before the restoring line.
    const std::vector<int> allowed = std::exchange(shards.allowedCharacterRarities, {4});
    // Comic 99 has no record: no champion cap, room to level, no cover waiting and none to use.
    const struct {
        // In these rows the answer is true just when the shards are ready and the rarity is 4,
        // whether or not the hero is owned or a champion.
        const char* why;
        bool owned, champion, ready;
        int baseRarity;
        bool expected;
    } cases[] = {
        {"an owned hero with shards to use", true, false, true, 4, true},
        {"shards not ready", true, false, false, 4, false},
        {"a rarity without shards", true, false, true, 3, false},
        {"a champion below the cap", true, true, true, 4, true},
        {"a hero the player lacks, shards ready", false, false, true, 4, true},
        {"a hero the player lacks, shards not ready", false, true, false, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new config and entry for each case, since an entry keeps its first answer.
        auto config = std::make_shared<ComicWidgetSmallConfig>();
        config->instanceID = 99;
        config->owned = c.owned;
        config->champion = c.champion;
        config->characterReadyToUseShards = c.ready;
        config->baseRarity = c.baseRarity;
        const ComicSortingData entry(config, nullptr, false);
        EXPECT_EQ(entry.CanUpgradeFromShardsOrCovers(), c.expected);
        // Turning the flag round after the first question shows that the answer is stored: a
        // changed config needs a new entry to be seen.
        config->characterReadyToUseShards = !c.ready;
        EXPECT_EQ(entry.CanUpgradeFromShardsOrCovers(), c.expected) << "the first answer lasts";
        EXPECT_FALSE(entry.CanUpgradeFromOrix()) << "no record, no Orix levels";
        EXPECT_FALSE(entry.CanAscend());
    }
    shards.allowedCharacterRarities = allowed;
}

TEST_F(RosterList, AnEntryIsDownedAtNoHealthAndInjuredBelowItsMaximum) {
    const auto progress = player->GetCharacterProgressData(TestRoster::InstanceId(20));
    const int most = Entry::CreateForOwnedCharacter(Id(20), progress, false, false)->GetCurrentAndMaxHealth().second;
    // One point below the maximum must still be above zero, or the injured case would be a downed
    // one.
    ASSERT_GT(most, 1);
    // No health given and a negative health both count as unhurt. Zero is downed but not injured,
    // and the two flags are never set together.
    const struct {
        std::optional<int> health;
        bool downed, injured, redraw;
    } cases[] = {
        {std::nullopt, false, false, false}, {most, false, false, false},
        {most - 1, false, true, true},       {0, true, false, true},
        {-1, false, false, false},
    };
    for (const auto& c : cases) {
        // The missing health is traced as -100, to tell it from the case of -1.
        SCOPED_TRACE(c.health.value_or(-100));
        const Ptr hero = Entry::CreateForOwnedCharacter(Id(20), progress, false, false, c.health);
        EXPECT_EQ(hero->AVACurrentHealth, c.health && *c.health >= 0 ? c.health : std::nullopt);
        // This first call sets the flags from the health; the call checked below then runs with
        // nothing changed.
        hero->UpdateStatus(false);
        EXPECT_EQ(hero->IsDowned, c.downed);
        EXPECT_EQ(hero->IsInjured, c.injured);
        EXPECT_EQ(hero->UpdateStatus(false), c.redraw) << "unchanged: only a hurt hero asks to be drawn again";
        // Joining the team asks for a redraw even from an unhurt hero.
        EXPECT_TRUE(hero->UpdateStatus(true)) << "it joined the team";
        EXPECT_TRUE(hero->IsActive);
    }
    // Having progress does not make an entry owned: it also needs a real comic id, and 0 is none.
    EXPECT_FALSE(Entry::CreateForOwnedCharacter("0", progress, false, false)->IsOwned());
    EXPECT_FALSE(Entry::CreateForOwnedCharacter("", progress, false, false)->IsOwned());
}

}  // namespace
}  // namespace tsr
