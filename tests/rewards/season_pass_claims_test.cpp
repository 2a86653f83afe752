#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "core/controls/tsr_button.h"
#include "engine/scene/clock.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/dialogs/confirmation_popup.h"
#include "screens/rewards/ui_season_pass.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The player past the tutorial with the first tier of the running pass reached, on the season pass: answers the
// tier's free reward.
std::string OpenThePassWithATierReached(TestGame& game) {
    PlayerData& player = CurrentPlayer();
    player.SetOldFTUEFinished(true);
    const SeasonPassBaseData& pass = Deref(ComicManager::GetActiveSeasonPass());
    player.GrantCurrency(CurrencyType::SeasonPassXP, pass.spXPPerTeir, PlayerData::CurrencyGrantParameters{});
    player.CheckActiveSeasonPass();
    player.SaveToSaveGame(0, true);
    EXPECT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
    game.GoTo("GameScreens", "SeasonPass");
    game.RunFor(1);
    return pass.freeTiers.at(0);
}

// The tier whose row stands at the top of the season pass's list, as it opens.
int TierAtTheTop(const SeasonPass& screen) {
    const Rect view = TestUI::WorldRect("UISeasonPass/tiersList/viewport");
    const float viewTop = view.y + view.height;
    int best = 0;
    float nearest = 1e9f;
    for (const SeasonPassTierItem* row : screen.GetComponentsInChildren<SeasonPassTierItem>()) {
        const Rect rect = row->GetTransform().WorldRect();
        if (const float off = std::abs(rect.y + rect.height - viewTop); off < nearest) {
            nearest = off;
            best = row->Data().tier;
        }
    }
    return best;
}

// The pass opens on the first tier whose reward waits to be claimed, so that none waits unseen above the view, and on
// the tier in progress once nothing does.
TEST(SeasonPassClaims, ThePassOpensOnTheFirstTierThatWaitsToBeClaimed) {
    TestGame game;
    game.AcceptConsent();
    PlayerData& player = CurrentPlayer();
    player.SetOldFTUEFinished(true);
    const SeasonPassBaseData& pass = Deref(ComicManager::GetActiveSeasonPass());
    player.GrantCurrency(CurrencyType::SeasonPassXP, 9 * pass.spXPPerTeir, PlayerData::CurrencyGrantParameters{});
    player.CheckActiveSeasonPass();
    ASSERT_EQ(player.GetActiveSeasonPass().tiersUnlocked, 9);
    const struct {
        const char* why;
        int claimed;  // The first tiers whose free rewards have been claimed.
        int top;
    } cases[] = {
        {"nine tiers reached, none claimed", 0, 1},
        {"the first three claimed", 3, 4},
        {"all nine claimed: the tier in progress", 9, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (int tier = 0; tier < c.claimed; ++tier) {
            player.GetActiveSeasonPass().unclaimedFreeRewards.Remove(tier);
        }
        game.GoTo("GameScreens", "SeasonPass");
        game.RunFor(1);
        EXPECT_EQ(TierAtTheTop(Deref(dynamic_cast<SeasonPass*>(TestUI::Find("UISeasonPass")))), c.top);
        game.GoTo("GameScreens", "Empty");
        game.RunFor(1);
    }
}

bool TellsOfTheClaim() {
    return TestUI::Shows("UISeasonPass/burst") || TestUI::Shows("UIPrizeNotifyPopup");
}

// A claim of everything is in the file before the screen tells of it: the game killed at the moment it does keeps the
// claim, and its reward waits for the prize window.
// A season that ends while its pass is open gives way to the next: the screen shows the new season's tiers and time,
// never an empty timer over the old season's track.
TEST(SeasonPassClaims, ASeasonThatEndsWhileThePassIsOpenGivesWayToTheNext) {
    TestGame game;
    game.AcceptConsent();
    OpenThePassWithATierReached(game);
    const SeasonPass& screen = Deref(dynamic_cast<SeasonPass*>(TestUI::Find("UISeasonPass")));
    const std::string before = Deref(ComicManager::GetActiveSeasonPass()).identifier;
    const DateTime end = DateTime::Parse(Deref(ComicManager::GetActiveSeasonPass()).endDate).value();
    Clock::SetUtcNow(end.AddSeconds(10));
    game.RunFor(2);
    const SeasonPassBaseData& next = Deref(ComicManager::GetActiveSeasonPass());
    ASSERT_NE(next.identifier, before);
    EXPECT_EQ(CurrentPlayer().GetActiveSeasonPass().seasonPassID, next.identifier);
    EXPECT_EQ(screen.TiersList().GetItemCount(), static_cast<int>(next.freeTiers.size()) + 1);
    EXPECT_EQ(TestUI::Text("UISeasonPass/txtTimeRemaining"),
              LocalizationManager::LocalizeAndReplace(
                  "UI_SeasonPass_RemainingTimer", "${TimeRemaining}",
                  KelmUtilities::TimeToString((DateTime::Parse(next.endDate).value() - Clock::UtcNow()).Ticks() /
                                              TimeSpan::kTicksPerSecond)));
}

// The premium confirmed for a season is that season's: a Confirm tapped in its last second, whose answer comes once the
// season has ended, buys nothing of the next season. Left open, the confirmation closes at the season's end.
TEST(SeasonPassClaims, APremiumConfirmedForASeasonThatHasEndedBuysNothing) {
    TestGame game;
    game.AcceptConsent();
    OpenThePassWithATierReached(game);
    UISeasonPass& screen = Deref(dynamic_cast<UISeasonPass*>(TestUI::Find("UISeasonPass")));
    const SeasonPassBaseData& season = Deref(ComicManager::GetActiveSeasonPass());
    const DateTime end = DateTime::Parse(season.endDate).value();
    PlayerData& player = CurrentPlayer();
    player.GrantCurrency(CurrencyType::HeroPoints, 5000, PlayerData::CurrencyGrantParameters{});
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    screen.UnlockPremium();
    GameStateData& state = Deref(GameStateData::GetInstance());
    EXPECT_EQ(state.confirmationPopupEndsAt, end);
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("UIConfirmationPopup"));
    // The season ends by the server's time on the device's calendar.
    const TimeSpan offset = GameClient::GetServerTimeOnDeviceClock() - Clock::UtcNow();
    Clock::SetUtcNow(end.AddSeconds(-1) - offset);
    Deref(dynamic_cast<TextDialogueBuyBox*>(TestUI::Find("UIConfirmationPopup"))).ConfirmClicked();
    Clock::SetUtcNow(end.AddSeconds(5) - offset);
    game.RunFor(2);
    EXPECT_NE(Deref(ComicManager::GetActiveSeasonPass()).identifier, season.identifier);
    EXPECT_FALSE(player.GetActiveSeasonPass().premiumUnlocked);
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints);
    EXPECT_FALSE(TestUI::Shows("UIConfirmationPopup"));
}

TEST(SeasonPassClaims, ClaimAllIsKeptByAGameKilledAsTheScreenTellsOfIt) {
    TempFolder folder;
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AcceptConsent();
        OpenThePassWithATierReached(game);
        game.Click("UISeasonPass/btnClaimAllButton");
        ASSERT_TRUE(game.RunUntil(TellsOfTheClaim, 5));
        raise(SIGKILL);
    });
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        const SeasonPassInfo& pass = CurrentPlayer().GetActiveSeasonPass();
        EXPECT_EQ(pass.tiersUnlocked, 1);
        EXPECT_FALSE(pass.unclaimedFreeRewards.ContainsKey(0)) << "the claim was kept";
        EXPECT_EQ(pass.tiersClaimed, 1);
        const auto& waiting = Deref(EventsManager::GetInstance()).GetAllPendingPlayerRewards();
        EXPECT_EQ(std::ranges::count_if(waiting, [](const auto& one) { return one->IsASeasonPassReward(); }), 1)
            << "its reward waits for the prize window, once";
    });
}

// A claim, of everything or of one tier, shows what it gave at once, over the season pass: the season points it
// brought, then the prize window with its rewards, whose Claim pays them.
class SeasonPassClaimShown : public testing::TestWithParam<bool> {};

TEST_P(SeasonPassClaimShown, ShowsItsSeasonPointsAndThenItsRewardsOverThePass) {
    const bool all = GetParam();
    TestGame game;
    game.AcceptConsent();
    const std::string free = OpenThePassWithATierReached(game);
    const SeasonPassBaseData& pass = Deref(ComicManager::GetActiveSeasonPass());
    if (all) {
        game.Click("UISeasonPass/btnClaimAllButton");
    } else {
        // The first tier's Claim, pressed as its button would press it.
        const auto& screen = Deref(dynamic_cast<SeasonPass*>(TestUI::Find("UISeasonPass")));
        for (SeasonPassTierItem* row : screen.GetComponentsInChildren<SeasonPassTierItem>()) {
            if (row->Data().tier == 1) {
                row->OnClaimFree();
            }
        }
    }
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("UISeasonPass/burst"); }, 5));
    EXPECT_EQ(TestUI::Text("UISeasonPass/txtClaimVFXLabel"), fmt::format("+{} season points", pass.spXPPerClaim));
    ASSERT_TRUE(game.RunUntilShown("UIPrizeNotifyPopup", 5));
    EXPECT_EQ(TestUI::State("GameScreens"), "SeasonPass");
    EXPECT_EQ(TestUI::State("Popups"), "PrizeNotification");
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    game.Click("UIPrizeNotifyPopup/btnClaim");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "Empty"; }, 10));
    EXPECT_EQ(TestUI::State("GameScreens"), "SeasonPass");
    EXPECT_EQ(free, "Orix100") << "the content's first tier, which this test counts on";
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + 100);
}

INSTANTIATE_TEST_SUITE_P(AllOrOne, SeasonPassClaimShown, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "All" : "OneTier"; });

// The premium side's mystery hero of the third tier names no hero on its card: once claimed, the hero that it turned
// out to be joins the player, and is celebrated by name over the pass.
TEST(SeasonPassClaims, AMysteryHeroClaimedFromThePassIsNamedWhenItJoins) {
    TestGame game;
    game.AcceptConsent();
    PlayerData& player = CurrentPlayer();
    player.SetOldFTUEFinished(true);
    const SeasonPassBaseData& pass = Deref(ComicManager::GetActiveSeasonPass());
    ASSERT_EQ(pass.premiumTiers.at(2), "MysteryHero") << "the content's third premium tier, which this test counts on";
    player.GrantCurrency(CurrencyType::SeasonPassXP, 3 * pass.spXPPerTeir, PlayerData::CurrencyGrantParameters{});
    player.CheckActiveSeasonPass();
    player.GetActiveSeasonPass().premiumUnlocked = true;
    std::set<std::string> before;
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        before.insert(comic->GetCharacterIdentifier());
    }
    game.GoTo("GameScreens", "SeasonPass");
    game.RunFor(1);
    const auto& screen = Deref(dynamic_cast<SeasonPass*>(TestUI::Find("UISeasonPass")));
    for (SeasonPassTierItem* row : screen.GetComponentsInChildren<SeasonPassTierItem>()) {
        if (row->Data().tier == 3) {
            row->OnClaimPremium();
        }
    }
    ASSERT_TRUE(game.RunUntilShown("UIPrizeNotifyPopup", 5));
    game.Click("UIPrizeNotifyPopup/btnClaim");
    std::string joined;
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        if (!before.contains(comic->GetCharacterIdentifier())) {
            joined = comic->GetCharacterIdentifier();
        }
    }
    ASSERT_FALSE(joined.empty()) << "a new player has room for the hero, and has none of the set's but two";
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "UnlockNotification"; }, 10));
    const CharacterBaseData& hero = Deref(CharacterManager::GetData(joined));
    EXPECT_EQ(TestUI::Text("UIUnlockNotification/txtName"), LocalizationManager::Localize(hero.GetName(true)));
}

// A Claim that cannot be pressed has the look of every disabled button, a plain button dimmed with a light caption,
// not a dimmed warm one; the one to claim wears the warm face, with a dark caption.
TEST(SeasonPassClaims, AClaimNotYetDueLooksAsEveryDisabledButtonDoesAndTheOneToClaimIsWarm) {
    TestGame game;
    game.AcceptConsent();
    OpenThePassWithATierReached(game);
    const auto* screen = dynamic_cast<SeasonPass*>(TestUI::Find("UISeasonPass"));
    ASSERT_TRUE(screen);
    const auto lightness = [](const engine::Label& label) {
        const Color drawn = label.GetColor() * label.Tint();
        return (drawn.r + drawn.g + drawn.b) / 3;
    };
    int seen = 0;
    for (const SeasonPassTierItem* row : screen->GetComponentsInChildren<SeasonPassTierItem>()) {
        const int tier = row->Data().tier;
        if (tier != 1 && tier != 3) {
            continue;
        }
        SCOPED_TRACE(tier);
        ++seen;
        const Transform& side = row->GetTransform();
        const auto& button = Deref(Deref(side.FindDescendant("btnClaimFreeButton")).Object().GetComponent<TSRButton>());
        const SceneObject& face = Deref(side.FindDescendant("freeClaimFace")).Object();
        const auto& caption = Deref(Deref(side.FindDescendant("txtClaimFree")).Object().GetComponent<engine::Label>());
        EXPECT_EQ(button.IsInteractable(), tier == 1);
        EXPECT_EQ(face.ActiveSelf(), tier == 1) << "the warm face is the claimable's alone";
        if (tier == 1) {
            EXPECT_LT(lightness(caption), 0.3f) << "a dark caption on the warm face";
        } else {
            EXPECT_GT(lightness(caption), 0.8f) << "a light caption, as on every disabled button";
        }
    }
    EXPECT_EQ(seen, 2);
}

// The running season is the server's: chosen by the server's time on the device's calendar, as the screen counts down
// to its end, so that a calendar moved past the end brings the next season at once, before the server answers again,
// on a device months behind the server, and moved back brings the season again.
TEST(SeasonPassSeason, TheRunningSeasonFollowsTheServersTimeOnTheDevicesCalendar) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    const DateTime device = Clock::UtcNow();
    ActivityResult reply;
    reply.currentTimeStamp = device.AddDays(306);
    GameClient::GetInstance()->HandleActivityResult(reply);
    const SeasonPassBaseData* running = ComicManager::GetActiveSeasonPass();
    ASSERT_NE(running, nullptr);
    const std::string season = running->identifier;
    const DateTime end = DateTime::Parse(running->endDate).value_or(DateTime());
    ASSERT_NE(end, DateTime());
    const TimeSpan toEnd = end - GameClient::GetServerTimeOnDeviceClock();

    Clock::SetUtcNow(device + toEnd + TimeSpan::FromSeconds(1));
    const SeasonPassBaseData* after = ComicManager::GetActiveSeasonPass();
    EXPECT_TRUE(!after || after->identifier != season) << "the ended season is no longer the running one";
    Clock::SetUtcNow(device + toEnd - TimeSpan::FromSeconds(60));
    ASSERT_NE(ComicManager::GetActiveSeasonPass(), nullptr);
    EXPECT_EQ(ComicManager::GetActiveSeasonPass()->identifier, season);
    Clock::SetUtcNow(device);
}

}  // namespace
}  // namespace tsr
