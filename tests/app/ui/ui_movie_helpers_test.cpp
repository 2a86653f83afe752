/*
 * Checks the helpers that stand between the screens and the game's data: parsing comic ids,
 * wording times and dates, training abilities, buying boosts and opening screens. The first two
 * tests call plain functions, while the others run in a loaded game. There a helper usually writes
 * its arguments into GameStateData and then fires a trigger, so the tests read those fields and
 * compare TakeTriggers(), which also empties the list. A refusal must show in both places: no
 * field changed and no trigger fired.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/ui/ui_movie_helpers.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/boosts/game_boost.h"
#include "content/boosts/game_boost_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

namespace Helpers = UIMovieHelpers;

TEST(UIMovieHelpers, AComicIdIsTheWordAndAWholeNumberAndAnythingElseParsesAsFalse) {
    EXPECT_EQ(Helpers::MakeComicInstanceIDForAS(123), "comic123");
    const struct {
        const char* text;
        std::optional<int64_t> id;
    } cases[] = {
        {"comic123", 123},
        {"comic9000000000", 9'000'000'000},  // Past 32 bits.
        {"123comic", 123},
        {"Kessa", std::nullopt},
        {"comicKessa", std::nullopt},
        {"comic", std::nullopt},
        {"comic12x", std::nullopt},
        {"comic99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A value that no row expects: it must survive a failed parse, which shows that the output
        // is written on success alone. The row of twenty nines is such a failure, being too large
        // for 64 bits.
        int64_t id = -7;
        EXPECT_EQ(Helpers::TryParseComicInstanceID(c.text, id), c.id.has_value());
        EXPECT_EQ(id, c.id.value_or(-7));
    }
}

// The answer is the time until the text would change if the interval kept growing. 3661 seconds is
// one second past a minute, so 59 remain. 90000 seconds is a day and an hour: shown as days alone
// it changes after 86400 - 3600 = 82800, but with two fields the hour changes after 3600. At 86430
// the hours are zero and minutes count instead, so 30 remain. Zero and negative intervals give the
// fixed 35,000,000.
TEST(UIMovieHelpers, TheNextChangeOfAGrowingIntervalComesAtItsShownUnit) {
    const struct {
        double seconds;
        bool twoFields, oneField;
        double next;
    } cases[] = {
        {0, false, false, 35'000'000}, {-4, true, true, 35'000'000}, {61, false, true, 59},
        {3661, false, false, 59},      {30, false, false, 30},       {1800.5, false, false, 1799},
        {7200, false, true, 3600},     {7230, false, false, 30},     {90000, false, true, 82800},
        {90000, true, false, 3600},    {86430, true, false, 30},     {86430, false, false, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, " << c.twoFields << c.oneField);
        EXPECT_EQ(Helpers::GetNextTimeIntervalChange(TimeSpan::FromSeconds(c.seconds), c.twoFields, c.oneField)
                      .TotalSeconds(),
                  c.next);
    }
}

class UIMovieHelpersGame : public testing::Test {
protected:
    // Adds a text that uses the date placeholders, among them both hour forms, so that the date
    // test can check them in one string.
    UIMovieHelpersGame()
        : game(
              {.files =
                   {{"texts/en/test_time.json",
                     R"({"Test_Time": "${WeekdayWord}, ${MonthWord} ${Day} (${Month}) ${Hour12}:${Minutes}:${Seconds} ${AmOrPm} ${Hour24}h"})"}}}) {
    }

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // Loading fires triggers of its own; they are dropped here so that a test sees those of
        // its own calls.
        game.TakeTriggers();
    }
    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }

    // A hero whose second ability stands at its third level, as a respec finds it.
    static std::shared_ptr<ComicCharacter> Hero() {
        // MakeNewComic gives a general comic, so the hero is fetched again by its instance id as a
        // ComicCharacter. Each call makes another one, so changes to one hero do not reach the
        // next.
        ComicManager& comics = Deref(ComicManager::GetInstance());
        const std::shared_ptr<ComicCharacter> hero =
            comics.GetCharacterComic(comics.MakeNewComic("Kessa", false)->GetInstanceID());
        // Slots count from zero, so 1 is the second. The setter takes an unscaled level, hence the
        // table, while Levels reads the number shown to the player.
        hero->GetCharacterProgressData()->SetAbilitySlotUpgradeLevel(1,
                                                                     CharacterProgressData::kUnscaledAbilityLevels[3]);
        return hero;
    }
    // As the player sees them.
    static std::vector<int> Levels(const ComicCharacter& hero) {
        const CharacterProgressData& progress = *hero.GetCharacterProgressData();
        return {progress.GetAbilitySlotUpgradeLevelVisualOnly(0), progress.GetAbilitySlotUpgradeLevelVisualOnly(1),
                progress.GetAbilitySlotUpgradeLevelVisualOnly(2)};
    }
    // TrainPower finds the slot to lower in the shared state, not among its arguments, so this has
    // to run before the training.
    static void AskForRespecOfSecondSlot() {
        State().UIAbilityRespecArgs = std::make_shared<UIAbilityRespecPopupArgs>();
        State().UIAbilityRespecArgs->abilityIndexToDelevel = 1;
    }

    TestGame game;
};

TEST_F(UIMovieHelpersGame, ARefusedTrainingChangesNothingEvenInARespec) {
    using Context = AbilityUpgradeContext;
    const struct {
        const char* why;
        Context context;
        // The error that must be logged, or null where the helper refuses without one.
        const char* error;
    } cases[] = {
        {"a cover without its reward", Context::UsingCover, "but the reward is null!"},
        {"a power shift without its reward", Context::NonChampionPowerShiftUsingCover, "but the reward is null!"},
        {"a champion's free shift for a hero who is none", Context::ChampionPowerShiftForFree, nullptr},
        {"no context", Context::None, "TrainPower: Unhandled ability upgrade context!"},
    };
    // With a respec pending, a refusal that came too late would show as a lowered second slot.
    AskForRespecOfSecondSlot();
    const int purchases = CurrentPlayer().GetAbilityPurchaseCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new hero for each row, so a level changed by one context cannot hide or cause a
        // difference in the next.
        const std::shared_ptr<ComicCharacter> hero = Hero();
        const std::vector<int> before = Levels(*hero);
        std::optional<ExpectError> error;
        if (c.error) {
            error.emplace(c.error);
        }
        Helpers::TrainPower(0, hero, c.context, nullptr, true, true);
        EXPECT_EQ(Levels(*hero), before);
        EXPECT_EQ(CurrentPlayer().GetAbilityPurchaseCount(), purchases);
        // These fields are what a finished training leaves for the comic's screen, so they must
        // still be unset after a refusal.
        EXPECT_FALSE(State().comicInfoPreviousCharacterAbilityLevel0.has_value());
        EXPECT_FALSE(State().comicInfoComicInstanceID.has_value());
        EXPECT_FALSE(State().comicInfoOpenToAbilitiesPage);
        EXPECT_EQ(game.TakeTriggers(), "");
    }
}

TEST_F(UIMovieHelpersGame, TrainingWithCurrencyRaisesTheSlotLowersTheRespecSlotAndOpensTheAbilities) {
    const std::shared_ptr<ComicCharacter> hero = Hero();
    const std::vector<int> before = Levels(*hero);
    const int purchases = CurrentPlayer().GetAbilityPurchaseCount();
    AskForRespecOfSecondSlot();

    Helpers::TrainPower(0, hero, AbilityUpgradeContext::UsingCurrency, nullptr, true, true);
    // The trained slot gains the level that the respec slot loses: levels of 1, 3 and 1 would
    // become 2, 2 and 1.
    EXPECT_EQ(Levels(*hero), (std::vector{before[0] + 1, before[1] - 1, before[2]}));
    EXPECT_EQ(CurrentPlayer().GetAbilityPurchaseCount(), purchases + 1);
    // The screen is told the level from before the training, and below it the index of the trained
    // slot, which is 0 here.
    EXPECT_EQ(State().comicInfoPreviousCharacterAbilityLevel0, before[0]);
    EXPECT_EQ(State().comicInfoComicInstanceID, hero->GetInstanceID());
    EXPECT_EQ(State().comicInfoPlayUpgradeAbilityEffect, 0);
    EXPECT_TRUE(State().UIRewardsCacheForceUpdateCurrency && State().teamSelectCharacterModified);
    EXPECT_TRUE(State().comicInfoOpenToAbilitiesPage);
    EXPECT_EQ(game.TakeTriggers(), "TrainComplete");
}

TEST_F(UIMovieHelpersGame, ABoostWithTwoPricesCostsItsOrixAndTooLittleOpensTheTopUp) {
    GameBoost& boost = Deref(GameBoostManager::GetBoost(HString("DawnDraught")));
    boost.orixPackCost = 500;
    boost.heroPointPackCost = 50;
    PlayerData& player = CurrentPlayer();
    // Grants the difference, which may be negative, so that the balance is exactly 600 whatever
    // the player started with.
    player.GrantCurrency(CurrencyType::Orix, 600 - player.GetCurrency(CurrencyType::Orix), {});
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    const int boosts = player.GetBoostCount("DawnDraught");
    std::string told;
    const auto bought = [&](const std::string& id, int count) { told += fmt::format("{} {}; ", id, count); };
    const auto failed = [&](const std::string& id) { told += id + " failed; "; };
    game.TakeTriggers();

    Helpers::PurchaseBoost("DawnDraught", bought, failed);
    // Of the two prices the Orix one is charged, 600 - 500 = 100, and the hero points stay as they
    // were.
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), 100);
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints);
    EXPECT_EQ(player.GetBoostCount("DawnDraught"), boosts + boost.purchasePackCount);
    // The callback is told how many the player now owns, not how many the pack held.
    EXPECT_EQ(told, fmt::format("DawnDraught {}; ", boosts + boost.purchasePackCount));

    told.clear();
    Helpers::PurchaseBoost("DawnDraught", bought, failed);
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), 100);
    // The shortfall, not the price: 500 are needed and 100 are there. Neither callback runs in
    // this case, as the final check of told shows.
    EXPECT_EQ(State().currencyPurchaseOneItemCurrencyNeeded[CurrencyType::Orix], 400);
    EXPECT_EQ(game.TakeTriggers(), "OneItemCurrencyPurchase");

    // A boost without any price cannot be bought, and it fails in the same way as an unknown id.
    boost.orixPackCost = 0;
    boost.heroPointPackCost = 0;
    Helpers::PurchaseBoost("DawnDraught", bought, failed);
    Helpers::PurchaseBoost("NoSuchBoost", bought, failed);
    EXPECT_EQ(told, "DawnDraught failed; NoSuchBoost failed; ");
}

TEST_F(UIMovieHelpersGame, OpenersRefuseWhatTheirScreenCannotShow) {
    EXPECT_TRUE(Helpers::ShowGenericTextDialogue("Title", "Body"));
    // The first dialogue is still waiting, so the second is refused and must not overwrite its
    // title.
    EXPECT_FALSE(Helpers::ShowGenericTextDialogue("Second", "Body"));
    EXPECT_EQ(State().genericTextDialogueTitle, "Title");
    // Both the id and the name are needed. With either one empty no trigger goes out, so the list
    // below holds the dialogue's alone.
    Helpers::ShowRemotePlayerData("", "Aurelle");
    Helpers::ShowRemotePlayerData("guid-1", "");
    EXPECT_EQ(game.TakeTriggers(), "ShowGenericTextDialogue");
    Helpers::ShowRemotePlayerData("guid-1", "Aurelle");
    EXPECT_EQ(State().UIRemotePlayerDataPlayerName, "Aurelle");

    State().remotePlayerData.name = "Aurelle";
    // No alliance is set yet, so this call fires nothing; the single AllianceView at the end comes
    // from the second call.
    Helpers::ShowAllianceViewFromRemotePlayerData();
    State().remotePlayerData.allianceName = "Tidewardens";
    State().remotePlayerData.allianceGuid = "alliance-7";
    Helpers::ShowAllianceViewFromRemotePlayerData();
    EXPECT_EQ(State().UIAllianceViewDisplayAllianceGuid, "alliance-7");
    EXPECT_EQ(game.TakeTriggers(), "RemotePlayerData AllianceView");
}

TEST_F(UIMovieHelpersGame, IntervalsAndDatesAreSpeltInTheirLargestUnits) {
    // One field keeps the largest unit and drops the rest, so 3720 seconds is 1h. Two fields skip
    // a unit that is zero: 86460 seconds is 1d 1m, not 1d 0h. Below a minute the text is Under 1m,
    // but a single field at zero gives 0m and a negative interval 0h 0m.
    const struct {
        float seconds;
        bool twoFields, oneField;
        const char* text;
    } cases[] = {
        {30, false, false, "Under 1m"}, {-5, false, false, "0h 0m"},   {0, false, true, "0m"},
        {90000, true, false, "1d 1h"},  {86460, true, false, "1d 1m"}, {90060, false, false, "1d 1h 1m"},
        {90000, false, true, "1d"},     {3720, false, true, "1h"},     {3720, false, false, "1h 2m"},
        {125, false, true, "2m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Helpers::FormatTimeInterval(c.seconds, c.twoFields, c.oneField), c.text);
    }
}

TEST_F(UIMovieHelpersGame, APurchasableComicOpensTheScreenThatDescribesIt) {
    // Gives the player this support, so that its row opens it as owned while MasonsHammer opens as
    // unowned.
    Deref(ComicManager::GetInstance()).MakeNewComic("TideCharm", false);
    const struct {
        const char* comic;
        const char* trigger;
        std::string shows;
    } cases[] = {
        {"KessaTeamUp", "ComicInfo", "Kessa"},
        {"QuillShards", "ComicInfo", "Quill unowned"},
        {"Brannoch", "ComicInfo", "Brannoch"},
        {"MasonsHammer", "SupportDetailsSelected", "MasonsHammer unowned"},
        // A support that the player has claimed opens as theirs, where a mission's reward card shows it.
        {"TideCharm", "SupportDetailsSelected", "TideCharm"},
        {"StandardToken", "PersonalHeroesOdds", "Standard"},
        {"HealthPack", "ComicInfoPreview", "HealthPack"},
        {"NoSuchComic", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comic);
        GameStateData& state = State();
        // The state outlives a row, so what one row wrote would otherwise be read as the next
        // one's result.
        state.comicInfoCharacterIdentifier.clear();
        state.characterInfoIsUnownedCharacter = state.supportInfoUnownedSupport = false;
        state.supportInfoSupportId = state.UIDropTablePackId = state.UIComicInfoPreviewComicId = "";
        state.supportInfoShowAtMaxRank = state.supportInfoShowAtMaxLevelForRank = false;
        Helpers::TryShowPreviewForPurchasableComic(c.comic);
        EXPECT_EQ(game.TakeTriggers(), c.trigger);
        const bool unowned = state.characterInfoIsUnownedCharacter || state.supportInfoUnownedSupport ||
                             state.supportInfoShowAtMaxRank || state.supportInfoShowAtMaxLevelForRank;
        // Joins the fields that the different screens read. A helper that filled a second one, or
        // the wrong flag, would lengthen the string and fail the comparison.
        EXPECT_EQ(state.comicInfoCharacterIdentifier + state.supportInfoSupportId + state.UIDropTablePackId +
                      state.UIComicInfoPreviewComicId + (unowned ? " unowned" : ""),
                  c.shows);
    }
}

TEST_F(UIMovieHelpersGame, AnUnownedSupportShowsAtItsStartOrAtTheTopOfItsRank) {
    std::vector<Helpers::SupportCoverInfo> shown;
    std::vector<Helpers::SupportCoverInfo2> looks;
    // The first pass asks for the support at its start and the second at the top of its rank, so
    // index 0 and index 1 below stand for those two.
    for (const bool atTop : {false, true}) {
        Helpers::UpdateSupportWidget(
            "MasonsHammer", [&](const Helpers::SupportCoverInfo& info) { shown.push_back(info); },
            [&](const Helpers::SupportCoverInfo2& look) { looks.push_back(look); }, nullptr, 0, true, atTop, true,
            atTop, atTop, "Recruit");
    }
    // The checks below index both lists, so a callback that did not run must end the test here.
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(looks.size(), 2u);
    for (const Helpers::SupportCoverInfo& info : shown) {
        EXPECT_EQ(info.supportId, "MasonsHammer");
        EXPECT_EQ(info.name + " / " + info.subtitle, "Mason's Hammer / Support of a Warden");
        EXPECT_EQ(info.maxRank, 2) << "the hammer's group has the Tempered Hammer above it";
        EXPECT_TRUE(info.unowned);
        EXPECT_FALSE(info.cannotEquip || info.onCooldown || info.equippedHere || info.synergy);
    }
    EXPECT_EQ(shown[0].rank, 1);
    EXPECT_EQ(shown[0].maxLevelForRank, 10);
    // At its start the support is rank 1 and below that rank's cap of 10; at the top it is rank 2
    // with its level at the cap of 20.
    EXPECT_LT(shown[0].level, 10);
    EXPECT_EQ(shown[1].rank, 2);
    EXPECT_EQ(shown[1].maxLevelForRank, 20);
    EXPECT_EQ(shown[1].level, 20);
    EXPECT_EQ(looks[0].duplicate, false);
    EXPECT_EQ(looks[1].duplicate, true);
    EXPECT_EQ(looks[1].lifecycle, "Recruit");
}

TEST_F(UIMovieHelpersGame, ADateIsSpeltInTheDevicesZoneWithATwelveHourClock) {
    // The zone is shared beyond this test, so its name is kept and put back at the end.
    const std::string zone = LocalZone::Name();
    ASSERT_TRUE(LocalZone::Use("Asia/Tokyo"));
    // Tokyo is nine hours ahead of UTC all year: 03:30 becomes 12:30, which is PM on a twelve-hour
    // clock, and 14:00 becomes 23:00, or 11 PM. The first row crosses midnight, so the weekday and
    // the day must move on as well, and its hour reads 12 AM beside 00h.
    const struct {
        DateTime utc;
        const char* text;
    } cases[] = {
        // 00:05 on Sunday 7 January in Tokyo.
        {DateTime(2024, 1, 6, 15, 5, 9, DateTimeKind::Utc), "Sunday, January 7 (1) 12:05:09 AM 00h"},
        {DateTime(2024, 12, 31, 3, 30, 0, DateTimeKind::Utc), "Tuesday, December 31 (12) 12:30:00 PM 12h"},
        {DateTime(2024, 7, 19, 14, 0, 0, DateTimeKind::Utc), "Friday, July 19 (7) 11:00:00 PM 23h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text;
        EXPECT_TRUE(Helpers::ConvertWorldTimeToLocalHumanReadableString(c.utc, "Test_Time", text));
        EXPECT_EQ(text, c.text);
    }
    LocalZone::Use(zone);
}

}  // namespace
}  // namespace tsr
