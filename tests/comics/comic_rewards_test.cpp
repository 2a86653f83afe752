/*
 * Runs the loaded game and checks how comics are granted, kept, ordered, drawn and shown as
 * rewards. Most tests share a fixture that starts one game; they change the player or the loaded
 * content in place and then ask the comic and pack managers for the result. Tests about saves
 * start the game several times in separate processes over one temporary folder, and hand facts
 * from one to the next in small text files. Several tests raise the slot count first, because a
 * hero without a free slot does not join the roster.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <signal.h>

#include <array>
#include <fstream>
#include <iterator>
#include <limits>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_game_state.h"
#include "comics/comic_holders.h"
#include "comics/comic_kinds.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/widget_configs.h"
#include "content/records/kelm_feature.h"
#include "engine/files/folders.h"
#include "engine/scene/clock.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/pending_reward.h"
#include "rewards/reward_claim_context.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_data.h"

namespace tsr {
namespace {

// Looks the manager up at each call, so this helper holds on to none from an earlier game.
ComicManager& Owned() {
    return Deref(ComicManager::GetInstance());
}

ComicPackManager& Packs() {
    return Deref(ComicPackManager::GetInstance());
}

// A hero that the player does not own yet.
std::string UnownedHero() {
    // The first name that the roster lacks wins. It needs a loaded game, and it answers with an
    // empty name when the player has all five.
    for (const char* hero : {"Kessa", "Quill", "Sabeth", "Aurelle", "Vesper"}) {
        if (!Owned().HasACharacterComicForThisCharacter(hero)) {
            return hero;
        }
    }
    return {};
}

// Each test gets a game of its own. A failed load fails the assertion in SetUp, and the test body
// is then not run at all.
class ComicRewards : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    TestGame game;
    const EarnedFromData reward{EarnedFrom::MissionReward};
};

// A permanent quest that one board shuffle completes, with a currency, a currency comic twice and a hero.
constexpr char kQuests[] = R"({"questSettings": {"EnabledQuestTypes": ["Permanent"]}, "PermanentQuestData": {"P": {
    "Type": "CountEventsWhileRunning", "TargetCount": 1, "EventComparators": [{"Type": "BoardShuffled"}],
    "Rewards": {"all": [{"type": "Soft", "Amount": 300}, {"ComicID": "Orix250", "Amount": 2},
                        {"ComicID": "%HERO%", "AutoRoster": true}]}}}})";

// Puts a real identifier in place of the six characters of %HERO%, so that each process that needs
// the quest can build the same settings.
std::string QuestsFor(const std::string& hero) {
    std::string text = kQuests;
    text.replace(text.find("%HERO%"), 6, hero);
    return text;
}

// Three processes take part. The first finds a hero that the player lacks, the second completes
// and claims the quest, and the third loads the save and finds the quest claimed and the balance
// unchanged. The hero must be known before the second game is built, because the settings that
// name him are handed to its constructor.
TEST(QuestRewardsInTheGame, AClaimedQuestGrantsItsRewardsOnceAndTheyAreSaved) {
    TempFolder folder;
    const std::string facts = (folder.Path() / "facts.txt").string();
    const std::string heroFile = (folder.Path() / "hero.txt").string();
    // The name travels through a file because what a process sets in its own memory does not reach
    // the one that started it. This game is not given the shared folder, so the claim below starts
    // without a save from it.
    InFreshProcess([&] {
        TestGame probe;
        ASSERT_TRUE(probe.RunUntilLoaded());
        std::ofstream(heroFile) << UnownedHero();
    });
    std::string unowned;
    std::ifstream(heroFile) >> unowned;
    // No name means that the probe failed or found every candidate owned, and the quest would then
    // name no hero.
    ASSERT_FALSE(unowned.empty());
    InFreshProcess([&] {
        const std::string hero = unowned;
        TestGame game({.files = {{"settings/quests.json", QuestsFor(hero)}}, .dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        PlayerData& player = CurrentPlayer();
        player.UnlockFeature(KelmFeature::MilestoneQuests);
        game.RunFor(0.1f);  // The quest manager opens the milestone quests on its next frame.
        // One slot more than the active heroes gives the quest's hero room. Without it he would go
        // to the rewards cache, and the roster check below would fail.
        player.currentComicSlots = Owned().GetNumActiveCharacterComics() + 1;
        const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "P");
        ASSERT_TRUE(quest);
        // The quest's target count is 1, so this one event completes it.
        UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
        ASSERT_TRUE(quest->IsComplete());
        // Read after the event and just before the claim, so that the difference below is what the
        // claim paid.
        const int64_t orix = player.GetCurrency(CurrencyType::Orix);

        const std::vector<QuestReward> granted = quest->Claim();
        ASSERT_EQ(granted.size(), 3u);
        // The settings write this currency as Soft; the claimed reward names it Orix.
        EXPECT_EQ(granted[0].type, CurrencyType::Orix) << "a currency comes back as itself";
        EXPECT_EQ(granted[0].amount, 300);
        // The currency entry gives 300 and the comic 250 twice, 800 together. The second claim
        // below answers with an empty list and must leave the balance at those 800.
        EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 300 + 2 * 250) << "the comic was claimed twice";
        EXPECT_TRUE(Owned().HasACharacterComicForThisCharacter(hero)) << "a free slot takes the hero";
        EXPECT_TRUE(quest->Claim().empty());
        EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 800);
        // The next process has only the save to go by, so the game runs on for a while before this
        // one ends.
        game.RunFor(3);
        std::ofstream(facts) << hero << ' ' << player.GetCurrency(CurrencyType::Orix);
    });
    std::string hero;
    int64_t orix = 0;
    std::ifstream(facts) >> hero >> orix;
    // The variables stay at their defaults when the second process stopped before writing its
    // facts, and there is then nothing to compare.
    ASSERT_FALSE(hero.empty());
    InFreshProcess([&] {
        TestGame game({.files = {{"settings/quests.json", QuestsFor(hero)}}, .dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
        EXPECT_TRUE(Owned().HasACharacterComicForThisCharacter(hero));
        const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "P");
        ASSERT_TRUE(quest);
        EXPECT_TRUE(quest->IsClaimed());
        // The claimed mark has come back from the save, so a claim after a restart gives as little
        // as a second claim in the same session.
        EXPECT_TRUE(quest->Claim().empty());
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
    });
}

// What a player holds of each reward that this test leaves on its card.
struct Holdings {
    int64_t orix = 0, heroPoints = 0, tokens = 0;
    int kessaShards = 0;
    bool costume = false;
    int waitingCards = 0;  // Currencies and items still in the roster, waiting for their card.

    static Holdings Now() {
        PlayerData& player = CurrentPlayer();
        Holdings held{.orix = player.GetCurrency(CurrencyType::Orix),
                      .heroPoints = player.GetCurrency(CurrencyType::HeroPoints),
                      .tokens = player.GetComicPackTokenCount("Standard"),
                      .kessaShards = player.GetShards(ShardType::Character, "Kessa"),
                      .costume = player.OwnsCostume("Brannoch_Ember")};
        // Adds 1 for each currency or item comic whose award notification is still set. Heroes are
        // left out: a start keeps them on their cards instead of paying them.
        for (const auto& comic : Owned().CopyComicList()) {
            held.waitingCards += comic->GetAwardNotification() && (comic->IsCurrencyComic() || comic->IsItemComic());
        }
        return held;
    }
    // Bare values with spaces between them, so the order here must be the order in Read.
    // waitingCards is not written and is therefore 0 in whatever Read gives back.
    void Write(const std::string& file) const {
        std::ofstream(file) << orix << ' ' << heroPoints << ' ' << tokens << ' ' << kessaShards << ' ' << costume;
    }
    // A file that cannot be opened leaves the defaults, zeros and no costume, since a failed
    // stream does not change what it should read into.
    static Holdings Read(const std::string& file) {
        Holdings held;
        std::ifstream(file) >> held.orix >> held.heroPoints >> held.tokens >> held.kessaShards >> held.costume;
        return held;
    }
};

// A reward whose card pays it when collected (a VIP day's, a purchase's costume, a battle's comic) is granted, saved,
// and the game is killed before the card is collected: the next start pays each, before anything is tapped, saves
// it, and a start after pays none again.
TEST(RewardsLeftOnTheirCards, AStartPaysEachOnceAndSavesIt) {
    TempFolder folder;
    const std::string before = (folder.Path() / "before.txt").string();
    const std::string paid = (folder.Path() / "paid.txt").string();
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        Holdings::Now().Write(before);
        // One comic for each thing that Holdings counts: 250 Orix, 25 hero points, one token, ten
        // shards for Kessa and a costume. None is collected here, so five cards wait.
        for (const char* comic : {"Orix250", "HeroPoints25", "StandardToken", "KessaShards", "BrannochEmberCostume"}) {
            ASSERT_TRUE(Packs().QueueComicReward(comic, EarnedFromData(EarnedFrom::VipReward, "1"))) << comic;
        }
        ASSERT_EQ(Holdings::Now().waitingCards, 5);
        CurrentPlayer().SaveToSaveGame();
        // The save must be finished, neither queued nor being written. If the process were killed
        // sooner, the next start could load a state without these cards.
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        // SIGKILL cannot be caught, so no destructor or shutdown step gets a chance to save or
        // collect anything more.
        raise(SIGKILL);
    });
    const Holdings start = Holdings::Read(before);
    // The costume is a yes or no, so it can show that the start paid it only if the player did not
    // have it before.
    ASSERT_FALSE(start.costume);
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        const Holdings now = Holdings::Now();
        EXPECT_EQ(now.orix, start.orix + 250);
        EXPECT_EQ(now.heroPoints, start.heroPoints + 25);
        EXPECT_EQ(now.tokens, start.tokens + 1);
        EXPECT_EQ(now.kessaShards, start.kessaShards + 10);
        EXPECT_TRUE(now.costume);
        EXPECT_EQ(now.waitingCards, 0);
        // The last process compares with these figures and not with those from before the grant,
        // so it checks one thing: that a further start adds nothing.
        now.Write(paid);
        // Killed once what the start paid is written.
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        raise(SIGKILL);
    });
    const Holdings first = Holdings::Read(paid);
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        const Holdings now = Holdings::Now();
        EXPECT_EQ(now.orix, first.orix) << "paid once";
        EXPECT_EQ(now.heroPoints, first.heroPoints);
        EXPECT_EQ(now.tokens, first.tokens);
        EXPECT_EQ(now.kessaShards, first.kessaShards);
        EXPECT_TRUE(now.costume);
    });
}

// A hero's card is no currency's: a start after a kill on it pays nothing for him and keeps him, recruited, with his
// card still to show, whatever else it pays.
TEST(RewardsLeftOnTheirCards, AStartKeepsAHeroOnHisCardAndSellsHimForNothing) {
    TempFolder folder;
    const std::string before = (folder.Path() / "before.txt").string();
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        // Kessa must be missing at first, so that the hero found after the restart is the one
        // queued here.
        ASSERT_FALSE(Owned().HasACharacterComicForThisCharacter("Kessa"));
        Holdings::Now().Write(before);
        for (const char* comic : {"Kessa", "Orix250"}) {
            ASSERT_TRUE(Packs().QueueComicReward(comic, EarnedFromData(EarnedFrom::VipReward, "1"))) << comic;
        }
        // A vault's draw, whose card carries no mark of its own.
        ASSERT_TRUE(Owned().MakeNewComic("HeroPoints25", true));
        CurrentPlayer().SaveToSaveGame();
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        raise(SIGKILL);
    });
    // The balances from before the three comics were made. Each amount below is measured from
    // them.
    const Holdings start = Holdings::Read(before);
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), start.orix + 250) << "the Orix alone is paid";
        // These 25 come from the comic made directly by the manager, so a start pays that one as
        // well as those queued as rewards.
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), start.heroPoints + 25);
        ASSERT_TRUE(Owned().HasACharacterComicForThisCharacter("Kessa"));
        // Counts comics and not names, so a hero restored twice would give 2 here.
        int heroesOnTheirCards = 0;
        for (const auto& comic : Owned().CopyComicList()) {
            heroesOnTheirCards += comic->GetAwardNotification() && comic->IsCharacterComic();
        }
        EXPECT_EQ(heroesOnTheirCards, 1);
        // His card is the next award shown, and the menu is to tell the Orix that the start paid: those alone.
        const std::shared_ptr<Comic> next = Packs().PeekAwardedComic();
        ASSERT_TRUE(next);
        EXPECT_TRUE(next->IsCharacterComic() && next->GetAwardNotification());
        EXPECT_TRUE(Packs().IsCardShownAgain(next->GetInstanceID())) << "his card says it is from the last visit";
        EXPECT_TRUE(Deref(ComicGameState::GetInstance()).hasPendingRewardsFromEarlierSession);
        const auto& told = CurrentPlayer().MissedRewardsToTell();
        // Two currencies were paid, 250 Orix and 25 hero points, so there are two entries. The
        // hero adds none, because nothing was paid for him.
        EXPECT_EQ(told.Count(), 2);
        EXPECT_EQ(told.GetValue(CurrencyType::Orix), 250);
        EXPECT_EQ(told.GetValue(CurrencyType::HeroPoints), 25);
        // A second load, as a soft reboot makes, queues his card once still.
        ComicManager::GetInstance()->OnPlayerDataLoaded();
        // Taking one card must leave the queue empty. Had the second load queued the hero again,
        // there would still be a card to peek at.
        Packs().PopAwardedComic();
        EXPECT_FALSE(Packs().PeekAwardedComic());
        // Still 250: a second load that paid or noted the Orix again would make it 500.
        EXPECT_EQ(told.GetValue(CurrencyType::Orix), 250);
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
    });
    // Killed before the menu told it, the next start still has it to tell, and pays nothing again.
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        // The balance holds one payment while the amount is still listed as untold. Paying and
        // telling are saved separately, so a start can repeat the message without repeating the
        // payment.
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), start.orix + 250);
        EXPECT_TRUE(Deref(ComicGameState::GetInstance()).hasPendingRewardsFromEarlierSession);
        EXPECT_EQ(CurrentPlayer().MissedRewardsToTell().GetValue(CurrencyType::Orix), 250);
    });
}

TEST_F(ComicRewards, AHeroWithoutASlotGoesToTheRewardsCacheFromAQuest) {
    // As many slots as active heroes means no free one. The claim then adds one pending reward and
    // leaves the roster as it was.
    CurrentPlayer().currentComicSlots = Owned().GetNumActiveCharacterComics();
    const int waiting = CurrentPlayer().GetAllPendingRewardsCount();
    const QuestReward hero{.comicID = HString::Create(UnownedHero()), .autoRoster = true};
    const QuestReward got = hero.Claim("Q");
    // The claim answers with the hero even though he only waits in the cache, so its caller can
    // still name what was won.
    EXPECT_EQ(got.comicID, hero.comicID);
    EXPECT_EQ(CurrentPlayer().GetAllPendingRewardsCount(), waiting + 1);
    EXPECT_FALSE(Owned().HasACharacterComicForThisCharacter(hero.comicID.ToString()));
}

// Takes one hero through the contexts in order: not owned gives Recruit, owned with abilities left
// to raise gives TrainPower, and a champion below the highest level gives ChampionAddLevel. Each
// step builds on the state that the one before it left, so they cannot change places.
TEST_F(ComicRewards, TheClaimContextOfACoverFollowsWhatTheRosterCanDoWithIt) {
    const std::string hero = UnownedHero();
    EXPECT_EQ(GetRewardClaimContextForPendingCharacterReward(hero), RewardClaimContext::Recruit) << "not owned";
    EXPECT_EQ(GetRewardClaimContextForPendingCharacterReward("Brannoch_2"), RewardClaimContext::Recruit)
        << "an ascended hero is always recruited";
    CurrentPlayer().currentComicSlots = Owned().GetNumActiveCharacterComics() + 1;
    // The new comic is looked up again by its instance, because the lookup gives the character
    // comic, and with it the progress record that is changed below.
    const auto owned = Owned().GetCharacterComic(Deref(Owned().MakeNewComic(hero, false)).GetInstanceID());
    ASSERT_TRUE(owned);
    CharacterProgressData& progress = Deref(owned->GetCharacterProgressData());
    // A new hero's abilities can still be raised, so a second cover trains it rather than going to the bank.
    EXPECT_EQ(Owned().GetNumCharacterComicsThatCanBankThisCharacter(hero, true), 0);
    EXPECT_EQ(Owned().GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(hero), 1);
    EXPECT_EQ(GetRewardClaimContextForPendingCharacterReward(hero), RewardClaimContext::TrainPower);
    // Set directly on the hero's own record, so the counts that follow see a champion without a
    // promotion being played through. The level must still be below the highest, or there would be
    // no level to add.
    progress.isChampion = true;
    ASSERT_FALSE(progress.IsAtMaxChampionLevel());
    EXPECT_EQ(Owned().GetNumCharacterComicsThatCanBeUsedToChampionAddLevel(hero), 1);
    EXPECT_EQ(Owned().GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(hero), 0)
        << "a champion takes levels, not upgrades";
    EXPECT_EQ(GetRewardClaimContextForPendingCharacterReward(hero), RewardClaimContext::ChampionAddLevel);
    // A hero that nobody has counts as 0 and is no error.
    EXPECT_EQ(Owned().GetNumCharacterComicsThatCanBeUsedToChampionAddLevel("NoSuchHero"), 0);
}

TEST_F(ComicRewards, EachKindOfDefinitionMakesItsOwnKindOfComic) {
    const struct {
        const char* id;
        bool item, character;
    } cases[] = {{"HealthPack", true, false}, {"Orix100", false, false}, {"Kessa", false, true}};
    // Each definition makes first the progress record that fits it and then the comic around that
    // record, so the loop needs to know no concrete class.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ComicBaseData* definition = ComicManager::GetComicBaseData(c.id, true);
        ASSERT_TRUE(definition);
        const auto comic = definition->MakeComic(definition->MakeProgressData());
        EXPECT_EQ(comic->IsItemComic(), c.item);
        EXPECT_EQ(comic->IsCharacterComic(), c.character);
        EXPECT_FALSE(comic->IsCostumeComic() || comic->IsTeamUpComic() || comic->IsMysteryComic());
        EXPECT_FALSE(comic->CanBeUsedForAbilityUpgrade("", 0, 0));
    }
    // A pointer cast gives null for the wrong class. This checks the class that was built, where
    // the loop above checks only what a comic says of itself.
    EXPECT_TRUE(dynamic_cast<ComicSimple*>(
        ComicManager::GetComicBaseData("Orix100", true)->MakeComic(std::make_shared<ComicProgressDataSimple>()).get()));
    auto* mystery = ComicManager::GetComicBaseData("MysteryHero", true);
    EXPECT_TRUE(dynamic_cast<ComicMystery*>(mystery->MakeComic(std::make_shared<ComicProgressDataMystery>()).get()));
    // A hero's comic cannot be built on a mystery's definition and record: the constructor throws,
    // so no mismatched comic comes into being.
    EXPECT_THROW(ComicCharacter(mystery, std::make_shared<ComicProgressDataMystery>()), std::bad_cast);
}

TEST_F(ComicRewards, AMysteryComicIsResolvedBeforeItIsMade) {
    // The mystery gives way to a hero while the comic is being made, so the result is a character
    // comic from the start. An identifier without a definition gives nothing, as the last check
    // shows.
    const auto comic = Owned().MakeNewComic("MysteryHero", false);
    ASSERT_TRUE(comic);
    EXPECT_TRUE(comic->IsCharacterComic()) << comic->GetIdentifier();
    EXPECT_FALSE(Owned().MakeNewComic("NoSuchComic", false));
}

TEST_F(ComicRewards, HeroesAreOrderedByLevelThenAbilitiesThenRarityThenName) {
    CurrentPlayer().currentComicSlots = 99;
    // Makes a hero and sets his effective level on his live progress record, so that each pair
    // below can differ in just the property that is compared. The 99 slots leave room for all
    // four.
    const auto make = [&](const char* id, int level) {
        auto comic = Owned().GetCharacterComic(Deref(Owned().MakeNewComic(id, false)).GetInstanceID());
        Deref(comic->GetCharacterProgressData()).effectiveLevel = level;
        return comic;
    };
    const auto low = make("Brannoch", 1);
    const auto rare = make("Kessa", 5);
    const auto common = make("Ilyra", 5);
    const auto twin = make("Ilyra", 5);
    using C = CharComicComparatorByLevelWithTieBreaks;
    // A result below zero puts the first hero before the second: level 1 comes before level 5, and
    // swapping the two turns the sign round.
    EXPECT_LT(C::Compare(*low, *rare), 0);
    EXPECT_GT(C::Compare(*rare, *low), 0);
    EXPECT_LT(C::Compare(*common, *rare), 0) << "the same level and abilities: rarity decides";
    EXPECT_EQ(C::Compare(*common, *twin), 0);
    // The twins were equal in every respect that is compared, so one more level in the first
    // ability slot is all that can part them.
    Deref(common->GetCharacterProgressData()).abilitySlotUpgradeLevels.at(0) += 1;
    EXPECT_GT(C::Compare(*common, *twin), 0) << "more ability levels come later";
}

TEST_F(ComicRewards, AwardsShowHeroesThenCostumesThenTheRestInTheOrderGiven) {
    CurrentPlayer().currentComicSlots = 99;
    // Lends the shared health pack definition a costume, so that its comic can stand in the queue
    // as a costume. The reference reaches the loaded content itself, which is why the old value is
    // kept.
    auto& costume = *ComicManager::GetItemComicBaseData("HealthPack");
    const HString keep = costume.costumeID;
    costume.costumeID = HString::Create("Cloak");
    const auto pack = Owned().MakeNewComic("HealthPack", false);
    // The definition has its own value while the other comics are made, and takes the costume
    // again before the sorter is called.
    costume.costumeID = keep;
    const auto orix = Owned().MakeNewComic("Orix100", false);
    const auto orix2 = Owned().MakeNewComic("Orix250", false);
    const auto hero = Owned().MakeNewComic("Quill", false);
    costume.costumeID = HString::Create("Cloak");
    EXPECT_GT(ComicPackManager::ComicAwardsQueueSorter(*orix, *hero), 0);
    EXPECT_LT(ComicPackManager::ComicAwardsQueueSorter(*pack, *orix), 0) << "a costume before the rest";
    EXPECT_EQ(ComicPackManager::ComicAwardsQueueSorter(*orix, *orix2), 0) << "equals stay in order";
    EXPECT_EQ(ComicPackManager::ComicAwardsQueueSorter(*hero, *hero), 0);
    // Other code in this process reads the same definition, so the borrowed costume must not stay
    // on it.
    costume.costumeID = keep;
}

TEST_F(ComicRewards, AMissionDrawListsWhatItCouldGive) {
    const auto& set = *ComicPackManager::GetComicSet("Heroic");
    std::vector<std::string> all;
    for (const ComicSetEntry& entry : set) {
        all.push_back(entry.comicID.ToString());
    }
    // With nothing drawn yet, the answer is the whole set in its own order.
    EXPECT_EQ(ComicPackManager::ChooseComicsFromSet("Heroic", {}, 0, false), all);
    std::vector<int64_t> drawn;
    // Draws are recorded as positions in the set, so counting from 0 to its size marks each entry
    // as drawn.
    for (int i = 0; i < Count(set); ++i) {
        drawn.push_back(i);
    }
    // A set that is used up answers with one marker entry. That keeps it apart from an unknown
    // set, whose answer is an empty list, as the last check shows.
    EXPECT_EQ(ComicPackManager::ChooseComicsFromSet("Heroic", drawn, 0, false),
              std::vector<std::string>{std::string(ComicPackManager::kHaveAllComics)});
    EXPECT_EQ(ComicPackManager::ChooseComicsFromSet("Heroic", drawn, 0, true).size(), set.size())
        << "every entry's alternate";
    EXPECT_TRUE(ComicPackManager::ChooseComicsFromSet("NoSuchSet", {}, 0, false).empty());
}

TEST_F(ComicRewards, APacksFeaturedHeroesAreGroupedByRarity) {
    // Changes the loaded set in place, so the search below sees it. All entries are featured
    // first, and two are then ruled out, each in its own way.
    auto& set = const_cast<std::vector<ComicSetEntry>&>(*ComicPackManager::GetComicSet("Heroic"));
    for (ComicSetEntry& entry : set) {
        entry.featured = true;
    }
    set.at(0).weight = 0;       // Cannot be drawn.
    set.at(1).disabled = true;  // Nor this.
    const auto table = ComicPackManager::FindFeaturedPackRecruitmentGroupsByRarity("Heroic");
    int groups = 0;
    for (const auto& [rarity, found] : table) {
        groups += found.Count();
        for (const std::string& group : found.Items()) {
            EXPECT_NE(group, ComicManager::TryGetRecruitGroupForComicID(set.at(0).comicID.ToString()));
            EXPECT_NE(group, ComicManager::TryGetRecruitGroupForComicID(set.at(1).comicID.ToString()));
        }
    }
    // Each entry that can be drawn brings one group, so the groups of all rarities together number
    // the set's size less those two.
    EXPECT_EQ(groups, Count(set) - 2);
    EXPECT_TRUE(ComicPackManager::FindFeaturedPackRecruitmentGroupsByRarity("NoSuchPack").IsEmpty());
    EXPECT_TRUE(ComicPackManager::FindFeaturedVaultRecruitmentGroupsByRarity("NoSuchVault").IsEmpty());
    ComicPackManager::RecruitmentGroupsByRarity own;
    // Only Kessa leaves a mark in the table. Orix100 is no hero and NoSuchComic has no definition,
    // and her second turn finds her group already there. That leaves one rarity, 3, with one group
    // in it.
    for (const char* id : {"", "Orix100", "NoSuchComic", "Kessa", "Kessa"}) {
        ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(id, own);
    }
    ASSERT_EQ(own.Count(), 1);
    EXPECT_EQ(own[3].Count(), 1);
}

TEST_F(ComicRewards, BoughtComicsGrantExperienceForThePackAndAnswerItPerComic) {
    CurrentPlayer().currentComicSlots = 99;
    const int xp = CurrentPlayer().playerXPState.GetPlayerXPTotal();
    // Experience is granted for the pack as a whole and answered as a share for each of the three
    // comics. The division is in whole numbers: if the pack gave 100, the answer would be 33.
    const int perComic =
        Packs().AwardComicsWithFeaturedRecruitmentGroups("Heroic", {"Orix100", "Orix250", "Orix500"}, false, {}, 0, {});
    EXPECT_GT(perComic, 0);
    EXPECT_EQ(perComic, (CurrentPlayer().playerXPState.GetPlayerXPTotal() - xp) / 3);
    EXPECT_EQ(Packs().GetPendingPackRewardCount(), 3);
    // A pack without comics answers 0, so the share is never worked out by dividing by none.
    EXPECT_EQ(Packs().AwardComicsWithFeaturedRecruitmentGroups("Heroic", {}, false, {}, 1, {}), 0);
}

TEST_F(ComicRewards, DailyRewardsTakeTheHighestThresholdReached) {
    // Replaces the loaded table by four days, entered out of order so that the result cannot
    // depend on the order in which they were added.
    auto& daily = *const_cast<ComicDataHolder&>(ComicManager::Data()).dailyRewardsData;
    daily.basicRewards.Clear();
    for (const int day : {10, 0, 5, 1}) {
        daily.basicRewards.Overwrite(day, {HString::Create(fmt::format("Day{}", day))});
    }
    const struct {
        int days;
        const char* expected;
    } cases[] = {{7, "Day5"}, {0, "Day0"}, {12, "Day10"}, {1, "Day1"}};
    // A player with 7 days has reached 0, 1 and 5, and the highest of these decides: Day5. With 12
    // days all four are reached, and Day10 wins.
    for (const auto& c : cases) {
        CurrentPlayer().totalUniqueDaysPlayedABattle = c.days;
        EXPECT_EQ(ComicManager::FindBasicDailyRewards().at(0).ToString(), c.expected) << c.days;
    }
    // With day 0 gone the lowest threshold is 1, so a player with no days has reached none and
    // gets an empty list.
    daily.basicRewards.Remove(0);
    CurrentPlayer().totalUniqueDaysPlayedABattle = 0;
    EXPECT_TRUE(ComicManager::FindBasicDailyRewards().empty());

    daily.milestoneRewards.Clear();
    // Without repeating, the table ends at its last day, so nothing follows day 30 below.
    daily.milestoneRewardsRepeat = false;
    for (const int day : {30, 5, 7}) {
        daily.milestoneRewards.Overwrite(day, HString::Create(fmt::format("M{}", day)));
    }
    // The search begins after the given day: from 5 it finds 7, not the milestone of day 5 itself.
    EXPECT_EQ(ComicManager::GetNextMilestoneReward(5), (std::pair<int, std::string>{7, "M7"}));
    EXPECT_FALSE(ComicManager::GetNextMilestoneReward(30));
    daily.milestoneRewards.Overwrite(std::numeric_limits<int>::max(), HString::Create("Never"));
    EXPECT_FALSE(ComicManager::GetNextMilestoneReward(30)) << "the largest day marks none";
    // The table now has the days 5, 7, 30 and the largest integer. From 6 onwards that makes
    // three, so a range does list the largest day, although it is not offered as the next
    // milestone.
    EXPECT_EQ(ComicManager::GetMilestoneRewardsInDayRange(6, std::numeric_limits<int>::max()).Count(), 3);
    // Both ends belong to the range: 5, 7 and 30.
    EXPECT_EQ(ComicManager::GetMilestoneRewardsInDayRange(5, 30).Count(), 3);
    EXPECT_EQ(ComicManager::GetMilestoneRewardsInDayRange(6, 29).Keys().ToList(), std::vector<int>{7});
    // A range that ends before it begins is empty.
    EXPECT_TRUE(ComicManager::GetMilestoneRewardsInDayRange(30, 5).IsEmpty());
}

// The content's milestones go on month after month past the table's thirty days, as day 1 to day 30 again, with a
// hero in place of the first month's roster slot.
TEST_F(ComicRewards, MilestonesGoOnInRoundsAfterTheTablesLastDay) {
    using Milestone = std::pair<int, std::string>;
    // A round has thirty days, so a day's place is what remains after the full rounds. Day 33 is
    // day 3 of the second round. Day 1004 is day 14, as 33 rounds make 990, and day 10004 is day
    // 14 as well, as 333 rounds make 9990; both give the same comic. Day 60 is a day 30 again, but
    // with a hero.
    const struct {
        int after;
        Milestone next;
    } nexts[] = {{29, {30, "RosterSlot"}},         {30, {33, "Orix500"}},
                 {59, {60, "MysteryHero"}},        {1000, {1004, "HeroPoints25"}},
                 {10000, {10004, "HeroPoints25"}}, {10005, {10011, "StandardToken"}}};
    for (const auto& c : nexts) {
        EXPECT_EQ(ComicManager::GetNextMilestoneReward(c.after), c.next) << c.after;
    }
    // Copies the manager's answer into a plain list in the order in which it comes, so that the
    // days, the comics and their order are compared at once.
    const auto range = [](int from, int to) {
        std::vector<Milestone> found;
        for (const auto& [day, comic] : ComicManager::GetMilestoneRewardsInDayRange(from, to)) {
            found.emplace_back(day, comic);
        }
        return found;
    };
    EXPECT_EQ(range(28, 34), (std::vector<Milestone>{{28, "Orix500"}, {30, "RosterSlot"}, {33, "Orix500"}}));
    // Day 1020 closes round 34. Days 1023 and 1027 are the third and seventh of the next, so one
    // range can reach across the border between rounds.
    EXPECT_EQ(range(1020, 1027),
              (std::vector<Milestone>{{1020, "MysteryHero"}, {1023, "Orix500"}, {1027, "StandardToken"}}));
    EXPECT_EQ(range(1001, 1006), (std::vector<Milestone>{{1004, "HeroPoints25"}}));
    EXPECT_TRUE(range(1005, 1006).empty());

    // What the player is handed on the day is what the panel promised.
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::DailyRewards);
    const struct {
        int played;
        const char* granted;
    } grants[] = {{29, "RosterSlot"}, {1003, "HeroPoints25"}, {1019, "MysteryHero"}, {10003, "HeroPoints25"}};
    // The check grants the day after those already played: 29 played days queue the milestone of
    // day 30. The queue is emptied before each case, so that its size of 1 speaks for that case
    // alone.
    for (const auto& c : grants) {
        player.pendingDailyRewards.clear();
        player.DebugSetDaysPlayed(c.played);
        player.CheckForDailyRewards();
        ASSERT_EQ(player.pendingDailyRewards.size(), 1u) << c.played;
        EXPECT_EQ(player.pendingDailyRewards.back().comicID, c.granted) << c.played;
        EXPECT_EQ(player.pendingDailyRewards.back().day, c.played + 1);
        EXPECT_EQ(*ComicManager::FindMilestoneReward(c.played + 1), HString::Create(c.granted));
    }
    // Day 1002 is the twelfth of its round and has no milestone, which the lookup answers with a
    // null pointer.
    EXPECT_EQ(ComicManager::FindMilestoneReward(1002), nullptr);
}

// A save whose last milestone was the first month's keeps its record of it, and at day 1,001 catches up with the
// milestones of the round it is in alone, not with every later month's at once.
TEST_F(ComicRewards, AMilestoneCatchUpReachesBackNoFurtherThanItsRound) {
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::DailyRewards);
    player.DebugMakeDailyRewardAvailable();
    // Whatever waits by now is dropped, so that the queue below holds only what the check itself
    // adds.
    player.pendingDailyRewards.clear();
    // After 1000 played days the check is for day 1001, the eleventh of the round that began on
    // day 991. Of that round, days 3 and 7 have passed, so 993 and 997 are queued. The milestones
    // between 31 and 990 are not made up for, although the record stands at 30.
    player.totalUniqueDaysPlayedABattle = 1000;
    player.lastDaysPlayedPlayerReceivedMilestoneReward = 30;
    player.CheckForDailyRewards();
    std::vector<std::pair<int, std::string>> queued;
    for (const DailyReward& one : player.pendingDailyRewards) {
        queued.emplace_back(one.day, one.comicID);
    }
    EXPECT_EQ(queued, (std::vector<std::pair<int, std::string>>{{993, "Orix500"}, {997, "StandardToken"}}));
    // The record moves to the day that was checked, 1001, and not to 997, the last day that had a
    // milestone.
    EXPECT_EQ(player.lastDaysPlayedPlayerReceivedMilestoneReward, 1001);
}

TEST_F(ComicRewards, ADeveloperCanisterRunsForAnHourFromNow) {
    // Only when the content runs none.
    const_cast<ComicDataHolder&>(ComicManager::Data()).OrixCanisterBaseData.Clear();
    // With the content's list empty and the switch still off there is no canister, so the one
    // found below comes from the switch.
    EXPECT_FALSE(ComicManager::GetActiveOrixCanister());
    ComicManager::forceOrixAvailable = true;
    const OrixCanisterBaseData* test = ComicManager::GetActiveOrixCanister();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->identifier.ToString(), "OrixCanister_Test");
    EXPECT_EQ(test->capacity, 115000);
    // The canister keeps its dates as text. They are parsed back to be compared, and value()
    // throws if one cannot be read.
    const DateTime start = DateTime::Parse(test->startDate.ToString()).value();
    const DateTime end = DateTime::Parse(test->endDate.ToString()).value();
    EXPECT_LE((start - Clock::UtcNow()).TotalSeconds(), 1);
    EXPECT_NEAR((end - start).TotalHours(), 1, 1e-6);
    // The switch is static and outlives this test's game, so it is turned off again for whatever
    // runs next in the process.
    ComicManager::forceOrixAvailable = false;
}

// Three kinds of reward are told apart. A plain currency has neither an icon nor a small
// configuration, a hero has the configuration but no icon, and a token's configuration is of the
// item kind.
TEST_F(ComicRewards, AQuestRewardShowsTheIconOfItsItemAndNothingForACurrency) {
    const QuestReward currency{.type = CurrencyType::Orix, .amount = 5};
    EXPECT_FALSE(currency.GetTokenIcon().IsSet());
    EXPECT_FALSE(currency.GetWidgetSmallConfig());
    const QuestReward hero{.comicID = HString::Create("Kessa")};
    EXPECT_FALSE(hero.GetTokenIcon().IsSet()) << "a hero is no item";
    ASSERT_TRUE(hero.GetWidgetSmallConfig());
    EXPECT_EQ(hero.GetWidgetSmallConfig()->identifier, "Kessa");
    const QuestReward token{.comicID = HString::Create("StandardToken")};
    token.Init();
    EXPECT_EQ(Deref(token.GetWidgetSmallConfig()).type, ComicKind::Item);
    EXPECT_FALSE(ComicManager::GetComicBaseDataView("NoSuchComic"));
    const auto view = ComicManager::GetComicBaseDataView("StandardToken");
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->IsCharacterComic());
    EXPECT_FALSE(view->GetTeamUpCharacterIdentifier());
}

TEST_F(ComicRewards, APlainComicsSaleIsListedOnceAndKept) {
    const ComicBaseData& orix = Deref(ComicManager::GetComicBaseData("Orix100", true));
    // The first call leaves its one currency in cachedCurrency. The later call with level 7 still
    // gives 100, not 700, and not a sum of both calls.
    const auto first = orix.GetSellResultCurrencies(1);
    ASSERT_EQ(first.Count(), 1);
    EXPECT_EQ(first[CurrencyType::Orix], 100);
    EXPECT_EQ(orix.cachedCurrency.Count(), 1);
    EXPECT_EQ(orix.GetSellResultCurrencies(7)[CurrencyType::Orix], 100) << "the level does not count";
}

TEST_F(ComicRewards, AnOffersPacksComeFromItsListOrItsThreePlaces) {
    auto& offers = const_cast<ComicStoreData&>(ComicPackManager::Data()).comicPackOffers;
    const ComicPackOffer& standard = Deref(ComicPackManager::GetComicPackOffer("Standard"));
    EXPECT_EQ(standard.GetNumPacks(), 3);
    EXPECT_EQ(standard.packIDs.at(1).ToString(), "Heroic");
    const ComicPack& heroic = Deref(ComicPackManager::GetComicPack("Heroic"));
    EXPECT_EQ(heroic.containedRarities, (std::vector<int>{2, 3})) << "derived from its set";
    std::vector<AssetDefinition> content;
    ComicPackOffer().GetContent(content, HString::Create("Plain"));
    EXPECT_TRUE(content.empty()) << "no display configuration, no pictures";
    ComicPackOffer dressed;
    const auto picture = [](const char* path) {
        DynamicTextureSubstitutionSpec spec;
        spec.imagePath = FilePath(HString::Create(path), TextureType::ComicPack);
        return spec;
    };
    dressed.storeButtonDisplayConfiguration->dynamicBackgroundTextureList = {picture("back")};
    dressed.storeButtonDisplayConfiguration->dynamicOverlayTextureList = {picture("over")};
    dressed.storeDisplayConfiguration->dynamicTextureList = {picture("page")};
    dressed.GetContent(content, HString::Create("Dressed"));
    ASSERT_EQ(content.size(), 3u);
    // The pictures come out in a fixed order: the store button's background, its overlay, then the
    // store page's own. All three carry the label that was passed in.
    for (size_t i = 0; i < content.size(); ++i) {
        EXPECT_EQ(content[i].group, "Store");
        EXPECT_EQ(content[i].label.ToString(), "Dressed");
        EXPECT_EQ(content[i].asset.path.ToString(), (std::array{"back", "over", "page"}[i]));
    }
    EXPECT_THROW(dressed.GetContent(content, std::nullopt), std::bad_optional_access) << "a label must be given";
    EXPECT_GE(Count(offers), 1);
}

TEST_F(ComicRewards, AnAscendedHerosCoverShowsTheRarityItAscendedFrom) {
    // Brannoch_2 has rarity 2 and Brannoch 1, and the cover carries both numbers. For Kessa, who
    // has not ascended, the base rarity is simply her own, 3.
    const ComicBaseData& ascended = Deref(ComicManager::GetComicBaseData("Brannoch_2", true));
    EXPECT_EQ(ascended.GetRarityValue(), 2);
    EXPECT_EQ(ascended.GetBaseRarityValue(), Deref(ComicManager::GetComicBaseData("Brannoch", true)).rarityValue);
    const ComicWidgetSmallConfig cover(&ascended, "Brannoch_2", ComicWidgetSmallConfig::kNoAmountOverride);
    EXPECT_EQ(cover.rarity, 2);
    EXPECT_EQ(cover.baseRarity, 1);
    EXPECT_EQ(Deref(ComicManager::GetComicBaseData("Kessa", true)).GetBaseRarityValue(), 3);
}

TEST_F(ComicRewards, AMysteryCoverShowsTheLeastLevelOfTheFirstHeroInItsSet) {
    const auto& mystery =
        dynamic_cast<const ComicBaseDataMystery&>(Deref(ComicManager::GetComicBaseData("MysteryHero", true)));
    // The expected level is worked out from the content, from the first entry of the Standard set
    // and that hero's least level, so a change of the set does not break the test. The cover must
    // show the same number as the mystery's definition.
    const std::string first = ComicPackManager::GetComicSet("Standard")->front().comicID.ToString();
    const int level = Deref(CharacterManager::TryGetData(HString(first))).GetMinDisplayLevel();
    EXPECT_EQ(mystery.GetFirstCharacterMinDisplayLevel(), level);
    EXPECT_EQ(ComicWidgetSmallConfig(&mystery, "MysteryHero", -1).characterXPLevel, level);
}

// The shipped store, with an offer that names its packs place by place and looks that are found by name.
std::string DressedStore() {
    std::ifstream file(engine::Folders::ShippedData() / "comics" / "store.json");
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function and not a string.
    std::string store((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string offers = R"("ComicPackOffers": [)";
    // The new offer goes right behind the opening bracket and ends with a comma, so the shipped
    // offers can follow it. If the key were not in the file, find would give npos and this replace
    // would throw.
    store.replace(store.find(offers), offers.size(),
                  offers + R"({"ID": "Places", "Pack1": "Heroic", "Pack2": "Empty", "StoreDisplayConfig": "Gold"}, )");
    // The looks join the shipped ones, and a pack that names none of its own takes "Plain".
    const auto addTo = [&store](std::string_view map, std::string_view entry) {
        // Doubled braces stand for a single one in a format string, so the key ends with the map's
        // opening brace and the entry goes in just behind it.
        const std::string key = fmt::format(R"("{}": {{)", map);
        store.replace(store.find(key) + key.size(), 0, entry);
    };
    addTo("PackDisplayConfigs", R"("Plain": {"BackgroundImages": [{"imagePath": "art/store/plain"}]}, )");
    addTo("OfferPageDisplayConfigs",
          R"("Gold": {"BackgroundImages": [{"imagePath": "art/store/gold"}], "ColorPaletteOverride": "Gold"}, )");
    store.replace(store.find(R"("DefaultOffer")"), 0, R"("DefaultPackDisplayConfig": "Plain", )");
    // Heroic loses the look that it names itself, so it can only get one from the default set
    // above.
    const std::string heroicLook = R"("SmallDisplayConfig": "HeroicPack", )";
    store.erase(store.find(heroicLook), heroicLook.size());
    return store;
}

TEST(ComicStoreContent, PacksAndLooksAreWorkedOutWhenTheStoreLoads) {
    TestGame game({.files = {{"comics/store.json", DressedStore()}}});
    ASSERT_TRUE(game.RunUntilLoaded());
    const ComicPackOffer& places = Deref(ComicPackManager::GetComicPackOffer("Places"));
    // The offer names two places, yet three are kept, so the number of places says nothing about
    // the number of packs. GetNumPacks counts only the place that names a real one.
    EXPECT_EQ(places.packIDs.size(), 3u);
    EXPECT_EQ(places.GetNumPacks(), 1) << "an empty place and a missing third hold no pack";
    // The offer's text gives only the name Gold; once loaded, it holds the look itself with its
    // palette.
    EXPECT_EQ(Deref(places.storeDisplayConfiguration).colorPaletteOverride.ToString(), "Gold");
    const ComicPack& heroic = Deref(ComicPackManager::GetComicPack("Heroic"));
    EXPECT_EQ(heroic.packID.ToString(), "Heroic");
    ASSERT_TRUE(heroic.comicPackDisplayConfiguration) << "the default look";
    std::vector<AssetDefinition> content;
    // Given no label, a pack falls back on its own identifier, so the pictures are labelled
    // Heroic. An offer has no such fallback and throws.
    heroic.GetContent(content, std::nullopt);
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[1].group, "Store");
    EXPECT_EQ(content[1].label.ToString(), "Heroic");
}

}  // namespace
}  // namespace tsr
