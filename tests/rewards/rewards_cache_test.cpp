#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/widgets/dropdowns/drop_down_list.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/untold_refusal.h"
#include "content/server_time.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/rewards_cache.h"
#include "screens/rewards/ui_rewards_cache.h"
#include "support/engine/clock_moves.h"
#include "support/readable_texts.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Three one-star covers wait, the newest last: the screen lists them newest first. The newest is a day from expiring,
// so that a test can let it expire while a question about another is open.
class RewardsCacheScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // Consent given: its prompt would stand over every screen.
        Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
        game.SetCondition("GDPRCheckAccepted", true);
        game.RunFor(0.5f);
        CurrentPlayer().UnlockFeature(KelmFeature::SellingComics);
        Refill();
        game.TakeTriggers();
    }

    void Refill() {
        PlayerData& player = CurrentPlayer();
        for (const std::shared_ptr<PendingReward>& reward : PlayerData::PendingRewards(player.GetAllPendingRewards())) {
            player.OnClaimedPendingReward(reward);
        }
        const DateTime now = GameClient::GetCurrentServerTime();
        for (const auto& [hero, hours] : {std::pair{"Pim", 200}, {"Maelis", 100}, {"Ilyra", 20}}) {
            player.AddPendingReward(hero, EarnedFromData(EarnedFrom::MissionReward), now.AddHours(hours), false);
        }
    }

    static std::shared_ptr<PendingReward> Waiting(std::string_view comic) {
        for (const std::shared_ptr<PendingReward>& reward : CurrentPlayer().GetAllPendingRewards()) {
            if (reward->GetComicID() == comic) {
                return reward;
            }
        }
        return nullptr;
    }
    // What waits, oldest first.
    static std::string Cache() {
        std::string ids;
        for (const std::shared_ptr<PendingReward>& reward : CurrentPlayer().GetAllPendingRewards()) {
            ids += (ids.empty() ? "" : " ") + reward->GetComicID();
        }
        return ids;
    }
    static void Expire(std::string_view comic) {
        Deref(Waiting(comic)).expirationTime = GameClient::GetCurrentServerTime().AddSeconds(-1);
    }
    static bool Owns(std::string_view hero) {
        return Deref(ComicManager::GetInstance()).HasACharacterComicForThisCharacter(hero);
    }

    // An expired cover pays its currency in a popup of its own, once nothing stands over the cache; it is claimed.
    void TakeExpiredCurrency() {
        ASSERT_TRUE(game.RunUntilShown("UIYouGotCurrencyPopup/btnClaim"));
        game.RunFor(1);  // its entrance, before which the claim takes no press
        game.Click("UIYouGotCurrencyPopup/btnClaim");
        ASSERT_TRUE(game.RunUntil([] { return !TestUI::Shows("UIYouGotCurrencyPopup/btnClaim"); }, 5));
    }

    RewardsCache& Open() {
        game.GoTo("GameScreens", "Empty");
        game.GoTo("GameScreens", "RewardsCache");
        game.RunFor(0.5f);
        return CheckedCast<RewardsCache>(TestUI::Find("UIRewardsCache"));
    }
    static int Row(const RewardsCache& cache, std::string_view comic) {
        const auto& rows = cache.PendingRewards();
        const auto found =
            std::ranges::find_if(rows, [&](const auto& reward) { return reward->GetComicID() == comic; });
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }

    TestGame game;
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(RewardsCacheScreen, ListsTheNewestFirstWithTheirExpiryAndOnlyTheChosenRarity) {
    RewardsCache& cache = Open();
    const std::vector<RewardItemInfo>& rows = cache.PrizeList();
    ASSERT_EQ(rows.size(), 3u);
    ExpectCardPartsApart("UIRewardsCache");
    ExpectEveryTextReadable("UIRewardsCache");
    const char* const newestFirst[] = {"Ilyra", "Maelis", "Pim"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(newestFirst[i]);
        EXPECT_EQ(cache.PendingRewards()[i]->GetComicID(), newestFirst[i]);
        EXPECT_EQ(rows[i].rewardIndex, i);
        EXPECT_EQ(rows[i].BGFrameIndex, i % 2 + 1);
        EXPECT_EQ(rows[i].rewardClaimContext, RewardClaimContext::Recruit);
        EXPECT_TRUE(rows[i].expirationText.starts_with("Expires in <b>")) << rows[i].expirationText;
        EXPECT_GT(rows[i].sellResultOrix, 0) << "selling is open, and a cover pays";
    }
    EXPECT_TRUE(rows[0].expiresSoon) << "20 hours";
    EXPECT_FALSE(rows[1].expiresSoon) << "100 hours";

    PendingReward lasting("Pim", EarnedFromData(EarnedFrom::MissionReward), {}, false);
    bool soon = true;
    EXPECT_EQ(UIRewardsCache::GetExpiresInLabel(lasting, GameClient::GetCurrentServerTime(), soon), "Never expires");
    EXPECT_FALSE(soon);

    const struct {
        const char* why;
        const char* rarity;
        size_t rows;
    } filters[] = {{"one star", "1", 3}, {"three stars", "3", 0}, {"not a number", "x", 0}, {"empty", "", 0}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.why);
        cache.SetFilterType(ComicFilterType::Rarity, f.rarity);
        EXPECT_EQ(cache.PrizeList().size(), f.rows);
        EXPECT_EQ(cache.PendingRewards().size(), f.rows);
    }
    EXPECT_EQ(Cache(), "Pim Maelis Ilyra") << "filtering changes nothing that waits";
}

// The rows' expiry count down while the screen stays open, by the server's time on the device's calendar: the calendar
// moved either way moves them within a second, before the server answers again, and a minute of play moves the newest,
// which shows its minutes.
TEST_F(RewardsCacheScreen, TheExpiryCountsDownWithTheScreenOpen) {
    RewardsCache& cache = Open();
    const auto newest = [&] { return cache.PrizeList().at(0).expirationText; };
    const auto expected = [] {
        bool soon = false;
        return UIRewardsCache::GetExpiresInLabel(*Waiting("Ilyra"), GameClient::GetServerTimeOnDeviceClock(), soon);
    };
    ASSERT_EQ(newest(), expected());
    const std::string opened = newest();
    for (const int moved : {3 * 3600, -2 * 3600}) {
        SCOPED_TRACE(moved);
        const std::string before = newest();
        Clock::SetUtcNow(Clock::UtcNow().AddSeconds(moved));
        game.RunFor(1.5f);
        EXPECT_NE(newest(), before);
        EXPECT_EQ(newest(), expected());
    }
    const std::string before = newest();
    game.RunFor(61);
    EXPECT_NE(newest(), before);
    EXPECT_EQ(newest(), expected());
    EXPECT_EQ(Row(cache, "Ilyra"), 0) << "the rows are those that wait, in their order";
    EXPECT_EQ(cache.PrizeList().size(), 3u);
    EXPECT_NE(newest(), opened);
}

// The sale's answer comes back after the newest cover expired and the list moved up: the cover asked about is sold,
// and a cover that is gone meanwhile makes no other one go.
TEST_F(RewardsCacheScreen, ASaleAnsweredAfterTheListChangedSellsTheCoverAskedAboutOrNothing) {
    // The question about the cover that expires closes with it, as a cancel; another cover's expiry leaves it open,
    // and the word of that cover's sale waits for the question to close.
    const struct {
        const char* sold;
        const char* left;
        bool closesAtTheExpiry;
    } cases[] = {{"Maelis", "Pim", false}, {"Ilyra", "Pim Maelis", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sold);
        Refill();
        RewardsCache& cache = Open();
        cache.OnSell(Row(cache, c.sold));
        game.RunFor(0.5f);
        ASSERT_EQ(TestUI::State("GameScreens"), "RewardsCacheSellConfirmation");
        ASSERT_TRUE(TestUI::Find("UIRewardsCacheSellConfirmation"));
        Expire("Ilyra");
        game.RunFor(0.1f);
        ASSERT_EQ(cache.PendingRewards().size(), 2u) << "the expired cover left the list";
        if (!c.closesAtTheExpiry) {
            game.RunFor(1);
            EXPECT_FALSE(TestUI::Find("UIYouGotCurrencyPopup")) << "not over the question";
            game.Click("btnSell");
        }
        TakeExpiredCurrency();
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCache");
        EXPECT_EQ(Cache(), c.left);
        EXPECT_FALSE(state.UIRewardsCacheConfirmContinueWithSell.has_value());
        EXPECT_FALSE(cache.PendingSellReward());
    }
}

// One start with the clock ahead, with no play or with the cover claimed there, then the right time: a cover that the
// clock ahead sold as expired comes back, its sale taken back, and is sold at its own end, paid once; one claimed
// there stays claimed. A clock moved back before a cover's end after its sale brings it back the same way, and a sale
// whose proceeds are spent stands.
TEST_F(RewardsCacheScreen, ACoverSoldByAClockAheadComesBackUntilItsOwnEnd) {
    PlayerData& player = CurrentPlayer();
    // Each start's server time is the built-in server's, the device's clock.
    server_time::SetAnswer([] { return Clock::UtcNow(); });
    const auto orix = [&] { return player.GetCurrency(CurrencyType::Orix); };
    // Pim's cover alone, for its 14 days.
    const auto onlyPim = [&] {
        player.expiredSales.clear();
        Refill();
        for (const char* other : {"Maelis", "Ilyra"}) {
            player.OnClaimedPendingReward(Waiting(other));
        }
        Waiting("Pim")->expirationTime = Clock::UtcNow().AddDays(14);
    };
    const auto startAt = [&](DateTime when) {
        Clock::SetUtcNow(when);
        player.CheckAndAutoSellRewards();
        player.SetAutoSoldCoverAwardsCount(0);  // The notice of a sale, told.
    };
    // The cover and the Orix that each notice of a sale undone tells of, the notices told.
    const auto toldTakenBack = [&] {
        std::vector<std::pair<std::string, int64_t>> told;
        while (!player.GetUntoldRefusals().empty()) {
            const UntoldRefusal& notice = player.GetUntoldRefusals().front();
            told.emplace_back(notice.comicId, notice.orix);
            player.DropToldRefusal();
        }
        return told;
    };
    for (const ClockMove& c : StartsAhead()) {
        for (const bool claimedAhead : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.why << (claimedAhead ? ", claimed there" : ", no play"));
            onlyPim();
            const DateTime right = Clock::UtcNow();
            const std::shared_ptr<PendingReward> pim = Waiting("Pim");
            ASSERT_TRUE(pim);
            const DateTime end = pim->expirationTime;
            const int64_t before = orix();
            const bool soldAhead = right + c.by >= end;

            startAt(right + c.by);
            EXPECT_EQ(Waiting("Pim") == nullptr, soldAhead);
            const int64_t price = orix() - before;
            EXPECT_EQ(price > 0, soldAhead);
            if (claimedAhead && !soldAhead) {
                player.OnClaimedPendingReward(pim);
            }

            startAt(right.AddMinutes(15));
            EXPECT_EQ(Waiting("Pim") != nullptr, !(claimedAhead && !soldAhead)) << "back until its own end";
            EXPECT_EQ(orix(), before) << "the sale taken back";
            using Told = std::vector<std::pair<std::string, int64_t>>;
            const Told taken = soldAhead ? Told{{pim->GetComicID(), price}} : Told{};
            EXPECT_EQ(toldTakenBack(), taken) << "told once, with what was taken back";
            startAt(right.AddDays(2));
            EXPECT_EQ(orix(), before) << "nothing sold again";
            EXPECT_TRUE(toldTakenBack().empty());

            if (Waiting("Pim")) {
                startAt(end.AddHours(1));
                EXPECT_FALSE(Waiting("Pim"));
                const int64_t paid = orix() - before;
                EXPECT_GT(paid, 0) << "sold at its own end";
                startAt(end.AddHours(-2));
                EXPECT_TRUE(Waiting("Pim")) << "a clock moved back before its end";
                EXPECT_EQ(orix(), before);
                EXPECT_EQ(toldTakenBack().size(), 1u);
                startAt(end.AddHours(2));
                EXPECT_EQ(orix() - before, paid) << "paid once";
            }
            Clock::SetUtcNow(right);
        }
    }

    onlyPim();
    const DateTime right = Clock::UtcNow();
    const int64_t before = orix();
    startAt(right.AddDays(30));
    ASSERT_FALSE(Waiting("Pim"));
    ASSERT_TRUE(player.SpendCurrency(CurrencyType::Orix, orix(), {}));
    startAt(right.AddMinutes(15));
    EXPECT_FALSE(Waiting("Pim")) << "its proceeds spent, the sale stands";
    player.GrantCurrency(CurrencyType::Orix, before + 1000, {});
    startAt(right.AddMinutes(20));
    EXPECT_TRUE(Waiting("Pim")) << "undone once they are there again";
    server_time::SetAnswer(&GameClient::GetCurrentServerTime);
}

// The question to sell them all counts the listed covers: once the list is another (a cover expired and was sold for
// the player, or one arrived) it closes unanswered, and a Confirm that a player still gives sells nothing.
TEST_F(RewardsCacheScreen, TheQuestionToSellThemAllClosesOnceTheListIsAnother) {
    const struct {
        const char* why;
        bool expires;
        const char* left;
    } cases[] = {{"the newest expires", true, "Pim Maelis"}, {"another arrives", false, "Pim Maelis Ilyra Maelis"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Refill();
        RewardsCache& cache = Open();
        cache.ShowSellAllConfirmation();
        ASSERT_TRUE(game.RunUntilShown("UIConfirmationPopup/currencyConfirmButton"));
        game.RunFor(1);
        if (c.expires) {
            Expire("Ilyra");
        } else {
            CurrentPlayer().AddPendingReward("Maelis", EarnedFromData(EarnedFrom::MissionReward),
                                             GameClient::GetCurrentServerTime().AddHours(50), false);
            state.UIRewardsCacheForceRefresh = true;
        }
        game.RunFor(0.1f);
        if (TestUI::Shows("UIConfirmationPopup/currencyConfirmButton")) {
            game.Click("currencyConfirmButton");
        }
        if (c.expires) {
            TakeExpiredCurrency();
        }
        ASSERT_TRUE(game.RunUntil([] { return !TestUI::Find("UIConfirmationPopup"); }, 5));
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCache");
        EXPECT_EQ(Cache(), c.left);
        EXPECT_FALSE(cache.WaitingForSellAllConfirmation());
        // Asked again, it counts what is listed now.
        cache.ShowSellAllConfirmation();
        EXPECT_EQ(state.confirmationPopupNumberSubstitution,
                  std::optional<int64_t>(static_cast<int64_t>(cache.PendingRewards().size())));
        ASSERT_TRUE(game.RunUntilShown("UIConfirmationPopup/doneConfirm"));
        game.Click("doneConfirm");
        ASSERT_TRUE(game.RunUntil([] { return !TestUI::Find("UIConfirmationPopup"); }, 5));
    }
}

// A question about the claim of one cover (what to do with a hero's cover the player has, or the slot that a full
// roster lacks) closes unanswered when that cover expires, and the cache sells it for the player, once.
TEST_F(RewardsCacheScreen, AClaimsQuestionClosesWhenItsCoverExpires) {
    const struct {
        const char* why;
        const char* dialog;
    } cases[] = {{"a full roster", "ComicCollectionFull"}, {"a hero the player has", "RecruitConfirmation"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Refill();
        PlayerData& player = CurrentPlayer();
        if (c.dialog == std::string_view("RecruitConfirmation")) {
            Deref(ComicManager::GetInstance()).MakeNewComic("Ilyra", false);
        } else {
            player.currentComicSlots = Deref(ComicManager::GetInstance()).GetNumActiveCharacterComics();
        }
        RewardsCache& cache = Open();
        cache.OnClaimReward(Row(cache, "Ilyra"));
        game.RunFor(0.5f);
        ASSERT_EQ(TestUI::State("Dialogs"), c.dialog);
        Expire("Ilyra");
        game.RunFor(0.1f);
        TakeExpiredCurrency();
        EXPECT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "Empty"; }, 5));
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCache");
        EXPECT_EQ(Cache(), "Pim Maelis");
        EXPECT_FALSE(cache.PendingClaimReward());
        player.currentComicSlots = GameSettingsManager::settings().GetMaxComicSlots();
    }
}

// A claim with the roster full waits for a slot, bought while the newest cover expires; the claim still recruits the
// hero that the player chose.
TEST_F(RewardsCacheScreen, AClaimThatWaitedForASlotRecruitsTheChosenHeroOnce) {
    PlayerData& player = CurrentPlayer();
    player.currentComicSlots = Deref(ComicManager::GetInstance()).GetNumActiveCharacterComics();
    ASSERT_LT(player.currentComicSlots, GameSettingsManager::settings().GetMaxComicSlots());
    RewardsCache& cache = Open();
    cache.OnClaimReward(Row(cache, "Maelis"));
    game.RunFor(0.5f);
    EXPECT_EQ(game.TakeTriggers(), "ClaimCollectionFull");
    EXPECT_EQ(TestUI::State("Dialogs"), "ComicCollectionFull");
    EXPECT_FALSE(Owns("Maelis"));

    Expire("Ilyra");
    game.RunFor(0.1f);
    game.Click("buySlotButton");
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("GameScreens"), "RewardsCacheSlotPurchase");
    EXPECT_FALSE(TestUI::Find("UIYouGotCurrencyPopup")) << "the word of the expired cover waits for the purchase";
    EXPECT_FALSE(Owns("Maelis")) << "not before the slot is bought";
    game.Click("btnConfirm");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCache");
    EXPECT_EQ(TestUI::State("Popups"), "UnlockNotification") << "the recruit is celebrated";
    EXPECT_TRUE(Owns("Maelis"));
    EXPECT_FALSE(Owns("Pim"));
    EXPECT_EQ(Cache(), "Pim");
    EXPECT_FALSE(cache.PendingClaimReward());
    EXPECT_FALSE(state.UIRewardsCacheComicSlotPurchaseCompleteRecruit.has_value());
    game.RunFor(1);
    EXPECT_EQ(Cache(), "Pim") << "claimed once";
    game.Click("UIUnlockNotification/btnContinue");
    TakeExpiredCurrency();
}

// The screen is kept between showings: a filter chosen at one showing is gone at the next, the filter list is whole
// again, and opening and closing leaves no object behind.
TEST_F(RewardsCacheScreen, EachOpeningStartsFromAllRewardsAndLeavesNothingBehind) {
    int afterFirstClose = 0;
    const RewardsCache* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RewardsCache& cache = Open();
        if (round == 0) {
            first = &cache;
        } else {
            ASSERT_EQ(&cache, first) << "the same, pooled window";
        }
        EXPECT_EQ(cache.FilterType(), ComicFilterType::All);
        EXPECT_TRUE(cache.NoFilterApplied());
        EXPECT_EQ(cache.PendingRewards().size(), 3u);
        EXPECT_EQ(TestUI::Text("filterDropDown/resolutionTextLabel"), "All rarities");
        cache.OnFilterChanged(1);
        EXPECT_EQ(TestUI::Text("sellAllButtonSellAll"), "Sell all ★");
        cache.OnFilterChanged(3);
        EXPECT_EQ(TestUI::Text("filterDropDown/resolutionTextLabel"), "★★★");
        EXPECT_EQ(cache.PendingRewards().size(), 0u);
        EXPECT_TRUE(TestUI::Shows("emptyMessage"));
        EXPECT_FALSE(TestUI::Shows("sellAllButton"));
        game.GoTo("GameScreens", "Empty");
        game.RunFor(0.5f);
        ASSERT_FALSE(TestUI::Find("UIRewardsCache"));
        if (round == 0) {
            afterFirstClose = TestUI::LiveObjects();
        } else {
            EXPECT_EQ(TestUI::LiveObjects(), afterFirstClose);
        }
    }
}

// The question to sell them all writes their count as the language groups it (the cache's size is a setting).
TEST_F(RewardsCacheScreen, TheSellAllQuestionGroupsTheCountAsTheLanguageDoes) {
    GameSettingsManager::settings().rewardsCacheMaxSize = 2000;
    PlayerData& player = CurrentPlayer();
    const DateTime later = GameClient::GetCurrentServerTime().AddHours(300);
    for (int i = 3; i < 1234; ++i) {
        player.AddPendingReward("Pim", EarnedFromData(EarnedFrom::MissionReward), later, false);
    }
    const struct {
        SystemLanguage language;
        const char *name, *subtext;
    } cases[] = {
        {SystemLanguage::English, "English", "1,234 rewards will be sold. This cannot be undone."},
        {SystemLanguage::French, "French", "1\u202f234 récompenses seront vendues. C'est définitif."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Deref(LocalizationManager::GetInstance()).SetLanguage(c.language);
        ASSERT_TRUE(game.RunUntil([&] { return LocalizationManager::GetCurrentLanguage() == c.name; }));
        RewardsCache& cache = Open();
        ASSERT_EQ(cache.PendingRewards().size(), 1234u);
        cache.ShowSellAllConfirmation();
        EXPECT_EQ(state.confirmationPopupNumberSubstitution, std::optional<int64_t>(1234)) << "the number itself";
        ASSERT_TRUE(game.RunUntilShown("UIConfirmationPopup/confirmSubtext"));
        EXPECT_EQ(TestUI::Text("confirmSubtext"), c.subtext);
        game.Click("doneConfirm");
        ASSERT_TRUE(game.RunUntil([] { return !TestUI::Find("UIConfirmationPopup"); }, 5));
    }
}

// A cover that none of the player's heroes can take as a champion level, a training or a banked cover says so in a
// notice, which closes over the cache and leaves the cover waiting.
TEST_F(RewardsCacheScreen, ALevelTrainingOrBankThatNoHeroCanTakeSaysSo) {
    const struct {
        const char* why;
        void (UIRewardsCache::*act)(int);
        const char* state;
        const char* title;
        const char* body;
    } cases[] = {
        {"a champion level", &UIRewardsCache::OnAddLevelReward, "RewardsCacheLevelFailed", "No champion level",
         "None of your heroes can take a champion level from this cover. Only a champion of the same hero can."},
        {"a training", &UIRewardsCache::OnTrainReward, "RewardsCacheTrainFailed", "Nothing to train",
         "None of your heroes can train an ability with this cover."},
        {"a bank", &UIRewardsCache::OnBankCover, "RewardsCacheBankFailed", "Nowhere to bank",
         "None of your heroes can bank this cover for a later upgrade."},
    };
    ASSERT_FALSE(Owns("Pim"));
    RewardsCache& cache = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        (cache.*c.act)(Row(cache, "Pim"));
        game.RunFor(0.5f);
        ASSERT_EQ(TestUI::State("Dialogs"), c.state);
        EXPECT_EQ(TestUI::Text("title"), c.title);
        EXPECT_EQ(TestUI::Text("body"), c.body);
        game.RunFor(1);
        game.Click("okButton");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "Empty"; }, 5));
        EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCache");
        EXPECT_EQ(Cache(), "Pim Maelis Ilyra") << "nothing taken";
    }
}

// The sale popup over the cache and the champion-level choice open and close as often as they are asked for, and
// leave nothing behind.
TEST_F(RewardsCacheScreen, ItsDialogsOpenAndCloseTwiceLeavingNothingBehind) {
    RewardsCache& cache = Open();
    int afterFirstClose = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cache.OnSell(Row(cache, "Pim"));
        game.RunFor(0.5f);
        ASSERT_EQ(TestUI::State("GameScreens"), "RewardsCacheSellConfirmation");
        EXPECT_EQ(TestUI::Text("txtCostOrix"), std::to_string(cache.PrizeList().at(Row(cache, "Pim")).sellResultOrix));
        game.Click("btnCancel");
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCache");
        EXPECT_EQ(Cache(), "Pim Maelis Ilyra") << "nothing sold";

        state.UIRewardsCacheConfirmComicName = "Pim";
        state.UIRewardsCacheConfirmComicSubtitle = "The Tinkerer";
        game.Trigger("LevelTooManyComics");
        game.RunFor(0.5f);
        ASSERT_EQ(TestUI::State("Dialogs"), "LevelTooManyComics");
        EXPECT_EQ(TestUI::Text("body"),
                  "Several of your heroes can use this cover of Pim The Tinkerer. Choose which one.");
        game.TakeTriggers();
        game.Click("button1");
        game.RunFor(0.5f);
        EXPECT_EQ(game.TakeTriggers(), "Level");
        EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
        if (round == 0) {
            afterFirstClose = TestUI::LiveObjects();
        } else {
            EXPECT_EQ(TestUI::LiveObjects(), afterFirstClose);
        }
    }
}

// A cover that waits goes on to a level or a bank on the character screen of one of the player's own heroes, over the
// cache. That screen's sale asks through the same question as anywhere else, and leaves the cache's own alone.
TEST_F(RewardsCacheScreen, TheCharacterScreenOverItSellsThePlayersHeroThroughTheUsualQuestion) {
    const std::shared_ptr<ComicCharacter> hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 10);
    Open();
    state.comicInfoComicInstanceID = hero->GetInstanceID();
    game.Trigger("ContinueToLevel");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "RewardsCacheCharacterInfo"; }, 5));
    game.RunFor(1);
    game.Trigger("Sell");
    ASSERT_TRUE(game.RunUntilShown("UIComicConfirmation/btnCancel"));
    EXPECT_EQ(TestUI::State("Popups"), "ComicConfirmation");
    EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCacheCharacterInfo");
    game.RunFor(1);
    game.Click("UIComicConfirmation/btnCancel");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "Empty"; }, 5));
    EXPECT_EQ(TestUI::State("GameScreens"), "RewardsCacheCharacterInfo");
    EXPECT_TRUE(Owns("Brannoch")) << "nothing sold";
    EXPECT_EQ(Cache(), "Pim Maelis Ilyra");
}

}  // namespace
}  // namespace tsr
