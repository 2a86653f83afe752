/*
 * Exercises the hero and item comics, the pack draws and the timed store offers of a running test
 * game, through the same managers the game uses. The fixture loads a game before a test body
 * starts, and the tests then reach the manager singletons and the current player's record, which
 * they change directly to set up slots, tokens, seeds and pity counters. Awards run from a bought
 * pack or a queued reward into two places, the queue of comics to show and the rewards cache, and
 * the tests pop from both. Some tests also edit the loaded content through const_cast to get sets,
 * offers or comics it does not hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/store_replies.h"
#include "core/random/pseudo_random.h"
#include "engine/scene/clock.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "save/current_player.h"
#include "save/file/save_game.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {
namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with a TestGame of its
// own.
class Comics : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to use managers
    // of a game that did not load.
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }
    // The singletons are looked up at the call instead of being stored in the fixture, which is
    // constructed before the game has loaded.
    static ComicManager& Owned() { return Deref(ComicManager::GetInstance()); }
    static ComicPackManager& Packs() { return Deref(ComicPackManager::GetInstance()); }

    TestGame game;
    const EarnedFromData reward{EarnedFrom::MissionReward};
};

TEST_F(Comics, EveryHeroHasAComicOfItsRarity) {
    for (const HString id : CharacterManager::GetOrderedPlayableCharacters()) {
        const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(id.ToString());
        // Fatal, because the two checks below dereference the comic. The streamed id tells which
        // hero of the loop failed.
        ASSERT_TRUE(comic) << id.ToString();
        EXPECT_EQ(comic->rarityValue, CharacterManager::GetData(id)->rarity);
        EXPECT_EQ(comic->GetLocalizedName(), CharacterManager::GetData(id)->GetLocalizedName());
    }
}

TEST_F(Comics, AnAmountMustLieBetweenOneAndTheLimit) {
    // The ids cover a missing suffix, an empty amount, zero, a negative amount and one above the
    // limit. HealthPack_Amount_3 carries a plain positive number and is refused all the same, so a
    // well-formed amount is not enough by itself.
    for (const char* id : {"Experience", "Experience_Amount_", "Experience_Amount_0", "Experience_Amount_-5",
                           "Experience_Amount_9999999", "HealthPack_Amount_3"}) {
        EXPECT_FALSE(ComicManager::CanPlayerReceiveComic(id)) << id;
    }
    // The count is taken from the suffix of the id: _Amount_25 gives 25.
    EXPECT_EQ(Deref(ComicManager::GetItemComicBaseData("Experience_Amount_25")).count, 25);
}

// An unknown id answers a default item that nobody shares; a known comic that is no item answers none.
TEST_F(Comics, AnUnknownItemIsADefaultOneOfItsOwn) {
    const std::shared_ptr<ComicBaseDataItem> unknown = ComicManager::GetItemComicBaseData("NoSuchComic");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetItemType(), ItemComicType::Boost);
    EXPECT_EQ(unknown->count, 0);
    // A second lookup of the same unknown id gives another object, so changing one default item
    // cannot show up in another. The known HealthPack below is the opposite case: both lookups
    // answer the same shared object.
    EXPECT_NE(ComicManager::GetItemComicBaseData("NoSuchComic"), unknown);
    EXPECT_EQ(ComicManager::GetItemComicBaseData("Kessa"), nullptr);
    EXPECT_EQ(ComicManager::GetItemComicBaseData("HealthPack"), ComicManager::GetItemComicBaseData("HealthPack"));
    EXPECT_FALSE(ComicManager::IsConsolationPrize("NoSuchComic"));
    EXPECT_TRUE(ComicManager::IsConsolationPrize("Orix100Consolation"));
    EXPECT_FALSE(ComicManager::IsConsolationPrize("Orix100"));
}

TEST_F(Comics, ItemsAndCurrenciesAreAppliedAndLeaveNoComic) {
    PlayerData& player = CurrentPlayer();
    // The currency and the slots are read before the claims, because the loaded record may start
    // with any amount; the checks below compare differences.
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const int slots = player.currentComicSlots;
    for (const char* id : {"Orix250", "RosterSlot", "StandardToken", "Unknown"}) {
        // Claiming still returns a result for these ids, but its instance id is not a valid one:
        // the gain goes straight to the player and nothing joins the roster. "Unknown" takes the
        // same path.
        EXPECT_FALSE(Owned().IsInstanceIDValid(Owned().ClaimComic(id, reward).comicInstanceID)) << id;
    }
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 250);
    EXPECT_EQ(player.currentComicSlots, slots + 1);
    // This is an absolute count, not a difference, so it relies on the loaded record holding no
    // Standard token beforehand.
    EXPECT_EQ(player.comicPackTokens["Standard"], 1);
}

TEST_F(Comics, ASecondCopyAndAHeroWithoutASlotGoToTheRewardsCache) {
    // Room for exactly two more heroes. Of the bundle below, the first Kessa takes one slot, the
    // second Kessa is a duplicate and goes to the cache, Quill takes the last slot, and Sabeth
    // finds none and goes to the cache.
    CurrentPlayer().currentComicSlots = Owned().GetNumActiveCharacterComics() + 2;
    const BoughtComicPack bought{{"Orix100", "Kessa", "Kessa", "Quill", "Sabeth"}, {}, {}, {}};
    Packs().AwardBoughtComicPack("Standard", *ComicPackManager::GetComicPack("HeroicFive"), true, {}, bought);
    EXPECT_EQ(CurrentPlayer().GetAllPendingRewardsCount(), 2);
    // The cache gives its comics back in the order in which the bundle sent them there.
    EXPECT_EQ(Packs().PopComicSentToCache(), "Kessa");
    EXPECT_EQ(Packs().PopComicSentToCache(), "Sabeth");
    // Orix100 was first in the bundle but is shown last, since heroes go ahead of the other
    // comics.
    for (const char* shown : {"Kessa", "Quill", "Orix100"}) {
        EXPECT_EQ(Deref(Packs().PopAwardedComic()).GetIdentifier(), shown);
    }
}

TEST_F(Comics, ASoldComicIsNotShownLater) {
    // Queueing both makes the comic and puts it in line to be shown, so a sale has to undo both:
    // the queue entry and the progress record under its instance id.
    const auto comic = Packs().QueueComicReward("Kessa", reward);
    ASSERT_TRUE(comic);
    EXPECT_TRUE(Owned().SellComic(comic->GetInstanceID(), reward, ComicSellLocation::Unknown));
    EXPECT_EQ(Packs().GetPendingPackRewardCount(), 0);
    EXPECT_FALSE(CurrentPlayer().GetComicProgressData(comic->GetInstanceID()));
}

// Pack draws and jackpot rolls, as the player's record fixes them.
std::vector<std::string> DrawPacks(int purchases) {
    // Two entries are added per purchase, the comic drawn and then the jackpot outcome, so 40
    // purchases give 80 strings to compare.
    std::vector<std::string> results;
    const ComicPack& heroic = Deref(ComicPackManager::GetComicPack("Heroic"));
    for (int i = 0; i < purchases; ++i) {
        results.push_back(ComicPackManager::DrawAwardFromComicSet("Standard", true));
        // A new object for each purchase, so shards won in one round cannot be read as a win in
        // the next.
        BoughtComicPack bought;
        ComicPackManager::RollForPackJackpotShards(heroic, bought);
        results.push_back(bought.jackpotShards.IsEmpty() ? "-" : bought.jackpotIsFromPityCounter ? "pity" : "luck");
    }
    return results;
}

TEST_F(Comics, TheSameSaveGivesTheSameDraws) {
    CurrentPlayer().UnlockFeature(KelmFeature::FavoriteHeroes);
    DrawPacks(3);  // The streams and the pity counter are under way when the record is saved.
    // The record is turned into text before the first run, because that run moves the streams and
    // the counters on.
    const std::string saved = ToJsonText(CurrentPlayer(), SaveGame::kWriteOptions);
    const std::vector<std::string> first = DrawPacks(40);
    const auto reread = FromJsonText<std::shared_ptr<PlayerData>>(saved, SaveGame::kReadOptions);
    ASSERT_TRUE(reread);
    // Just the seeds and the pity counters are put back; the rest of the current record stays as
    // the first run left it. Equal results therefore show that the draws depend on these two
    // fields and on nothing else that the run changed.
    CurrentPlayer().randomSeeds = reread->randomSeeds;
    CurrentPlayer().comicPackPityCounters = reread->comicPackPityCounters;
    EXPECT_EQ(DrawPacks(40), first);
    // The three jackpot outcomes "-", "luck" and "pity" can account for three of the distinct
    // strings, so more than four means that at least two different comics were drawn.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 4u);  // The draws do vary.
    // Without a pity win in the run, the comparison above would not show that the pity counter
    // survives saving.
    EXPECT_NE(std::ranges::find(first, "pity"), first.end());
}

TEST_F(Comics, OverManyDrawsEachEntryComesAsOftenAsItsWeightSays) {
    // The stream is filed under the id of the set that is drawn from. Replacing it with one of a
    // fixed seed gives the same sample on each run, so the statistical limits below cannot fail by
    // chance from one run to the next.
    auto& stream = CurrentPlayer().randomSeeds.GetOrAdd("Standard").random;
    stream = std::make_shared<PseudoRandom>();
    stream->seed = PseudoRandomSeed(0x9E3779B97F4A7C15, 0xD1B54A32D192ED03);
    constexpr int kDraws = 100000;
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[ComicPackManager::DrawAwardFromComicSet("Standard", true)];
    }
    const std::vector<ComicSetEntry>& set = *ComicPackManager::GetComicSet("Standard");
    double total = 0;
    for (const ComicSetEntry& entry : set) {
        // The weights need not add up to 1 or 100; dividing by their sum turns them into
        // probabilities.
        total += entry.weight;
    }
    ASSERT_EQ(counts.size(), set.size());  // Nothing else is drawn, and every entry is.
    double chiSquared = 0;
    for (const ComicSetEntry& entry : set) {
        const double p = entry.weight / total;
        // For a probability of 0.1 the expected count is 10000, the standard deviation is
        // sqrt(10000 * 0.9), about 95, and the check below allows a difference of about 474.
        const double expected = kDraws * p;
        const double observed = counts[entry.comicID.ToString()];
        // Five standard deviations of a binomial count.
        EXPECT_NEAR(observed, expected, 5 * std::sqrt(expected * (1 - p))) << entry.comicID.ToString();
        // The check above judges each entry alone; this sum also catches many small deviations
        // together. An entry seen 10100 times against 10000 expected adds 1.
        chiSquared += (observed - expected) * (observed - expected) / expected;
    }
    // The 0.1% critical value of chi-squared with 11 degrees of freedom.
    ASSERT_EQ(set.size(), 12u);
    // The limit belongs to a set of 12 entries, whose counts have 11 free values because they add
    // up to kDraws. A set of another size needs another limit, which is why the size is asserted
    // first.
    EXPECT_LT(chiSquared, 31.26);
}

TEST_F(Comics, AMissionSetWithADisabledEntryCompletesWithoutRepeats) {
    // Entries are identified by their position in the set, so disabling the first one takes id 0
    // out of the draws and leaves ids 1 to 7.
    const_cast<std::vector<ComicSetEntry>&>(*ComicPackManager::GetComicSet("Heroic"))[0].disabled = true;
    std::vector<int64_t> drawn;
    int64_t id = 0;
    for (int i = 0; i < 7; ++i) {
        // The drawn ids are handed in and the new one comes back through id. The caller has to add
        // it to the list itself, or the next draw would not know about it.
        ComicPackManager::DrawComicFromSet("Heroic", drawn, id, false);
        drawn.push_back(id);
    }
    // The order of the draws is random, so the ids are sorted before comparing. Seven draws from
    // seven valid entries give 1 to 7 just when none repeats.
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
    // With the valid entries used up, the draw answers the marker constant instead of a comic.
    EXPECT_EQ(ComicPackManager::DrawComicFromSet("Heroic", drawn, id, false), ComicPackManager::kHaveAllComics);
}

// Each valid entry must have been drawn: a disabled entry ahead of the others, a repeated id or one that the set does
// not have neither keeps the set from completing nor completes it early.
TEST_F(Comics, ASetIsAllDrawnOnceEachOfItsValidEntriesWas) {
    auto& set = const_cast<std::vector<ComicSetEntry>&>(*ComicPackManager::GetComicSet("Heroic"));
    const int64_t last = Count(set) - 1;
    std::vector<int64_t> each, allButLast;
    // With the set's eight entries, each becomes 0 to 7 and allButLast becomes 0 to 6.
    for (int64_t id = 0; id <= last; ++id) {
        each.push_back(id);
        if (id < last) {
            allButLast.push_back(id);
        }
    }
    // The list is taken by value, so adding an id leaves allButLast unchanged for the other cases.
    const auto with = [](std::vector<int64_t> ids, int64_t more) {
        ids.push_back(more);
        return ids;
    };
    const std::vector<int64_t> eachButTheFirst(each.begin() + 1, each.end());
    // The false cases are built so that comparing sizes would give the wrong answer. Ids 0 to 6
    // plus another 0, or plus 99, are eight ids for eight valid entries, yet 7 is missing. With
    // the first entry disabled, 0 to 6 are seven ids for seven valid entries, yet 0 does not count
    // and 7 is missing again.
    const struct {
        bool firstDisabled;
        std::vector<int64_t> drawn;
        bool all;
    } cases[] = {
        {false, each, true},
        {true, eachButTheFirst, true},
        {false, with(allButLast, 0), false},
        {false, with(allButLast, 99), false},
        {true, allButLast, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstDisabled << " " << testing::PrintToString(c.drawn));
        // The flag is written in both directions, since the cases share one set and a disabled
        // entry would otherwise carry over into the next case.
        set[0].disabled = c.firstDisabled;
        std::vector<ComicSetEntry> valid;
        EXPECT_EQ(ComicPackManager::HaveDrawnAllComicsFromSet("Heroic", c.drawn, valid), c.all);
        // The list of valid entries is filled whether or not the set is complete. The flag counts
        // as 1 when true, so eight entries with the first disabled give 7.
        EXPECT_EQ(Count(valid), Count(set) - c.firstDisabled);
    }
    // The set is the loaded content itself and not a copy, so the flag is put back.
    set[0].disabled = false;
}

TEST_F(Comics, PityFiresOnItsTarget) {
    CurrentPlayer().UnlockFeature(KelmFeature::FavoriteHeroes);
    // Setting the target by hand replaces a random one, which makes the purchase that must win
    // known in advance: the fourth.
    CurrentPlayer().comicPackPityCounters.GetOrAdd("Heroic").target = 4;
    BoughtComicPack bought;
    for (int purchase = 1; purchase <= 4; ++purchase) {
        ComicPackManager::RollForPackJackpotShards(*ComicPackManager::GetComicPack("Heroic"), bought);
        // The same object is passed to all four rolls, so the flag must read false after the first
        // three and true after the fourth.
        EXPECT_EQ(bought.jackpotIsFromPityCounter, purchase == 4);
    }
    EXPECT_FALSE(bought.jackpotShards.IsEmpty());
    // Firing uses the target up and leaves it at 0.
    EXPECT_EQ(CurrentPlayer().comicPackPityCounters["Heroic"].target, 0);
}

TEST_F(Comics, ShardComicsAnswerForTheirGroupWithTheAmountAsked) {
    const std::string group = ComicManager::TryGetRecruitGroupForComicID("Kessa");
    // An amount of 0 asks for the comic as it is listed, without an amount of its own.
    const ComicBaseData* listed = Owned().GetComicBaseDataForCharacterShards(group, 0);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->GetIdentifier(), "KessaShards");
    // Asking for 25 gives an item with the listed identifier but its own count. It has to be a
    // separate object, since writing 25 into the listed one would change its count of 10 for all
    // who use it.
    const auto* more = dynamic_cast<const ComicBaseDataItem*>(Owned().GetComicBaseDataForCharacterShards(group, 25));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->GetIdentifier(), "KessaShards");
    EXPECT_EQ(more->count, 25);
    EXPECT_EQ(Deref(ComicManager::GetItemComicBaseData("KessaShards")).count, 10);  // The catalogue keeps its own.
    // Asking again for the same group and amount answers the same object, so a variant is made
    // once and then reused.
    EXPECT_EQ(Owned().GetComicBaseDataForCharacterShards(group, 25), more);
    EXPECT_FALSE(Owned().GetComicBaseDataForCharacterShards("NoSuchGroup", 0));
    EXPECT_FALSE(Owned().GetComicBaseDataForSupportShards(group, 0));  // A hero's shards are not a support's.
    // The order is not alphabetical, as AurelleShards comes last, so sorting by identifier would
    // not do.
    EXPECT_EQ(ComicManager::GetSortedShardComics(),
              (std::vector<std::string>{"KessaShards", "QuillShards", "SabethShards", "AurelleShards"}));
}

TEST_F(Comics, RosterQueriesCountOnlyKnownHeroes) {
    // The heroes that come with the loaded game would otherwise count in the rarity and level
    // queries.
    Owned().ClearActiveComics();
    EXPECT_FALSE(Owned().HasACharacterComicOfAtLeastRarity(1));
    EXPECT_EQ(Owned().GetHighestCharacterDisplayLevel(), 0);
    const auto kessa = Owned().MakeNewComic("Kessa", false);
    const auto brannoch = Owned().MakeNewComic("Brannoch", false);
    // A comic that is no hero: it takes a place in the list of instance ids below, but must not
    // count in the hero queries.
    Owned().MakeNewComic("Orix100", false);
    ASSERT_TRUE(kessa && brannoch);
    EXPECT_TRUE(Owned().HasACharacterComicOfAtLeastRarity(3));
    // True for 3 and false for 4 together show that the highest rarity owned is exactly 3.
    EXPECT_FALSE(Owned().HasACharacterComicOfAtLeastRarity(4));
    EXPECT_EQ(Owned().GetNumberOfChampionedCharactersAtRarity(3), 0);
    const int kessaLevel =
        Deref(Owned().GetCharacterComic(kessa->GetInstanceID())->GetCharacterProgressData()).GetCurrentDisplayLevel();
    const int brannochLevel = Deref(Owned().GetCharacterComic(brannoch->GetInstanceID())->GetCharacterProgressData())
                                  .GetCurrentDisplayLevel();
    EXPECT_EQ(Owned().GetHighestCharacterDisplayLevel(), std::max(kessaLevel, brannochLevel));
    // The -1 stands for something the caller already had in the list. One old value and three
    // comics make the four expected, and the new ids follow in the order in which the comics were
    // made.
    std::vector<int64_t> ids = {-1};
    Owned().CopyActiveComicInstanceIDs(ids);
    ASSERT_EQ(ids.size(), 4u) << "appended to what the list held";
    EXPECT_EQ(ids[0], -1);
    EXPECT_EQ(ids[1], kessa->GetInstanceID());
    EXPECT_EQ(ids[2], brannoch->GetInstanceID());
    Owned().RemoveComic(brannoch->GetInstanceID());
    EXPECT_EQ(ids.size(), 4u);  // The copy outlives the change.
    std::vector<int64_t> after;
    Owned().CopyActiveComicInstanceIDs(after);
    // Kessa and Orix100 are left after Brannoch is removed.
    EXPECT_EQ(after.size(), 2u);
}

TEST_F(Comics, TheRosterIsRecoveredWhenItsSlowestHeroIs) {
    Owned().ClearActiveComics();
    // With nobody to heal the answer is the present moment at the latest; the extra second covers
    // the time that passes between reading the two clocks.
    EXPECT_LE(ComicManager::GetFullRosterRecoveryTime(), Clock::UtcNow().AddSeconds(1));
    const auto kessa = Owned().MakeNewComic("Kessa", false);
    const auto quill = Owned().MakeNewComic("Quill", false);
    CharacterProgressData& hurt = Deref(Owned().GetCharacterComic(kessa->GetInstanceID())->GetCharacterProgressData());
    CharacterProgressData& worse = Deref(Owned().GetCharacterComic(quill->GetInstanceID())->GetCharacterProgressData());
    hurt.SetHealth(hurt.GetMaxHealth() - 1);
    worse.SetHealth(1);
    // The heroes recover side by side, so the longest wait counts and not the sum: waits of 30 and
    // 600 seconds make 600, not 630.
    const int slowest = std::max(hurt.SecondsUntilFullHealthRecharge(), worse.SecondsUntilFullHealthRecharge());
    // If both waits were 0, the expected time would be the present and the last check would pass
    // without testing anything.
    ASSERT_GT(slowest, 0);
    const DateTime expected = GameClient::GetCurrentServerTime().AddSeconds(slowest);
    // Time goes on between the two readings of the clock, hence a tolerance of two seconds instead
    // of equality.
    EXPECT_NEAR(static_cast<double>((ComicManager::GetFullRosterRecoveryTime() - expected).TotalSeconds()), 0, 2);
}

TEST_F(Comics, APackShowsHeroesThenCostumesThenTheRestAndLeavesOutWhatItCannotMake) {
    auto costume = std::make_shared<ComicBaseDataItem>();
    costume->identifier = HString::Create("KessaCostume");
    costume->costumeID = HString::Create("Kessa_Winter");
    auto& catalogue = const_cast<ComicDataHolder&>(ComicManager::Data());
    // The costume has to be in the catalogue before the pack is awarded, because the bundle names
    // its comics by identifier.
    catalogue.baseData.Overwrite(costume->identifier, RefPointer<ComicBaseData>(costume));
    // Five free slots are more than the bundle needs, so no hero is diverted to the cache and
    // missing from the list of shown comics.
    CurrentPlayer().currentComicSlots = Owned().GetNumActiveCharacterComics() + 5;
    const BoughtComicPack bought{{"Orix100", "KessaCostume", "NoSuchComic", "Orix250", "Kessa"}, {}, {}, {}};
    {
        // The block limits the expected error to the one award call.
        ExpectError unknown("Cannot award the unknown comic 'NoSuchComic'");
        Packs().AwardBoughtComicPack("Standard", *ComicPackManager::GetComicPack("Heroic"), true, {}, bought);
    }
    std::vector<std::string> shown;
    // Popping answers null once the queue is empty, which ends the loop.
    while (const auto comic = Packs().PopAwardedComic()) {
        shown.push_back(comic->GetIdentifier());
    }
    // Kessa moves from last to first and the costume follows. Orix100 and Orix250 keep their order
    // from the bundle, and the unknown id leaves no gap.
    EXPECT_EQ(shown, (std::vector<std::string>{"Kessa", "KessaCostume", "Orix100", "Orix250"}));
}

TEST_F(Comics, AMysteryBecomesOneOfItsSetsComics) {
    const std::vector<ComicSetEntry>& set = *ComicPackManager::GetComicSet("Standard");
    for (int i = 0; i < 5; ++i) {
        // The comic that is made carries the identifier of the chosen entry and not "MysteryHero".
        // Several are made because the choice can differ each time.
        const auto comic = Owned().MakeNewComic("MysteryHero", false);
        ASSERT_TRUE(comic);
        EXPECT_TRUE(std::ranges::any_of(set, [&](const auto& entry) {
            return entry.comicID.ToString() == comic->GetIdentifier();
        })) << comic->GetIdentifier();
        EXPECT_TRUE(CurrentPlayer().GetComicProgressData(comic->GetInstanceID()));
    }
}

// Offers laid beside the content's own for one test.
struct TestOffers {
    // Returns the stored offer so that the caller can still set flags on it. The reference stays
    // valid while further offers are added, because the list holds shared pointers and growing it
    // moves those, not the offers.
    ComicPackOffer& Add(std::string_view id, std::vector<HString> packs, int visible) {
        auto offer = std::make_shared<ComicPackOffer>();
        offer->identifier = HString::Create(id);
        offer->packIDs = std::move(packs);
        offer->visible = visible;
        Offers().push_back(offer);
        return *offer;
    }
    // Cuts the list back to its earlier length, which works because Add appends at the end. A
    // local of this type is destroyed when the test body ends, before the fixture's game.
    ~TestOffers() { Offers().resize(kept); }
    static std::vector<std::shared_ptr<ComicPackOffer>>& Offers() {
        return const_cast<ComicStoreData&>(ComicPackManager::Data()).comicPackOffers;
    }
    size_t kept = Offers().size();
};

TEST_F(Comics, OffersFollowTheTutorialTokensWindowsAndTheStoresChoice) {
    TestOffers offers;
    const DateTime now = Clock::UtcNow();
    offers.Add("Tutorial", {HString::Create("Heroic")}, 1).ftue = true;
    offers.Add("TokensOnly", {HString::Create("Heroic")}, 0).tokenOnlyOffer = true;
    offers.Add("Windowed", {HString::Create("Empty"), HString::Create("HeroicFive")}, 0);
    offers.Add("Later", {HString::Create("Heroic")}, 0);
    ComicPackOffersInfo info;
    info.defaultOffer = "Standard";
    info.offerForChapter.Add("Chapter2", "Later");
    // The end of the window comes before its start in each entry. "Windowed" has been open for an
    // hour, while "Later" opens in one hour and closes in three.
    info.comicPackOfferVisibilityInfoList = {{"Windowed", "", now.AddDays(60), now.AddHours(-1)},
                                             {"Later", "", now.AddHours(3), now.AddHours(1)}};
    // Without a Heroic token the token-only offer has to stay hidden; the token is given back
    // further down to open it.
    CurrentPlayer().comicPackTokens.Remove("Heroic");
    // A store request that names no existing offer; setting the offers has to clear it to an empty
    // string.
    Deref(GameStateData::GetInstance()).comicStoreOfferID = "Nowhere";
    Packs().SetComicPackOffers(info);

    EXPECT_TRUE(Packs().HasInitializedOffers());
    EXPECT_EQ(ComicPackManager::GetOfferIDForChapter("Chapter2"), "Later");
    // Worked out at run time, so the test holds in either state: during the tutorial the tutorial
    // offer is active, and afterwards the default offer is. Having no tutorial manager counts as
    // finished.
    const bool tutorialOver = !OldFTUEManager::GetInstance() || OldFTUEManager::GetInstance()->IsFTUEFinished();
    const auto& active = Packs().GetActiveOffers();
    EXPECT_EQ(active.ContainsKey("Tutorial"), !tutorialOver);
    EXPECT_EQ(active.ContainsKey("Standard"), tutorialOver);
    EXPECT_FALSE(active.ContainsKey("TokensOnly"));
    EXPECT_FALSE(active.ContainsKey("Later"));  // Its window has not begun.
    EXPECT_EQ(GameStateData::GetInstance()->comicStoreOfferID, "");
    ASSERT_TRUE(active.ContainsKey("Windowed"));
    EXPECT_EQ(active["Windowed"]->endTime, now.AddDays(60));
    EXPECT_EQ(Packs().GetComicPackExpireTime("Windowed"), now.AddDays(60));
    // A window's streams outlast it by eight hours.
    EXPECT_EQ(CurrentPlayer().randomSeeds["HeroicFive"].expiresAt, now.AddDays(60).AddHours(8));
    // At least, not exactly: the Heroic stream may be kept for longer than the window requires.
    EXPECT_GE(CurrentPlayer().randomSeeds["Heroic"].expiresAt, now.AddDays(60).AddHours(8));

    CurrentPlayer().comicPackTokens.Overwrite("Heroic", 1);
    Packs().RefreshTimedOffers();
    EXPECT_TRUE(Packs().GetActiveOffers().ContainsKey("TokensOnly"));
    // The available offers are a second list, apart from the active ones, and are rebuilt by their
    // own call.
    Packs().RefreshAllAvailableOffers();
    std::map<std::string, bool> listed;
    for (const ComicOfferInfo& offer : Packs().GetAvailableOffers()) {
        listed.emplace(offer.comicOfferID, offer.expired);
    }
    // An offer can be active and still be listed as expired: the two that are reached through
    // tokens carry the flag, while the one with an open window does not.
    EXPECT_EQ(listed["TokensOnly"], true);
    EXPECT_EQ(listed["Windowed"], false);
    ASSERT_TRUE(listed.contains("Later"));  // Not active, but its tokens open it.
    EXPECT_TRUE(listed["Later"]);

    GameStateData::GetInstance()->comicStoreOfferID = "Later";  // The store asks for it.
    // The store's choice opens "Later" although its window is still an hour away. Unlike "Nowhere"
    // above, the id names a real offer and is therefore kept.
    Packs().RefreshTimedOffers();
    EXPECT_TRUE(Packs().GetActiveOffers().ContainsKey("Later"));
    EXPECT_EQ(GameStateData::GetInstance()->comicStoreOfferID, "Later");
}

// A timed pack's window is the server's: it opens and closes by the server's time on the device's calendar, on a device
// whose calendar is months behind the server's or ahead of it, and a calendar moved past its end closes it at once.
TEST_F(Comics, ATimedPacksWindowFollowsTheServersTime) {
    TestOffers offers;
    offers.Add("Windowed", {HString::Create("Heroic")}, 0);
    const DateTime device = Clock::UtcNow();
    const struct {
        const char* why;
        int serverAheadDays;
        // The window runs from one hour before to one hour after the server's time, so moving the
        // calendar by two hours either way lands an hour outside it.
        int calendarMovedHours;
        bool active;
    } cases[] = {
        {"a device behind, the window open", 306, 0, true},
        {"a device ahead, the window open", -306, 0, true},
        {"a device behind, the calendar moved past the end", 306, 2, false},
        {"a device ahead, the calendar moved back before the start", -306, -2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The device's clock is set before the reply is handled, so that the server's time is
        // received at a known device time. Moving the clock earlier would change the difference
        // between the two.
        Clock::SetUtcNow(device);
        ActivityResult reply;
        reply.currentTimeStamp = device.AddDays(c.serverAheadDays);
        GameClient::GetInstance()->HandleActivityResult(reply);
        const DateTime serverNow = reply.currentTimeStamp;
        ComicPackOffersInfo info;
        info.defaultOffer = "Standard";
        info.comicPackOfferVisibilityInfoList = {{"Windowed", "", serverNow.AddHours(1), serverNow.AddHours(-1)}};
        Packs().SetComicPackOffers(info);
        // Moved after the offers are set and without a new reply, so the change of the calendar
        // alone decides whether the offer stays.
        Clock::SetUtcNow(device.AddHours(c.calendarMovedHours));
        Packs().RefreshTimedOffers();
        EXPECT_EQ(Packs().GetActiveOffers().ContainsKey("Windowed"), c.active);
    }
    // The clock is set through a static call and does not belong to this test's objects, so it is
    // put back by hand.
    Clock::SetUtcNow(device);
}

TEST_F(Comics, DynamicIdentifiersNameAHeroOfARarityOrAnItemOfAnAmount) {
    struct Case {
        const char* id;
        const char* base;  // Empty when the id names nothing.
        int number;
    };
    for (const Case& heroCase :
         {Case{"Kessa_4", "Kessa", 4}, Case{"Brannoch_2", "Brannoch", 2}, Case{"Kessa_0", "", 0}, Case{"Kessa_", "", 0},
          Case{"Kessa", "", 0}, Case{"Orix100_2", "", 0}, Case{"Nobody_2", "", 0}}) {
        // The outputs start with values that no case expects, so a refused id must overwrite them
        // with an empty string and 0 instead of leaving them alone.
        std::string base = "stale";
        int rarity = -1;
        EXPECT_EQ(ComicManager::TryGetDynamicComicBaseDataCharacterIdAndRarity(heroCase.id, base, rarity),
                  *heroCase.base != 0)
            << heroCase.id;
        EXPECT_EQ(base, heroCase.base) << heroCase.id;
        EXPECT_EQ(rarity, heroCase.number) << heroCase.id;
    }
    // Orix100 is a known comic but still takes no amount, so the base has to be of the right kind
    // as well as the number.
    for (const Case& itemCase : {Case{"KessaShards_Amount_7", "KessaShards", 7}, Case{"KessaShards_Amount_-7", "", 0},
                                 Case{"KessaShards_Amount_", "", 0}, Case{"Orix100_Amount_7", "", 0}}) {
        std::string base = "stale";
        int amount = -1;
        EXPECT_EQ(ComicManager::TryGetDynamicComicBaseDataItemIdAndAmount(itemCase.id, base, amount),
                  *itemCase.base != 0)
            << itemCase.id;
        EXPECT_EQ(base, itemCase.base) << itemCase.id;
        EXPECT_EQ(amount, itemCase.number) << itemCase.id;
    }

    std::shared_ptr<ComicBaseDataCharacter> hero;
    ASSERT_TRUE(ComicManager::TryCreateDynamicComicBaseData_Character("Kessa_4", hero));
    EXPECT_EQ(hero->GetIdentifier(), "Kessa_4");
    EXPECT_EQ(hero->rarityValue, 4);
    EXPECT_FALSE(hero->includeInBuffList);
    std::shared_ptr<ComicBaseDataItem> item, again;
    ASSERT_TRUE(ComicManager::TryCreateDynamicComicBaseDataItem("KessaShards_Amount_7", item));
    ASSERT_TRUE(ComicManager::TryCreateDynamicComicBaseDataItem("KessaShards_Amount_7", again));
    EXPECT_NE(item, again);  // Each call makes its own.
    EXPECT_EQ(item->GetIdentifier(), "KessaShards_Amount_7");
    EXPECT_EQ(item->count, 7);
    // The pointer still holds the item made above; a failed call has to empty it, not merely
    // answer false.
    EXPECT_FALSE(ComicManager::TryCreateDynamicComicBaseDataItem("KessaShards", item));
    EXPECT_FALSE(item);

    // "_4" has a number but nothing in front of it, so it does not count as having a suffix.
    for (const auto& [id, suffixed] : {std::pair{"Kessa_4", true}, {"Kessa", false}, {"_4", false}}) {
        EXPECT_EQ(ComicManager::HasIdentifierCountSuffix(id), suffixed) << id;
    }
    ComicBaseData* comic = nullptr;
    ComicBaseDataCharacter* heroComic = nullptr;
    const CharacterBaseData* character = nullptr;
    // The answer is false because there is no hero, yet the comic itself is still filled in.
    // Callers must not take false to mean that the id is unknown.
    EXPECT_FALSE(ComicManager::GetComicAndCharBaseData("Orix100", comic, heroComic, character));
    EXPECT_TRUE(comic && !heroComic && !character);
    EXPECT_TRUE(ComicManager::GetComicAndCharBaseData("Kessa", comic, heroComic, character));
    EXPECT_EQ(Deref(character).GetLocalizedName(), Deref(heroComic).GetLocalizedName());
}

TEST_F(Comics, TheNextAwardIsAComicThenAHeroInTheCacheThenNothing) {
    // One free slot: Kessa takes it, and Sabeth, next in the bundle, goes to the cache.
    CurrentPlayer().currentComicSlots = Owned().GetNumActiveCharacterComics() + 1;
    const BoughtComicPack bought{{"Kessa", "Sabeth"}, {}, {}, {}};
    Packs().AwardBoughtComicPack("Standard", *ComicPackManager::GetComicPack("Heroic"), true, {}, bought);
    GameStateData& state = Deref(GameStateData::GetInstance());
    ASSERT_TRUE(Packs().PeekAwardedComic());
    // Read before the comic is shown, because showing takes it out of the queue.
    const int64_t kessa = Packs().PeekAwardedComic()->GetInstanceID();
    EXPECT_EQ(Packs().PeekComicSentToCache(), "Sabeth");
    EXPECT_TRUE(Packs().TryShowNextAwardedComic("", "", false));
    EXPECT_EQ(state.comicInfoComicInstanceID, kessa);
    EXPECT_EQ(state.battleEndSPComicRarityValue, 3);
    EXPECT_TRUE(Packs().TryShowNextAwardedComic("", "", false));
    // A hero in the cache has no comic instance to show, so the instance id from the step before
    // must be cleared and the hero is named by identifier.
    EXPECT_FALSE(state.comicInfoComicInstanceID);
    EXPECT_EQ(state.comicInfoCharacterIdentifier, "Sabeth");
    bool support = true;
    EXPECT_FALSE(Packs().TryShowNextAwardedComic("", "", false, support));
    EXPECT_EQ(Packs().GetPendingPackRewardCount(), 0);
}

TEST_F(Comics, ShownRewardsLeaveTheQueuesOncePerListedId) {
    for (const char* id : {"Orix100", "Orix100", "Kessa"}) {
        Packs().QueueComicReward(id, reward);
    }
    // One mention in the list removes one copy: of Orix100, Orix100 and Kessa, the second Orix100
    // and Kessa remain.
    Packs().PopPendingRewardsInList({"Orix100"}, false);
    EXPECT_EQ(Packs().GetPendingPackRewardCount(), 2);
    EXPECT_EQ(Deref(Packs().PeekAwardedComic()).GetIdentifier(), "Orix100");  // The second copy stays, in its place.
    {
        // With the last argument true, a waiting reward that is not in the list is reported, but
        // it stays queued. Kessa is removed, and "Other", which matches nothing, has no effect.
        ExpectError unlisted("\"Orix100\" is expected and missing from our pending reward ids! RewardIds: Kessa,Other");
        Packs().PopPendingRewardsInList({"Kessa", "Other"}, true);
    }
    EXPECT_EQ(Packs().GetPendingPackRewardCount(), 1);

    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    CurrentPlayer().currentComicSlots = Owned().GetNumActiveCharacterComics();
    EXPECT_FALSE(Packs().QueueComicReward("Sabeth", reward));  // The roster is full.
    // Empties both places, first the queue of comics and then the cache where Sabeth went.
    EXPECT_EQ(Packs().TryPopRemainingPendingAwards(), (std::vector<std::string>{"Orix100", "Sabeth"}));
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + 100);  // Fast-forwarded currency is sold.
    EXPECT_EQ(Packs().GetPendingPackRewardCount(), 0);
    EXPECT_TRUE(Packs().TryPopRemainingPendingAwards().empty());
}

TEST_F(Comics, TheShownJackpotChanceCountsThePityCounterAndTheTiersThatGiveTheRarity) {
    // One tier of 5% with 100 three-star shards; the target lies from 8 to 12, so one in ten on average is sure.
    EXPECT_FLOAT_EQ(ComicPackManager::GetDisplayChanceOfJackpot("Heroic"), 14.5f);
    // The figure is 5% by luck plus one tenth of the remaining 95%, which is 9.5%, making 14.5%.
    // Adding 5 and 10 would count twice the purchases that win both ways.
    EXPECT_FLOAT_EQ(ComicPackManager::GetDisplayChanceOfJackpotForRarity("Heroic", 3), 14.5f);
    EXPECT_FLOAT_EQ(ComicPackManager::GetDisplayChanceOfJackpotForRarity("Heroic", 4), 0);
    EXPECT_FLOAT_EQ(ComicPackManager::GetDisplayChanceOfJackpotForSupport("Heroic"), 0);
    EXPECT_FLOAT_EQ(ComicPackManager::GetDisplayChanceOfJackpotForRarity("Nowhere", 3), 0);
    EXPECT_FLOAT_EQ(ComicPackManager::JackpotDisplayChanceHelper(0, 0, 5), 5);  // Without targets, the odds alone.
    EXPECT_EQ(ComicPackManager::GetMaxJackpotShardsForRarity("Heroic", 3), 100);
    EXPECT_EQ(ComicPackManager::GetMaxJackpotShardsForRarity("Heroic", 5), 0);
    EXPECT_EQ(ComicPackManager::GetMaxJackpotShardsForSupport("Nowhere"), 0);
}

TEST_F(Comics, AJackpotOverrideWinsEveryRollAndMovesNeitherStreamNorPity) {
    CurrentPlayer().UnlockFeature(KelmFeature::FavoriteHeroes);
    ComicPackJackpotSpec::Tier tier;
    // A chance of 1% would lose most rolls, so winning on the first one shows that the override
    // skips the odds.
    tier.percentChance = 1;
    tier.amounts.wildCardCharacterShards_3Star = 7;
    tier.celebrationType = ComicPackJackpotCelebrationType::HighTier;
    Packs().SetPackJackpotOverride(tier);
    const ComicPack& heroic = Deref(ComicPackManager::GetComicPack("Heroic"));
    // The whole record is compared as text, so a change to any saved stream or counter shows up.
    const std::string before = ToJsonText(CurrentPlayer(), SaveGame::kWriteOptions);
    BoughtComicPack bought;
    ComicPackManager::RollForPackJackpotShards(heroic, bought);
    EXPECT_EQ(bought.jackpotCelebrationType, ComicPackJackpotCelebrationType::HighTier);
    EXPECT_FALSE(bought.jackpotIsFromPityCounter);
    EXPECT_EQ(ToJsonText(CurrentPlayer(), SaveGame::kWriteOptions), before);
    Packs().ClearPackJackpotOverride();
    // The override stays with the manager until it is cleared; after that the same roll goes back
    // to changing the record.
    ComicPackManager::RollForPackJackpotShards(heroic, bought);
    EXPECT_NE(ToJsonText(CurrentPlayer(), SaveGame::kWriteOptions), before);  // The pity counter counts again.
}

TEST_F(Comics, AnAscensionConsumesTheHeroAndAnswersWhatItCarriedPastTheMaximum) {
    const auto kessa = Owned().MakeNewComic("Kessa", false);
    ASSERT_TRUE(kessa);
    const auto hero = Owned().GetCharacterComic(kessa->GetInstanceID());
    const CharacterProgressData& progress = Deref(hero->GetCharacterProgressData());
    // Worked out before the ascension, which removes the hero's record. With 3 banked covers,
    // level 160 and a maximum of 150 it gives 13; the formula has no lower limit, so a hero short
    // of the maximum gives a negative number.
    const int expected = progress.GetBankedCovers() + progress.GetCurrentDisplayLevel() -
                         Deref(hero->GetCharacter()).GetMaxPossibleDisplayLevel();
    EXPECT_EQ(Owned().AscensionBindComic(kessa->GetInstanceID()), expected);
    EXPECT_FALSE(Owned().IsInstanceIDValid(kessa->GetInstanceID()));
    EXPECT_FALSE(CurrentPlayer().GetComicProgressData(kessa->GetInstanceID()));
    EXPECT_EQ(Owned().AscensionBindComic(kessa->GetInstanceID()), 0);  // Gone already.
}

TEST_F(Comics, OnlyASupportComicIsRemovedAsASupport) {
    const auto orix = Owned().MakeNewComic("Orix100", false);
    ASSERT_TRUE(orix);
    // The id is valid but belongs to a currency comic, so the call refuses and leaves the comic in
    // place.
    EXPECT_FALSE(Owned().RemoveSupportComic(orix->GetInstanceID()));
    EXPECT_TRUE(Owned().IsInstanceIDValid(orix->GetInstanceID()));
    EXPECT_FALSE(Owned().RemoveSupportComic(0));
    EXPECT_EQ(ComicPackManager::GetRewardIdForRetentionReward(3), "");  // The content has no such set.
    auto& sets = const_cast<ComicStoreData&>(ComicPackManager::Data()).comicSets;
    ComicSetEntry entry;
    entry.comicID = HString::Create("Orix250");
    // The number passed to the lookup is the last part of the set's name, so 3 finds this set and
    // 4 the next.
    sets.Overwrite(HString::Create("Retention_2026_3"), {entry});
    // Both entries name the same comic, and the set still counts as one of two, so no reward is
    // named.
    sets.Overwrite(HString::Create("Retention_2026_4"), {entry, entry});
    EXPECT_EQ(ComicPackManager::GetRewardIdForRetentionReward(3), "Orix250");
    EXPECT_EQ(ComicPackManager::GetRewardIdForRetentionReward(4), "");  // Only a set of one names the reward.
    // An unknown pack answers amounts of zero.
    const ComicPackBonusRewardAmounts none = ComicPackManager::GetTotalPackBonusRewardAmounts("Nowhere");
    EXPECT_EQ(none.wildCardCharacterShards_3Star + none.wildCardCharacterShards_Support, 0);
}

}  // namespace
}  // namespace tsr
